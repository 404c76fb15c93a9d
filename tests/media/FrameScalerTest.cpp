#include "media/FrameScaler.h"

#include "media/FFmpegPtr.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <malloc.h>

namespace {

using Pattern = std::function<QRgb(int x, int y)>;

// Black and white scattered without a period, so that rows read at a wrong stride or from the
// padding never line up with the frame. Greys keep their colour through chroma subsampling.
QRgb Scatter(int x, int y)
{
    const quint32 hash = (quint32(x) * 73856093u) ^ (quint32(y) * 19349663u);
    return (hash >> 7) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
}

// A frame of `format` and `size` that shows `pattern`, laid out by FFmpeg as a decoder lays its
// frames out.
FramePtr MakeFrame(AVPixelFormat format, const QSize& size, const Pattern& pattern)
{
    FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = size.width();
    frame->height = size.height();
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    if (format == AV_PIX_FMT_PAL8) {
        // Two palette entries are enough for black and white (GIFs, 8-bit BMPs and PNGs).
        auto* palette = reinterpret_cast<quint32*>(frame->data[1]);
        std::fill(palette, palette + 256, 0xff000000u);
        palette[1] = 0xffffffffu;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                frame->data[0][y * frame->linesize[0] + x] = qRed(pattern(x, y)) > 127 ? 1 : 0;
        return frame;
    }
    FramePtr rgb(av_frame_alloc());
    rgb->format = AV_PIX_FMT_RGB32;
    rgb->width = size.width();
    rgb->height = size.height();
    if (av_frame_get_buffer(rgb.get(), 0) < 0)
        return nullptr;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(rgb->data[0] + y * rgb->linesize[0]);
        for (int x = 0; x < size.width(); ++x)
            line[x] = pattern(x, y);
    }
    SwsContext* sws = sws_getContext(size.width(), size.height(), AV_PIX_FMT_RGB32, size.width(),
        size.height(), format, SWS_POINT, nullptr, nullptr, nullptr);
    if (!sws)
        return nullptr;
    sws_scale(sws, rgb->data, rgb->linesize, 0, size.height(), frame->data, frame->linesize);
    sws_freeContext(sws);
    return frame;
}

// Pixels of `image` that differ from `pattern` by more than a lossy conversion moves them.
int WrongPixels(const QImage& image, const Pattern& pattern)
{
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = pattern(x, y);
            if (std::abs(qRed(line[x]) - qRed(want)) > 12 || std::abs(qGreen(line[x]) - qGreen(want)) > 12
                || std::abs(qBlue(line[x]) - qBlue(want)) > 12)
                ++wrong;
        }
    }
    return wrong;
}

// What libswscale writes past the memory block `image` points into, when it scales `frame`
// there at the image's stride: the scaling is done again into a copy of that block followed by
// guard bytes. The block is the allocation the image's pixels start (its usable size).
qsizetype BytesWrittenPast(FrameScaler& scaler, const AVFrame* frame, const QImage& image)
{
    constexpr qsizetype kGuard = 4096;
    constexpr unsigned char kFill = 0xa5;
    const qsizetype room = qsizetype(malloc_usable_size(const_cast<uchar*>(image.constBits())));
    std::unique_ptr<uint8_t, decltype(&av_free)> copy(
        static_cast<uint8_t*>(av_malloc(size_t(room + kGuard))), &av_free);
    std::memset(copy.get(), kFill, size_t(room + kGuard));
    if (!scaler.ScaleInto(frame, image.size(), copy.get(), int(image.bytesPerLine())))
        return -1;
    for (qsizetype past = kGuard; past > 0; --past)
        if (copy.get()[room + past - 1] != kFill)
            return past;
    return 0;
}

// The pixel formats decoders hand out for clips (MPEG-1/2/4 and H.264 in 4:2:0, 4:2:2 and
// 4:4:4, full-range JPEG-style, semi-planar, 10-bit) and for pictures (GIF and 8-bit PNG
// palettes, grey and one-bit PNGs, BMP and PNG RGB, 16-bit PNGs).
const AVPixelFormat kFormats[] = { AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUV422P,
    AV_PIX_FMT_YUV444P, AV_PIX_FMT_NV12, AV_PIX_FMT_YUV420P10LE, AV_PIX_FMT_PAL8,
    AV_PIX_FMT_GRAY8, AV_PIX_FMT_MONOBLACK, AV_PIX_FMT_RGB24, AV_PIX_FMT_BGR24, AV_PIX_FMT_RGBA,
    AV_PIX_FMT_BGRA, AV_PIX_FMT_RGB48BE, AV_PIX_FMT_RGBA64BE };

// Every width up to three of libswscale's blocks of 16 pixels, at a few heights, and the odd
// sizes clips come in.
std::vector<QSize> OddSizes()
{
    std::vector<QSize> sizes;
    for (int width = 1; width <= 48; ++width)
        for (int height : { 1, 2, 5 })
            sizes.emplace_back(width, height);
    for (const QSize size : { QSize(2, 250), QSize(6, 6), QSize(30, 250), QSize(318, 250),
             QSize(330, 250), QSize(331, 251) })
        sizes.push_back(size);
    return sizes;
}

class FrameScalerTest : public ::testing::Test {
protected:
    void SetUp() override { av_log_set_level(AV_LOG_ERROR); }
};

TEST_F(FrameScalerTest, StaysWithinTheImageMemoryAtEverySize)
{
    FrameScaler scaler;
    for (AVPixelFormat format : kFormats) {
        for (const QSize& size : OddSizes()) {
            const FramePtr frame = MakeFrame(format, size, Scatter);
            ASSERT_TRUE(frame);
            // At its own size, and scaled up and down to odd sizes as the window shows it.
            for (const QSize& output : { size, QSize(size.width() * 2 + 1, size.height() + 3),
                     QSize((size.width() + 1) / 2, (size.height() + 1) / 2) }) {
                SCOPED_TRACE(testing::Message() << av_get_pix_fmt_name(format) << " "
                                                << size.width() << "x" << size.height() << " to "
                                                << output.width() << "x" << output.height());
                const QImage image = scaler.Scale(frame.get(), output);
                ASSERT_EQ(image.size(), output);
                ASSERT_EQ(image.format(), QImage::Format_RGB32);
                EXPECT_EQ(BytesWrittenPast(scaler, frame.get(), image), 0);
            }
        }
    }
}

TEST_F(FrameScalerTest, ShowsEveryPixelOfTheFrame)
{
    FrameScaler scaler;
    for (AVPixelFormat format : kFormats) {
        for (const QSize& size : OddSizes()) {
            SCOPED_TRACE(testing::Message() << av_get_pix_fmt_name(format) << " " << size.width()
                                            << "x" << size.height());
            const FramePtr frame = MakeFrame(format, size, Scatter);
            ASSERT_TRUE(frame);
            const QImage image = scaler.Scale(frame.get(), QSize());
            ASSERT_EQ(image.size(), size);
            EXPECT_EQ(WrongPixels(image, Scatter), 0);
        }
    }
}

TEST_F(FrameScalerTest, AHeldFrameKeepsItsPixelsAndAFreedBufferIsUsedAgain)
{
    const QSize size(330, 250);
    const Pattern red = [](int, int) { return qRgb(230, 20, 20); };
    const Pattern blue = [](int, int) { return qRgb(20, 20, 230); };
    const FramePtr redFrame = MakeFrame(AV_PIX_FMT_YUV420P, size, red);
    const FramePtr blueFrame = MakeFrame(AV_PIX_FMT_YUV420P, size, blue);
    ASSERT_TRUE(redFrame && blueFrame);

    QImage shown;
    {
        FrameScaler scaler;
        shown = scaler.Scale(redFrame.get(), QSize());
        const QImage next = scaler.Scale(blueFrame.get(), QSize());
        EXPECT_NE(next.constBits(), shown.constBits());
        EXPECT_EQ(WrongPixels(shown, red), 0) << "the frame on show was written over";
        EXPECT_EQ(WrongPixels(next, blue), 0);

        // A buffer whose image is dropped is taken for the next frame: nothing is allocated
        // frame by frame.
        const uchar* freed = nullptr;
        {
            const QImage dropped = scaler.Scale(redFrame.get(), QSize());
            freed = dropped.constBits();
        }
        const QImage later = scaler.Scale(blueFrame.get(), QSize());
        EXPECT_EQ(later.constBits(), freed);
        EXPECT_EQ(WrongPixels(later, blue), 0);

        // Another size gets buffers of its own layout.
        const QImage small = scaler.Scale(redFrame.get(), QSize(7, 5));
        EXPECT_EQ(small.size(), QSize(7, 5));
        EXPECT_EQ(WrongPixels(small, red), 0);
    }
    // The scaler is gone; the image it gave still holds its pixels.
    EXPECT_EQ(WrongPixels(shown, red), 0);
}

TEST_F(FrameScalerTest, NothingToScaleGivesANullImage)
{
    FrameScaler scaler;
    EXPECT_TRUE(scaler.Scale(nullptr, QSize()).isNull());
    FramePtr empty(av_frame_alloc());
    EXPECT_TRUE(scaler.Scale(empty.get(), QSize(10, 10)).isNull());
    const FramePtr frame = MakeFrame(AV_PIX_FMT_YUV420P, QSize(6, 6), Scatter);
    ASSERT_TRUE(frame);
    FramePtr unknown(av_frame_alloc());
    ASSERT_EQ(av_frame_ref(unknown.get(), frame.get()), 0);
    unknown->format = AV_PIX_FMT_NONE;
    EXPECT_TRUE(scaler.Scale(unknown.get(), QSize()).isNull());
    // The scaler goes on after a frame it could not scale.
    EXPECT_EQ(WrongPixels(scaler.Scale(frame.get(), QSize()), Scatter), 0);
}

} // namespace
