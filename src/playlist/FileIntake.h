#pragma once

#include "media/PictureLimit.h"
#include "state/SongArrays.h"

#include <QString>
#include <QStringList>

class FolderItem;

// The decisions of adding one file to the playlist: which kind of file arrived, and for a
// media file its type, length and tags, that is the new entry and the cells of its row.
class FileIntake {
public:
    enum class Route {
        BadName,  // a name the playlist cannot hold or the program cannot open (NameProblemOf)
        Refuse,   // BinHex (".hqx"), invisible, an application, not a regular file
        Skin,     // Mac type "skin": handed to the skin loader
        BadSkin,  // a zip archive that cannot be used as a skin (SkinFile::Unusable says why)
        Unreadable, // a regular file that may not be read (ReadError says why)
        Playlist, // creator "Qzvt" and type "TEXT": one of the program's playlist files
        Missing,  // the file does not exist: nothing is added
        Media,    // any other file: inspected
    };
    static Route RouteOf(const FolderItem& file);

    enum class NameProblem {
        None,
        LineBreak,       // the file's name holds a line break: the playlist file keeps one
                         // value per line
        FolderLineBreak, // the name of a folder on its path does
        NotUtf8,         // its name is not UTF-8 text: the program got a path that leads
                         // nowhere (U+FFFD where the bytes could not be read)
    };
    static NameProblem NameProblemOf(const FolderItem& file);
    // One line of the message about such a file: its name, its folder and what is wrong.
    static QString NameRefusal(const FolderItem& file, NameProblem problem);
    // The message about the files refused for their names (lines of NameRefusal).
    static QString NameRefusalsMessage(const QStringList& refusals);
    // One line of the message about a file whose pictures are too large to show.
    static QString SizeRefusal(const FolderItem& file, const PictureLimit::Oversize& oversize);
    // One line of the message about a file that may not be read, and about a zip archive that
    // cannot be used as a skin: the reason found now.
    static QString UnreadableRefusal(const FolderItem& file);
    static QString SkinRefusal(const FolderItem& file);
    // What the name line says about files that were handed over or dropped but are not there
    // (gone, or a loop of symbolic links): why, the first one's name, and how many more
    // (">> No such file: gone.mp3 +2").
    // `others` more items not added are counted in, when given.
    static QString MissingMessage(const QStringList& paths, int others = -1);
    // The same about a dropped or handed-over folder (or one inside it) whose contents could
    // not be listed: the reason (errno) and its name (">> Permission denied: Music +1").
    static QString UnreadableFolderMessage(const QString& path, int error, int others);
    // The message about files refused for their names and for what they hold (lines of
    // NameRefusal, SizeRefusal and the others); the advice to rename is for the names only.
    static QString RefusalsMessage(const QStringList& names, const QStringList& sizes);

    struct Inspection {
        // TooLarge: the pictures are beyond PictureLimit and cannot be read scaled.
        enum class Outcome { Added, Refused, Unplayable, TooLarge } outcome { Outcome::Refused };
        Globals::SongEntry entry;
        QStringList cells;       // the row's seven cells
        PictureLimit::Oversize oversize; // for TooLarge
    };
    // Opens the file as a movie and decides the type: without a picture MPEG audio is tried
    // ("MP3"); otherwise a file of a second or more is tried as a video ("FILM"), a shorter one
    // as a picture ("PICT"); "MISC" when nothing held. Then measures the length. A missing or
    // empty file is refused; one the media layer cannot open is Unplayable, or TooLarge when
    // its headers give pictures beyond the limit. Leaves the
    // inspection results in Globals (SongLength, LengthOfSong, Bits, the ID3 texts with the
    // "∑∑" mark removed).
    static Inspection Inspect(const FolderItem& file);
};
