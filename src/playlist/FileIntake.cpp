#include "playlist/FileIntake.h"

#include "framework/FolderItem.h"
#include "framework/MacCodes.h"
#include "framework/Strings.h"
#include "media/Movie.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"
#include "state/Id3Reader.h"
#include "state/InspectedFile.h"
#include "state/MpegAudio.h"
#include "state/SongInspection.h"
#include "state/TimeText.h"

#include <cmath>

FileIntake::Route FileIntake::RouteOf(const FolderItem& file)
{
    PlaylistFile::RegisterSniffer();
    const QString name = file.Name();
    if (StrEqual(Right(name, 4), QStringLiteral(".HQX")) || !file.Visible())
        return Route::Refuse;
    if (PlaylistFile::HasLineBreak(file.AbsolutePath()) || PlaylistFile::HasLineBreak(file.DisplayName()))
        return Route::Refuse;
    const bool exists = file.Exists();
    if (exists && !file.IsRegularFile())
        return Route::Refuse;
    // Both codes at once: deriving them may read the start of the file.
    const MacCodes::Codes codes = exists ? MacCodes::Get(file.AbsolutePath()) : MacCodes::Codes();
    const QString& type = codes.first;
    const QString& creator = codes.second;
    if (StrEqual(type, QStringLiteral("APPL")))
        return Route::Refuse;
    if (StrEqual(type, QStringLiteral("skin")))
        return Route::Skin;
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
    Globals::SongLength.clear();

    // The file is opened once; every check below shares its movie and its first bytes.
    const auto opened = InspectedFile::Open(path);
    const auto movie = opened->OpenedMovie();
    if (!movie) {
        result.outcome = Inspection::Outcome::Unplayable;
        return result;
    }
    QString type;
    if (movie->NaturalHeight() == 0 && Globals::CheckifMP3(*opened))
        type = QStringLiteral("MP3");
    if (type.isEmpty()) {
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
    result.cells = PlaylistRows::RowCells(result.entry.name,
        Globals::TimeCnv(result.entry.trimEnd - result.entry.trimStart));
    while (result.cells.size() < PlaylistRows::ColumnCount)
        result.cells << QString();
    if (mp3) {
        const QString marker = Id3Texts::V2Marker();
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
