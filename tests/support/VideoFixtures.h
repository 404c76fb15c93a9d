#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

// Small video and picture files made at test time: MPEG-1 clips encoded with libavcodec and
// pictures written by QImage. Each function returns false when the file could not be written.
namespace VideoFixtures {

enum class Container {
    ProgramStream, // an MPEG-1 system stream (.mpg): the sequence header follows a pack header
    Elementary,    // a bare MPEG-1 video stream (.m1v): the sequence header is at offset 0
};

struct Clip {
    QSize size { 64, 48 };
    int framesPerSecond { 25 };
    // One solid colour per segment; each segment lasts `secondsEach` seconds.
    std::vector<QColor> colours { Qt::red };
    double secondsEach { 1.0 };
    Container container { Container::ProgramStream };
    // A program stream may carry a sound track: a sine of this frequency (0: no sound),
    // MPEG-1 Layer II, 44.1 kHz stereo, amplitude 0.5, as long as the pictures.
    double toneHz { 0.0 };
};

bool WriteMpeg1Clip(const QString& path, const Clip& clip);

// A clip of `seconds` as the ffmpeg tool makes it by default from its test pattern and a sine
// of `toneHz` (0: no sound track), in the format the name's extension asks for (".mpg": MPEG-1 video with Layer II
// sound in a program stream; ".mp4": H.264 with AAC sound); false when the tool cannot make it.
// `busy`: the tool's busier moving pattern, whose pictures take many more bytes (a clip whose
// file is not read ahead whole).
bool WriteToolClip(const QString& path, const QSize& size, int seconds, double toneHz, bool busy = false);

// A picture of one colour; the format comes from `format` ("PNG", "JPG").
bool WritePicture(const QString& path, const QSize& size, const QColor& colour, const char* format);

// A one-bit PNG, white: a picture of any size in little memory and few bytes.
bool WriteMonoPng(const QString& path, const QSize& size);

// A white JPEG photo as cameras make them (baseline, 4:2:0), written by the ffmpeg tool
// whatever the name's extension; false when the tool cannot make it.
bool WritePhotoJpeg(const QString& path, const QSize& size);

// The average colour of an image.
QColor MeanColour(const QImage& image);

// True when two colours differ by at most `tolerance` in each of red, green and blue (lossy
// codecs move colours a little).
bool ColoursClose(const QColor& a, const QColor& b, int tolerance = 12);

} // namespace VideoFixtures
