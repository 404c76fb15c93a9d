#pragma once

#include <QString>

#include <vector>

// Audio files of other formats than MPEG audio in which some stretch of bytes reads as MPEG
// audio frames, made at test time with the ffmpeg command-line tool: AAC in MP4 (.m4a) from
// pink noise under a tone, as bought or ripped music is, and WAV, Matroska and QuickTime files
// whose 8-bit samples are the bytes of an MP3 file, so that whole runs of frames lie in them.
struct OtherFormatFixture {
    QString name;   // file name, also the test trace
    QString path;
};

class OtherFormatFixtures {
public:
    // Every fixture whose bytes were checked to read as four MPEG audio frames in a row
    // (made once per test program); empty when ffmpeg failed.
    static const std::vector<OtherFormatFixture>& All();
};
