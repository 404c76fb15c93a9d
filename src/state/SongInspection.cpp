#include "state/SongInspection.h"

#include "framework/BinaryStream.h"
#include "framework/FolderItem.h"
#include "framework/MacCodes.h"
#include "media/Movie.h"
#include "state/Globals.h"
#include "state/InspectedFile.h"
#include "state/MpegAudio.h"
#include "state/SongRanges.h"
#include "state/TimeText.h"

#include <cmath>
#include <initializer_list>

namespace Globals {

namespace {

// Files this short or shorter hold no sequence header worth reading.
constexpr qint64 kShortestMpegVideo = 4800;
// The sequence header is looked for in the first bytes of the file only.
constexpr qint64 kSequenceHeaderWindow = 100001;
constexpr qint64 kPictureHead = 128;

bool EndsWithAny(const QString& path, std::initializer_list<const char*> endings)
{
    const QString tail = path.right(4);
    for (const char* ending : endings) {
        if (tail.compare(QLatin1String(ending), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool IsVideoByName(const QString& path)
{
    return EndsWithAny(path, { ".mpg", ".dat", ".mov", ".avi" }) && !aSize;
}

bool IsPictureByName(const QString& path)
{
    return EndsWithAny(path, { ".jpg", ".tif", ".gif" });
}

} // namespace

void TakeLength(const Movie& movie)
{
    const double seconds = movie.Duration();
    LengthOfSong = std::isfinite(seconds) && seconds >= 0.0 && seconds < SongRanges::MaxDuration + 1.0 ? seconds : 0.0;
    SongLength = TimeCnv(int(std::floor(LengthOfSong)));
}

void getLength(InspectedFile& file)
{
    if (file.Length() <= 0) {
        SongLength = QStringLiteral("where?");
        return;
    }
    const auto movie = file.OpenedMovie();
    if (!movie) {
        SongLength = QStringLiteral("????");
        return;
    }
    TakeLength(*movie);
}

void getLength(const QString& path)
{
    getLength(*InspectedFile::Open(path));
}

bool CheckIfVideo(InspectedFile& file)
{
    if (IsVideoByName(file.Path()))
        return true;
    if (file.Length() <= 0) {
        SongLength = QStringLiteral("where?");
        return false;
    }
    // One opening serves both as the measured movie and as the one whose picture is asked.
    const auto movie = file.OpenedMovie();
    if (!movie) {
        SongLength = QStringLiteral("????");
        return false;
    }
    TakeLength(*movie);
    return movie->NaturalHeight() > 0;
}

bool CheckIfVideo(const QString& path)
{
    // The name may answer before anything is opened.
    return IsVideoByName(path) || CheckIfVideo(*InspectedFile::Open(path));
}

bool CheckIfPict(InspectedFile& file)
{
    if (IsPictureByName(file.Path()))
        return true;
    if (file.Length() <= kPictureHead)
        return false;
    const auto movie = file.OpenedMovie();
    if (!movie)
        return false;
    // No length and a picture to show. A very short sound also has no length to speak of,
    // but it shows nothing, so it is left to the content test below.
    if (std::lround(movie->Duration()) == 0 && movie->NaturalHeight() > 0)
        return true;
    // Searched without regard to case, as every text search of the program.
    const QByteArray head = file.Head().left(kPictureHead).toUpper();
    if (head.contains("JFIF") || head.contains("GIF"))
        return true;
    const QString type = MacCodes::Type(file.Path());
    return type.compare(QLatin1String("JPEG"), Qt::CaseInsensitive) == 0
        || type.compare(QLatin1String("PICT"), Qt::CaseInsensitive) == 0;
}

bool CheckIfPict(const QString& path)
{
    return IsPictureByName(path) || CheckIfPict(*InspectedFile::Open(path));
}

QString InspectedType(InspectedFile& file)
{
    const auto movie = file.OpenedMovie();
    const bool showsPictures = movie && movie->NaturalHeight() > 0;
    if (!showsPictures && CheckifMP3(file))
        return QStringLiteral("MP3");
    if (CheckIfPict(file))
        return QStringLiteral("PICT");
    if (CheckIfVideo(file))
        return QStringLiteral("FILM");
    return {};
}

QString TypeAfterInspection(const QString& found, const QString& current, InspectedFile& file)
{
    if (!found.isEmpty())
        return found;
    if (current.isEmpty() || (current.compare(QLatin1String("MP3"), Qt::CaseInsensitive) == 0 && file.IsOtherFormat()))
        return QStringLiteral("MISC");
    return current;
}

std::optional<MpegPictureSize> FindMpegSequenceHeader(const QByteArray& bytes)
{
    static const QByteArray startCode("\x00\x00\x01\xB3", 4);
    const qsizetype at = bytes.indexOf(startCode);
    // The two sizes take the three bytes after the start code; a later start code cannot fit
    // when the first one is cut off.
    if (at < 0 || at + 7 > bytes.size())
        return std::nullopt;
    const auto byte = [&bytes](qsizetype i) { return int(quint8(bytes.at(i))); };
    MpegPictureSize size;
    size.width = (byte(at + 4) << 4) | (byte(at + 5) >> 4);
    size.height = ((byte(at + 5) & 0x0F) << 8) | byte(at + 6);
    return size;
}

QString CheckMPEGVideo(const std::shared_ptr<FolderItem>& file, int mode)
{
    ClearInspection();
    if (!file)
        return {};
    const auto stream = file->OpenAsBinaryFile();
    if (!stream || stream->Length() <= kShortestMpegVideo)
        return {};
    // A header at offset 0 is found first; otherwise the first one in the bytes that follow.
    const auto size = FindMpegSequenceHeader(stream->Read(kSequenceHeaderWindow));
    if (!size)
        return {};
    aWidth = size->width;
    aHeight = size->height;
    return QLatin1String(mode == 1 ? "MPEG-1 " : "MPEG-2 ")
        + QStringLiteral("video %1 x %2").arg(size->width).arg(size->height);
}

} // namespace Globals
