#pragma once

#include "state/SongArrays.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The playlist file: UTF-8 text, one value per line, LF line ends. Names and paths of the
// entries in pairs closed by "<EOF>", then the sections of per-song settings, each between a
// header and an end marker, and the playlist picture's path:
//
//   <X-FADES> Xfade, xVol <EOXF>         <FADES> FadeIn, FadeOut <EOFF>
//   <TYPES> SongType <EOT>               <DURATIONS> SongDuration <EOD>
//   <PITCHES> xPitch <EOP>               <EQ> xBal, xBass, xTreble <EOQ>
//   <TRIM> TrimStart, TrimEnd <EOTR>     <KBPS> bitrate <EOKBPS>
//   <PLIMG> picture path <EOPLIMG>
//
// N entries give 15N + 20 lines. Files carry type "TEXT" and creator "Qzvt"; where a file
// system keeps no codes, the content sniffer (RegisterSniffer) recognises them.
class PlaylistFile {
public:
    // The eight sections of per-song settings, in file order.
    enum Section { XFades, Fades, Types, Durations, Pitches, Eq, Trim, Kbps, SectionCount };

    // What a reading found. `entries` holds one SongEntry for each name/path pair or value
    // group read (whichever goes furthest); values the file did not give are reset values.
    struct Contents {
        bool refusedAsPreferences { false }; // a name line began "[ORVEL VERSION:"
        int pairs { 0 };                     // name/path pairs read (M)
        bool present[SectionCount] {};       // the section's header was found
        int groups[SectionCount] {};         // value groups read in each section
        bool hasImage { false };
        QString imagePath;
        bool typeUpdate { false };           // a section describing the media is missing
        std::vector<Globals::SongEntry> entries;

        // Groups in the last section present, or `pairs` when none is present.
        int CountFromSections() const;
    };

    // The file's bytes for entries 1..count of the Globals arrays and the picture path.
    static QByteArray Format(int count, const QString& imagePath);
    static QByteArray Format(const std::vector<Globals::SongEntry>& entries, const QString& imagePath);

    static Contents Parse(const QByteArray& bytes);
    // A file that cannot be opened (missing, not a regular file) reads as an empty stream.
    static Contents Read(const QString& path);

    enum class WriteResult { Written, Locked, CannotCreate };
    // Writes entries 1..NrOfSongs of the Globals arrays and PLimagePath to `path` through a
    // temporary file renamed over the old one, then sets type "TEXT" and creator "Qzvt". The
    // old file is left as it was when anything fails.
    static WriteResult Write(const QString& path);

    // True for a text or path that the one-value-per-line format cannot hold.
    static bool HasLineBreak(const QString& text);

    // Recognises the program's playlist files by their content (MacCodes): once per process.
    static void RegisterSniffer();
    // The content test itself: the start of the file is text and its last line is one of the
    // format's markers.
    static bool LooksLikePlaylist(const QByteArray& head, const QByteArray& tail);
};
