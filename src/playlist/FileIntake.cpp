/*
 * Decides what becomes of a file handed to the playlist and words the messages for those that are
 * turned away. RouteOf sorts a file by name, existence, readability and Mac codes; Inspect then
 * opens a media file and builds its playlist entry and row cells. Inspect works through shared
 * state in Globals: the checks and the length measurement leave their results there, and later
 * steps read them, so their order matters. The refusal functions each build one line, which
 * RefusalsMessage gathers into a single text.
 */
#include "playlist/FileIntake.h"

#include "framework/BinaryStream.h"
#include "framework/FolderItem.h"
#include "framework/MacCodes.h"
#include "framework/Strings.h"
#include "media/Movie.h"
#include "media/PictureLimit.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistRows.h"
#include "skins/SkinFile.h"
#include "state/Globals.h"
#include "state/Id3Reader.h"
#include "state/InspectedFile.h"
#include "state/MpegAudio.h"
#include "state/SongInspection.h"
#include "state/TimeText.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

// Names in the message show a line break as a visible mark.
QString Shown(QString text)
{
    // Each refusal takes one line of the message, so a break inside a name would look like the
    // start of another entry.
    for (QChar& c : text) {
        if (PlaylistFile::HasLineBreak(QString(c)))
            c = QChar(0x21B5);
    }
    return text;
}

// More than this many refused files are summed up in the message.
constexpr int kListedRefusals = 10;

// How a refused file is named in the message: its name and its folder.
QString Named(const FolderItem& file)
{
    const auto parent = file.Parent();
    const QString folder = parent ? parent->AbsolutePath() : QString();
    return QStringLiteral("\"") + Shown(file.Name()) + QStringLiteral("\" (in ") + Shown(folder) + QStringLiteral("): ");
}

} // namespace

// The order gives the second test its meaning: the absolute path includes the file's own name, so
// a break found there lies in a folder only because the name was ruled out first. The display name
// is tested too, since Inspect makes it the entry's name.
FileIntake::NameProblem FileIntake::NameProblemOf(const FolderItem& file)
{
    if (PlaylistFile::HasLineBreak(file.Name()) || PlaylistFile::HasLineBreak(file.DisplayName()))
        return NameProblem::LineBreak;
    if (PlaylistFile::HasLineBreak(file.AbsolutePath()))
        return NameProblem::FolderLineBreak;
    // A name whose bytes are not UTF-8 arrives with U+FFFD in their place, and that path
    // names nothing; a file whose name really holds the character exists.
    if (file.AbsolutePath().contains(QChar::ReplacementCharacter) && !file.Exists() && !file.IsSymbolicLink())
        return NameProblem::NotUtf8;
    return NameProblem::None;
}

// Expects a real problem: with None the line would end right after the colon with a bare period.
QString FileIntake::NameRefusal(const FolderItem& file, NameProblem problem)
{
    QString reason;
    switch (problem) {
    case NameProblem::LineBreak:
        reason = QStringLiteral("its name holds a line break, which a playlist cannot keep");
        break;
    case NameProblem::FolderLineBreak:
        reason = QStringLiteral("the name of its folder holds a line break, which a playlist cannot keep");
        break;
    case NameProblem::NotUtf8:
        reason = QStringLiteral("its name is not valid UTF-8 text, so ORVEL cannot open it");
        break;
    case NameProblem::None:
        break;
    }
    return Named(file) + reason + QLatin1Char('.');
}

QString FileIntake::SizeRefusal(const FolderItem& file, const PictureLimit::Oversize& oversize)
{
    return Named(file) + QStringLiteral("its ") + PictureLimit::Reason(oversize) + QLatin1Char('.');
}

QString FileIntake::UnreadableRefusal(const FolderItem& file)
{
    // The error is looked up afresh, so it may have gone since the file was routed; EIO then
    // stands in, as strerror(0) would report success.
    const int error = BinaryStream::ReadError(file.AbsolutePath());
    return Named(file) + QStringLiteral("it cannot be read (") + QString::fromLocal8Bit(std::strerror(error ? error : EIO))
        + QStringLiteral(").");
}

QString FileIntake::SkinRefusal(const FolderItem& file)
{
    QString reason = SkinFile::Unusable(file.AbsolutePath());
    if (reason.isEmpty())
        reason = QStringLiteral("it could not be opened");
    return Named(file) + QStringLiteral("it cannot be used as a skin: ") + reason + QLatin1Char('.');
}

QString FileIntake::MissingMessage(const QStringList& paths, int others)
{
    if (paths.isEmpty())
        return {};
    const QString& first = paths.first();
    const int error = BinaryStream::ReadError(first);
    // Short, so that the line shows it whole for an ordinary name.
    QString reason;
    // ENOTDIR means that a part of the path is not a folder. An error of 0 means that the file can
    // be read by now; it still counts as missing, because it was when the list was made.
    if (error == ELOOP)
        reason = QStringLiteral("Link loop");
    else if (error == ENOENT || error == ENOTDIR || error == 0)
        reason = QStringLiteral("No such file");
    else
        reason = QString::fromLocal8Bit(std::strerror(error));
    QString text = QStringLiteral(">> ") + reason + QStringLiteral(": ") + Shown(FolderItem(first).DisplayName());
    // Without a count from the caller, three paths give " +2". A count of 0 or more is used as it
    // stands, so it has to include the remaining paths.
    if (others < 0)
        others = int(paths.size() - 1);
    if (others > 0)
        text += QStringLiteral(" +") + Str(others);
    return text;
}

QString FileIntake::UnreadableFolderMessage(const QString& path, int error, int others)
{
    QString text = QStringLiteral(">> ") + QString::fromLocal8Bit(std::strerror(error ? error : EIO)) + QStringLiteral(": ")
        + Shown(FolderItem(path).DisplayName());
    if (others > 0)
        text += QStringLiteral(" +") + Str(others);
    return text;
}

QString FileIntake::NameRefusalsMessage(const QStringList& refusals)
{
    return RefusalsMessage(refusals, {});
}

QString FileIntake::RefusalsMessage(const QStringList& names, const QStringList& sizes)
{
    // Name refusals come first and so take the listed places first. With 12 refusals, 10 are
    // listed and the text goes on with "... and 2 more."
    const QStringList refusals = names + sizes;
    const bool one = refusals.size() == 1;
    QString text = one ? QStringLiteral("This file cannot be added to the playlist:")
                       : QStringLiteral("These files cannot be added to the playlist:");
    text += QLatin1Char('\n');
    for (qsizetype i = 0; i < refusals.size() && i < kListedRefusals; ++i)
        text += QLatin1Char('\n') + refusals.at(i);
    if (refusals.size() > kListedRefusals)
        text += QStringLiteral("\n... and ") + Str(int(refusals.size() - kListedRefusals)) + QStringLiteral(" more.");
    // Singular or plural follows the name refusals alone: one bad name among four refused files
    // still gives "Rename it".
    if (!names.isEmpty())
        text += names.size() == 1 ? QStringLiteral("\n\nRename it and add it again.")
                                  : QStringLiteral("\n\nRename them and add them again.");
    return text;
}

FileIntake::Route FileIntake::RouteOf(const FolderItem& file)
{
    PlaylistFile::RegisterSniffer();
    if (NameProblemOf(file) != NameProblem::None)
        return Route::BadName;
    const QString name = file.Name();
    if (StrEqual(Right(name, 4), QStringLiteral(".HQX")) || !file.Visible())
        return Route::Refuse;
    // Existence is settled before the kind of file: a missing file is not a regular one either,
    // and would end as Refuse instead of Missing.
    const bool exists = file.Exists();
    if (exists && !file.IsRegularFile())
        return Route::Refuse;
    // Told as what it is, not as a type the program lacks.
    if (exists && BinaryStream::ReadError(file.AbsolutePath()) != 0)
        return Route::Unreadable;
    // Both codes at once: deriving them may read the start of the file.
    const MacCodes::Codes codes = exists ? MacCodes::Get(file.AbsolutePath()) : MacCodes::Codes();
    const QString& type = codes.first;
    const QString& creator = codes.second;
    if (StrEqual(type, QStringLiteral("APPL")))
        return Route::Refuse;
    if (StrEqual(type, QStringLiteral("skin")))
        return Route::Skin;
    // A zip archive that the content test did not take for a skin: a skin the program cannot
    // use (no media file is a zip archive).
    if (exists && SkinFile::IsZipArchive(file.AbsolutePath()))
        return Route::BadSkin;
    if (StrEqual(creator, QStringLiteral("Qzvt")) && StrEqual(type, QStringLiteral("TEXT")))
        return Route::Playlist;
    if (!exists)
        return Route::Missing;
    return Route::Media;
}

FileIntake::Inspection FileIntake::Inspect(const FolderItem& file)
{
    Inspection result;
    const QString path = file.AbsolutePath();
    // Must be empty before the checks: further down, an empty value tells that the video test has
    // not measured the length.
    Globals::SongLength.clear();

    // The file is opened once; every check below shares its movie and its first bytes.
    const auto opened = InspectedFile::Open(path);
    const auto movie = opened->OpenedMovie();
    if (!movie) {
        const auto oversize = PictureLimit::OversizeOf(path);
        result.outcome = oversize ? Inspection::Outcome::TooLarge : Inspection::Outcome::Unplayable;
        if (oversize)
            result.oversize = *oversize;
        return result;
    }
    QString type;
    if (movie->NaturalHeight() == 0 && Globals::CheckifMP3(*opened))
        type = QStringLiteral("MP3");
    if (type.isEmpty()) {
        // Whole seconds decide: 0.9 s truncates to 0 and is tried as a picture, 1.5 s as a video.
        // A longer file that fails the video test is not tried as a picture but becomes "MISC".
        if (std::trunc(movie->Duration()) != 0.0) {
            if (Globals::CheckIfVideo(*opened))
                type = QStringLiteral("FILM");
        } else if (Globals::CheckIfPict(*opened)) {
            type = QStringLiteral("PICT");
        }
    }
    if (type.isEmpty())
        type = QStringLiteral("MISC");

    // The length, as getLength measures it, from the movie already open (a video test may
    // have measured it already).
    if (!StrEqual(type, QStringLiteral("FILM")) || Globals::SongLength.isEmpty()) {
        if (file.Length() <= 0) {
            Globals::SongLength = QStringLiteral("where?");
        } else {
            Globals::TakeLength(*movie);
        }
    }
    if (StrEqual(Globals::SongLength, QStringLiteral("where?"))) {
        result.outcome = Inspection::Outcome::Refused;
        return result;
    }
    if (StrEqual(Globals::SongLength, QStringLiteral("????"))) {
        result.outcome = Inspection::Outcome::Unplayable;
        return result;
    }

    const bool mp3 = StrEqual(type, QStringLiteral("MP3"));
    result.entry = Globals::NewSongEntry(file.DisplayName(), path, type, Globals::LengthOfSong, Globals::Bits);
    // The time shown is the trimmed span, not the full length of the file.
    result.cells = PlaylistRows::RowCells(result.entry.name,
        Globals::TimeCnv(result.entry.trimEnd - result.entry.trimStart));
    // Pads the row so that the column assignments below stay within the list.
    while (result.cells.size() < PlaylistRows::ColumnCount)
        result.cells << QString();
    if (mp3) {
        const QString marker = Id3Texts::V2Marker();
        // The mark is cut off before the title cell is filled, so it shows only as "v2" in its own
        // column.
        if (Globals::IDsong.startsWith(marker)) {
            Globals::IDsong = Globals::IDsong.mid(marker.size());
            result.cells[PlaylistRows::V2Column] = QStringLiteral("v2");
        }
        result.cells[PlaylistRows::ArtistColumn] = Globals::IDartist;
        result.cells[PlaylistRows::TitleColumn] = Globals::IDsong;
        result.cells[PlaylistRows::AlbumColumn] = Globals::IDAlbum;
    }
    result.outcome = Inspection::Outcome::Added;
    return result;
}
