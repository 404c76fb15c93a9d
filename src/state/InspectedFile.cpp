#include "state/InspectedFile.h"

#include "framework/FolderItem.h"
#include "media/MediaInput.h"
#include "media/Movie.h"
#include "state/Id3Reader.h"
#include "state/Id3v2Header.h"
#include "state/MpegAudio.h"

namespace {

constexpr qint64 kTailSize = 128;
// The frames after the tag: enough for the MPEG check's first passes on every common song.
constexpr qint64 kFramesRead = 64 * 1024;
constexpr int kFramesChecked = 3;

quint32 BigEndian32(const QByteArray& bytes, qint64 at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

} // namespace

std::unique_ptr<InspectedFile> InspectedFile::Open(const QString& path)
{
    std::unique_ptr<InspectedFile> file(new InspectedFile);
    file->m_path = path;
    auto input = MediaInput::AttachFile(path);
    if (!input) {
        // Nothing to read; the length still tells a missing or empty file from one that
        // cannot be read.
        file->m_length = path.isEmpty() ? 0 : FolderItem(path).Length();
        return file;
    }
    file->m_length = input->FileLength();
    // As much of an ID3v2 tag as the tag reader wants, and the first frames after it.
    const QByteArray start = input->ReadAt(0, Id3v2Header::kSize);
    file->m_head = input->ReadAt(0, Globals::Id3v2ReadLength(start, file->m_length) + kFramesRead);
    if (file->m_length <= file->m_head.size())
        file->m_tail = file->m_head.right(kTailSize);
    else
        file->m_tail = input->ReadAt(file->m_length - kTailSize, kTailSize);
    file->m_input = std::move(input);
    return file;
}

InspectedFile::~InspectedFile() = default;

QByteArray InspectedFile::Read(qint64 offset, qint64 count) const
{
    if (offset < 0 || count <= 0)
        return {};
    const qint64 held = m_head.size();
    // The buffer holds these bytes, or all there is to read.
    if (offset + count <= held || held >= m_length || !m_input)
        return m_head.mid(offset, count);
    if (offset >= held)
        return m_input->ReadAt(offset, count);
    return m_head.mid(offset) + m_input->ReadAt(held, offset + count - held);
}

std::shared_ptr<Movie> InspectedFile::OpenedMovie()
{
    if (m_movieAsked)
        return m_movie;
    m_movieAsked = true;
    if (!m_input)
        return nullptr;
    MediaInput::Options options;
    options.headerSuffices = true;
    // An MPEG audio stream needs no guessing of its container.
    if (StartsWithMpegFrames())
        options.containerHint = "mp3";
    m_movie = Movie::Open(m_input->Duplicate(), options);
    // Subtitles, lyrics and other text that libavformat opens hold nothing to hear or see.
    if (m_movie && !m_movie->HasSound() && !m_movie->HasVideo())
        m_movie.reset();
    return m_movie;
}

bool InspectedFile::IsOtherFormat()
{
    const auto movie = OpenedMovie();
    return movie && movie->FormatName() != QLatin1String("mp3");
}

bool InspectedFile::StartsWithMpegFrames() const
{
    // Tags may follow one another, and padding may follow the last.
    qint64 at = 0;
    while (at < m_head.size()) {
        const qint64 tag = Globals::Id3v2TagLength(QByteArrayView(m_head).sliced(at), m_length - at);
        if (tag <= 0)
            break;
        at += tag;
    }
    while (at < m_head.size() && m_head.at(at) == '\0')
        ++at;
    for (int frame = 0; frame < kFramesChecked; ++frame) {
        if (at + 4 > m_head.size())
            return false;
        const quint32 header = BigEndian32(m_head, at);
        if ((header & 0xFFE00000u) != 0xFFE00000u)
            return false;
        const MpegFrameHeader decoded = Globals::DecodeMpegHeader(header);
        if (!decoded.IsUsable())
            return false;
        at += decoded.frameLength;
    }
    return true;
}
