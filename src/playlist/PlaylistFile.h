#pragma once

#include "state/SongArrays.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The playlist file: UTF-8 text, one value per line, LF line ends (a file that begins with a
// UTF-16 byte order mark is read as UTF-16, little- or big-endian). Names and paths of the
// entries in pairs closed by "<EOF>", then the sections of per-song settings, each between a
// header and an end marker, and the playlist picture's path:
//
//   <X-FADES> Xfade, xVol <EOXF>         <FADES> FadeIn, FadeOut <EOFF>
//   <TYPES> SongType <EOT>               <DURATIONS> SongDuration <EOD>
//   <PITCHES> xPitch <EOP>               <EQ> xBal, xBass, xTreble <EOQ>
//   <TRIM> TrimStart, TrimEnd <EOTR>     <KBPS> bitrate <EOKBPS>
//   <PLIMG> picture path <EOPLIMG>
//
// N entries give 15N + 20 lines. A name that would read as "<EOF>" or as the start of the
// preferences file ("[ORVEL VERSION:"), byte order marks in front of it set aside, is written
// behind one more mark (U+FEFF), which the reader takes off again. Files carry type "TEXT" and creator "Qzvt"; where a file
// system keeps no codes, the content sniffer (RegisterSniffer) recognises them.
class PlaylistFile {
public:
    // The eight sections of per-song settings, in file order.
    enum Section { XFades, Fades, Types, Durations, Pitches, Eq, Trim, Kbps, SectionCount };

    // What a reading found. `entries` holds one SongEntry for each name/path pair or value
    // group read (whichever goes furthest); values the file did not give are reset values, and
    // every value lies within its range (Globals::SongRanges).
    struct Contents {
        bool refusedAsPreferences { false }; // a name line began "[ORVEL VERSION:"
        int pairs { 0 };                     // name/path pairs read (M)
        bool leftOut { false };              // the file held more entries than the playlist can
        bool present[SectionCount] {};       // the section's header was found
        int groups[SectionCount] {};         // value groups read in each section
        bool hasImage { false };
        QString imagePath;
        // A section describing the media is missing, or a length was no measurement: the
        // entries must be inspected again.
        bool typeUpdate { false };
        std::vector<Globals::SongEntry> entries;

        // What tells a playlist from other files, and what of it could not be read whole.
        int openError { 0 };        // errno of a file that could not be opened for reading
        bool notText { false };     // it holds NUL characters
        bool namesEnded { false };  // the "<EOF>" that closes the names was read
        bool pathsAbsolute { true }; // every path read begins with "/"
        bool garbled { false };     // text that is not valid UTF-8 or UTF-16 was read as best it could
        bool cutOff { false };      // the file ended inside the names, a section or the picture path
        int cutSection { -1 };      // the section the file ended in, -1 for none
        bool misplaced { false };   // a section's place held another line: later values were lost

        // Groups in the last section present, or `pairs` when none is present. A section that
        // the end of the file cut off counts no fewer entries than the sections before it.
        int CountFromSections() const;
        // A playlist is text whose names are closed by "<EOF>", or, cut off before that, read
        // as names and absolute paths.
        bool IsPlaylist() const;
        // Entries were lost or garbled in reading: writing what was read over the file would
        // lose them for good.
        bool Lossy() const;
        // Why a file that is no playlist was refused ("it is not text", ...).
        QString RefusalReason() const;
    };

    // The file's bytes for entries 1..count of the Globals arrays and the picture path.
    static QByteArray Format(int count, const QString& imagePath);
    static QByteArray Format(const std::vector<Globals::SongEntry>& entries, const QString& imagePath);

    static Contents Parse(const QByteArray& bytes);
    // A file that cannot be opened (missing, not a regular file) reads as an empty stream,
    // with the reason in `openError`.
    static Contents Read(const QString& path);

    enum class WriteResult { Written, Locked, CannotCreate, NotOneLine };
    // Writes entries 1..NrOfSongs of the Globals arrays and PLimagePath to `path` through a
    // temporary file renamed over the old one, then sets type "TEXT" and creator "Qzvt". The
    // old file is left as it was when anything fails. Temporary files that earlier saves of
    // this file left behind when they were cut short are removed first. A text that cannot stand on one line
    // would shift every later value: such a list is not written (NotOneLine), and
    // `unstorable`, when given, receives the name of the first entry that holds one.
    static WriteResult Write(const QString& path, QString* unstorable = nullptr);
    // Element (from 1) of the first entry among 1..count whose name, path or type cannot stand
    // on one line; 0 when none does, -1 when only the picture path cannot.
    static int FirstUnstorable(int count, const QString& imagePath);

    // True for a text or path that the one-value-per-line format cannot hold.
    static bool HasLineBreak(const QString& text);

    // Recognises the program's playlist files by their content (MacCodes): once per process.
    static void RegisterSniffer();
    // The content test itself: the start of the file is text and its last line is one of the
    // format's markers. Behind a UTF-16 byte order mark at the start both are read as UTF-16
    // (the tail from an even offset of the file), as the reader reads such a file.
    static bool LooksLikePlaylist(const QByteArray& head, const QByteArray& tail);
};
