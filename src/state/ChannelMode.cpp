/*
 * Tells the channel mode of an MPEG audio file and keeps the last four answers. ChannelMode
 * compares path, length and change time with the kept answers, and only on a miss does
 * ReadChannelMode open the file and run the detection. The new answer then overwrites the oldest
 * slot.
 */
#include "state/ChannelMode.h"

#include "framework/FolderItem.h"
#include "media/MediaInput.h"
#include "state/MpegAudio.h"

#include <QDateTime>

#include <array>

namespace Globals {

namespace {

struct Answer {
    QString path;
    qint64 length { -1 };
    QDateTime changed;
    QString mode;
};

// The songs asked about last: the playing one and the few around it.
constexpr std::size_t kKept = 4;

QString ReadChannelMode(const QString& path)
{
    const auto input = MediaInput::AttachFile(path);
    if (!input)
        return {};
    const ByteReader read = [&input](qint64 offset, qint64 count) { return input->ReadAt(offset, count); };
    const MpegDetection detection = DetectMpegAudio(input->FileLength(), read);
    if (detection.verdict != MpegDetection::Verdict::Mpeg)
        return {};
    return detection.header.channelMode;
}

} // namespace

QString ChannelMode(const QString& path)
{
    static std::array<Answer, kKept> kept;
    static std::size_t next = 0;
    if (path.isEmpty())
        return {};
    const FolderItem file(path);
    const qint64 length = file.Length();
    const QDateTime changed = file.ModificationDate();
    // Unused slots have an empty path, which cannot match because an empty path has already
    // returned above.
    for (const Answer& answer : kept) {
        if (answer.path == path && answer.length == length && answer.changed == changed)
            return answer.mode;
    }
    Answer& answer = kept[next];
    // Slots are used in the order 0, 1, 2, 3, 0, so a fifth miss replaces the first answer. An
    // empty mode is kept as well, which spares rereading a file that is not MPEG audio.
    next = (next + 1) % kKept;
    answer = { path, length, changed, ReadChannelMode(path) };
    return answer.mode;
}

} // namespace Globals
