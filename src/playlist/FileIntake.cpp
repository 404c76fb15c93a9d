#include "playlist/FileIntake.h"

#include "framework/FolderItem.h"
#include "framework/Strings.h"
#include "media/Movie.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"
#include "state/Id3Reader.h"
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
    const QString type = exists ? file.MacType() : QString();
    const QString creator = exists ? file.MacCreator() : QString();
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

    QString type;
    const auto movie = Movie::Open(path);
    if (!movie) {
        result.outcome = Inspection::Outcome::Unplayable;
        return result;
    }
    if (movie->NaturalHeight() == 0 && Globals::CheckifMP3(path))
        type = QStringLiteral("MP3");
    if (type.isEmpty()) {
        if (std::trunc(movie->Duration()) != 0.0) {
            if (Globals::CheckIfVideo(path))
                type = QStringLiteral("FILM");
        } else if (Globals::CheckIfPict(path)) {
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
            Globals::LengthOfSong = movie->Duration();
            Globals::SongLength = Globals::TimeCnv(int(std::floor(movie->Duration())));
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
