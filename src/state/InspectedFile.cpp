#include "state/InspectedFile.h"

#include "framework/FolderItem.h"
#include "media/MediaInput.h"
#include "media/Movie.h"
#include "state/Globals.h"
#include "state/Id3Reader.h"
#include "state/MpegAudio.h"

#include <algorithm>

namespace {

constexpr qint64 kTailSize = 128;
// The frames after the tag: enough for the MPEG check's first passes on every common song.
constexpr qint64 kFramesRead = 64 * 1024;
// A tag larger than this (a poster-sized picture) is not read whole.
constexpr qint64 kLargestTagRead = 4 * 1024 * 1024;
constexpr int kFramesChecked = 3;

// The length of the ID3v2 tag at `at`: "ID3", two version bytes, flags, and the body size in
// four bytes of seven bits each; a footer of ten bytes follows when flagged. 0 for none.
qint64 Id3v2TagLengthAt(const QByteArray& bytes, qint64 at)
{
    if (at + 10 > bytes.size() || !QByteArrayView(bytes).sliced(at).startsWith("ID3"))
        return 0;
    const auto byte = [&bytes, at](int i) { return quint8(bytes.at(at + i)); };
    if (byte(3) == 0xFF || byte(4) == 0xFF)
        return 0;
    qint64 body = 0;
    for (int i = 6; i < 10; ++i) {
        if (byte(i) & 0x80)
            return 0;
        body = (body << 7) | byte(i);
    }
    const bool footer = byte(3) == 4 && (byte(5) & 0x10);
    return 10 + body + (footer ? 10 : 0);
}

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
    const QByteArray start = input->ReadAt(0, 10);
    const qint64 tag = std::min(Id3v2TagLengthAt(start, 0), kLargestTagRead);
    file->m_head = input->ReadAt(0, tag + kFramesRead);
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
    return m_movie;
}

bool InspectedFile::StartsWithMpegFrames() const
{
    // Tags may follow one another, and padding may follow the last.
    qint64 at = 0;
    while (const qint64 tag = Id3v2TagLengthAt(m_head, at))
        at += tag;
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

namespace Globals {

bool CheckifMP3(InspectedFile& file)
{
    ClearInspection();
    const ByteReader read = [&file](qint64 offset, qint64 count) { return file.Read(offset, count); };
    const MpegDetection detection = DetectMpegAudio(file.Length(), read);
    if (detection.verdict == MpegDetection::Verdict::NotMpeg)
        return false;

    Type = detection.header.type;
    Audiorate = detection.header.audiorate;
    xAudioBits = detection.audioBits;
    AudioMode = detection.header.audioMode;
    Bits = detection.bits;
    MP3info = detection.info;
    GetIDtags(file);
    return detection.verdict == MpegDetection::Verdict::Mpeg;
}

void GetIDtags(const InspectedFile& file)
{
    Id3Texts texts;
    if (file.Length() > 0) {
        const QByteArray& head = file.Head();
        texts = head.startsWith("ID3") || head.startsWith("TAG") ? ParseId3v2Block(head)
                                                                 : ParseId3v1Tag(file.Tail());
    }
    IDsong = texts.song;
    IDartist = texts.artist;
    IDAlbum = texts.album;
}

} // namespace Globals
