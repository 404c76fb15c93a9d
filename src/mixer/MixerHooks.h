#pragma once

#include <QColor>
#include <QString>

// What the playback engine sets on the track mixer window: the "MIXING" lamp, the fade-in and
// fade-out bars, the pitch wheel, the trim buttons and the temporary rate bend. This is the
// least the program needs until the mixer window is built: the values are kept here, and the
// window shows them once it exists. The engine touches them only while Globals::xWinUp is set.
struct MixerHooks {
    QColor lamp { 0, 75, 75 };   // Rectangle1.FillColor
    int inBarMaximum { 100 };    // InBar
    int inBarValue { 0 };
    int outBarMaximum { 100 };   // OutBar
    int outBarValue { 0 };
    bool wheelActive { false };  // UpdateWheel
    bool tsVisible { false };    // ts, te: the trim texts
    bool teVisible { false };
    bool tsbuttVisible { false }; // tsbutt, tebutt: the trim buttons
    bool tebuttVisible { false };
    bool scrollPitchEnabled { false };
    QString pitchVal { QStringLiteral("+/-0") };
    int memPitch { 0 };          // XfadeWin.MemPitch: rate saved before a temporary bend
    int pitchBar { 100 };        // PitchBar value

    void UpdateWheel(bool active) { wheelActive = active; }

    // The one set of hooks of the program.
    static MixerHooks& Instance();
    // Back to the start values (tests).
    static void Reset();
};
