#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>

// MPEG audio detection: frame-header decoding (MPEG-1, MPEG-2 and MPEG-2.5, layers I-III) and
// the check that a file starts with four frames in a row. The decoding and the frame walk work
// on bytes and are pure apart from the bit-rate table; CheckifMP3 reads the file and leaves
// its findings in the Globals inspection results.

// One decoded frame header with the texts the program shows for it.
struct MpegFrameHeader {
    QString type;      // "MPEG-1 Layer III", "???? Layer II", or "????" for a reserved layer
    QString audiorate; // sample rate in Hz as text, or "????"
    QString audioBits; // bit rate in kbps as text, "????" when the header gives none, "-1" for index 15
    QString audioMode; // channel mode with the emphasis text appended, e.g. "Stereo(50/15 ms)"
    QString channelMode; // "Stereo", "Joint stereo", "Dual channel" or "Mono"
    int bitrateIndex { 0 };
    bool hasFrameLength { false }; // a length exists only when the sample rate is known
    int frameLength { 0 };         // bytes, including the padding slot

    // None of the three texts is "????".
    bool IsValid() const;
    // Valid, and fit to step to the next frame: the bit-rate index is not the forbidden 15
    // and the frame length is positive. Detection accepts and walks only such headers.
    bool IsUsable() const;
};

// The outcome of a detection run, before it is written to Globals.
struct MpegDetection {
    enum class Verdict { NotMpeg, Damaged, Mpeg };
    Verdict verdict { Verdict::NotMpeg };
    MpegFrameHeader header; // texts of the last header decoded (the fourth frame for Mpeg)
    QString audioBits;      // header.audioBits, or "(Variable)" when the four frames differ
    int bits { 0 };         // kbps, negative for plain joint stereo, 0 for variable / unknown
    QString info;           // one-line description; empty for NotMpeg
};

class InspectedFile;

namespace Globals {

// Fills BitsTable with the ISO 11172-3 / 13818-3 bit rates (rows 1..14, columns 1..5) and -1
// in rows 0 and 15. Until it has run, every table entry reads 0.
void CreateBitsTable();

// Base-2 digits of n without leading zeros ("0" for 0); meant for byte values 0..255.
QString xbin(int n);
// The first four bytes as 32 characters "0"/"1", most significant bit first. Missing bytes
// (a shorter argument) are taken as zero bytes.
QString MakeBinHead(QByteArrayView bytes);

// Decodes one header given as 32 bits (the frame sync is not looked at).
MpegFrameHeader DecodeMpegHeader(std::uint32_t header);
// Decodes a header written as MakeBinHead writes it (characters other than '1', and missing
// ones, count as 0), stores its texts in Globals::Type, Audiorate, xAudioBits and AudioMode,
// and returns the frame length in bytes (0 when there is none).
int ParseMPEGHead(const QString& binaryHeader);

// Reads up to `count` bytes of the file from `offset`; a short or empty result means the
// bytes are not there.
using ByteReader = std::function<QByteArray(qint64 offset, qint64 count)>;

// The detection on a file of `fileLength` bytes whose bytes `read` supplies. The search starts
// after an ID3v2 tag at the start of the file (Id3v2TagLength); up to three passes look at
// windows of 1/1000, 1/100 and 1/10 of the file's length from there, trying at most 256
// candidate sync bytes per pass. A candidate is taken when four frames walk from it; one whose
// walk fails is passed over and the search goes on. "Damaged" means a header was accepted but
// no walk from any candidate succeeded. Reads in chunks of at most 64 KiB, never past the
// window of the pass, and holds one chunk at a time.
MpegDetection DetectMpegAudio(qint64 fileLength, const ByteReader& read);
// The same on bytes in memory: the first bytes of a file, which should reach past its ID3v2
// tag by the frames the search may need. `fileLength` defaults to the buffer's size; bytes the
// buffer does not hold count as missing.
MpegDetection DetectMpegAudio(QByteArrayView bytes, qint64 fileLength = -1);

// True when the regular file at `path` (or a file opened for inspection, read from its buffer)
// holds MPEG audio whose first four frames decode. A file the media layer identifies as
// another format (InspectedFile::IsOtherFormat) gives False whatever its bytes hold.
// Clears the inspection results first; on True, and on False for a damaged stream (MP3info
// ending " (this MPEG appears damaged)"), fills Bits, MP3info, the four header texts and the
// ID3 texts. A file that cannot be read gives False.
bool CheckifMP3(const QString& path);
bool CheckifMP3(InspectedFile& file);

// True when the media layer identifies the file at `path` as a container other than MPEG
// audio: nothing meant for MPEG audio files (ID3 tags, an ".mp3" name) may go into it.
bool IsOtherFormat(const QString& path);

} // namespace Globals
