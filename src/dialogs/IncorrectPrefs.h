#pragma once

#include "dialogs/WarningNotice.h"
#include "framework/WindowAccessor.h"

class PushButton;

// The outdated-preferences notice: the preferences file was written by a version this one does
// not accept, so it is ignored for this run and written anew at quit. Modal; "Thanks!" closes
// it. It counts itself in Globals::AnyWinUp while open.
class IncorrectPrefs : public WarningNotice {
public:
    IncorrectPrefs();

    void Event_Open() override;

    // "Thanks!".
    void NoButton_Action();

    PushButton* NoButton { nullptr };

    // Shows the notice and waits until it is closed. Where no modal window can be answered
    // (the offscreen platform) "Thanks!" is pressed at once.
    static void ShowAndWait();
    // How many times the notice has opened in this run (read by tests).
    static int TimesShown();
    static void ResetTimesShown();

    static const QStringList& Lines();
};

inline WindowAccessor<IncorrectPrefs> TheIncorrectPrefs;
