#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class FolderItem;
class InspectedFile;
class Movie;

// Song length, video and picture checks, and the picture size of an MPEG video stream. The
// results go into the Globals inspection properties: SongLength ("hh:mm:ss", "where?" for a
// missing or empty file, "????" for a file the media layer cannot open), LengthOfSong
// (seconds), aWidth and aHeight.
namespace Globals {

// Each check takes a path, or a file already opened for the inspection whose movie it shares
// with the other checks; the answers are the same.

// Measures a file: SongLength and, for a playable file, LengthOfSong.
void getLength(const QString& path);
void getLength(InspectedFile& file);

// Takes the movie's duration as the length measured: LengthOfSong and SongLength. A duration
// longer than an entry can hold (SongRanges::MaxDuration) or no duration at all counts as not
// measured (0 seconds): a damaged or lying header can claim years for a song of seconds.
void TakeLength(const Movie& movie);

// True for a video clip. A name ending in ".mpg", ".dat", ".mov" or ".avi" answers at once
// while aSize is off (nothing measured); otherwise the file is opened and measured as
// getLength does, and it is video when it shows a picture.
bool CheckIfVideo(const QString& path);
bool CheckIfVideo(InspectedFile& file);

// True for a picture: a name ending in ".jpg", ".tif" or ".gif"; or a file of more than 128
// bytes that the media layer opens as a movie of no length that shows a picture; or whose
// first 128 bytes hold "JFIF" or "GIF", or whose Mac type is "JPEG" or "PICT". Writes nothing.
bool CheckIfPict(const QString& path);
bool CheckIfPict(InspectedFile& file);

// The type that inspecting a listed file again finds: "MP3" for MPEG audio, "PICT" for a
// picture, "FILM" for a video clip, empty when no test holds. Tested in that order, except that
// a file showing pictures is never taken for MPEG audio: a clip's sound track, or a stretch of
// its other bytes, can read as MPEG audio frames, and the clip must still play in its window.
// On "MP3" the MPEG audio results are filled as CheckifMP3 fills them.
QString InspectedType(InspectedFile& file);

// The type an entry takes after a re-inspection of its file found `found` (as InspectedType
// gives it): what was found; else the entry's `current` type, or "MISC" when it has none. An
// entry typed "MP3" by an older inspection whose file is of another format becomes "MISC":
// nothing meant for MPEG audio may be done to it.
QString TypeAfterInspection(const QString& found, const QString& current, InspectedFile& file);

// Reads the picture size from the file's MPEG video sequence header into aWidth and aHeight
// and returns a description beginning "MPEG-1 " (mode 1) or "MPEG-2 " (other modes); returns
// "" when the file is missing, 4800 bytes long or shorter, or has no whole header in its first
// 100001 bytes. The inspection results are cleared first, so a file without a header leaves
// aWidth and aHeight at 0.
QString CheckMPEGVideo(const std::shared_ptr<FolderItem>& file, int mode = 1);

// The picture size of the first MPEG video sequence header (00 00 01 B3, then 12 bits of
// width and 12 bits of height) in `bytes`. Nothing when there is none, or when the first one
// is cut off by the end of the bytes.
struct MpegPictureSize {
    int width { 0 };
    int height { 0 };
};
std::optional<MpegPictureSize> FindMpegSequenceHeader(const QByteArray& bytes);

} // namespace Globals
