#include "media/FrameScaler.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <climits>

namespace {

// Rows start on FFmpeg's widest SIMD alignment (AVX-512), so that the blocks libswscale writes
// at the end of a row stay within it.
constexpr qsizetype kRowAlign = 64;
// Room after the last row, as FFmpeg leaves after the buffers it allocates itself.
constexpr qsizetype kPadding = 64;

// The QImage cleanup: its last copy gives the buffer back to the pool.
void ReleaseBuffer(void* info)
{
    auto* buffer = static_cast<AVBufferRef*>(info);
    av_buffer_unref(&buffer);
}

} // namespace

void FrameScaler::SwsFree::operator()(SwsContext* p) const { sws_freeContext(p); }
// Buffers still shared with images outlive the pool's handle; the pool goes with the last one.
void FrameScaler::PoolFree::operator()(AVBufferPool* p) const { av_buffer_pool_uninit(&p); }

FrameScaler::FrameScaler() = default;
FrameScaler::~FrameScaler() = default;

FrameScaler::Layout FrameScaler::LayoutOf(const QSize& size)
{
    if (size.isEmpty())
        return {};
    const qsizetype stride = (qsizetype(size.width()) * 4 + kRowAlign - 1) / kRowAlign * kRowAlign;
    if (stride > INT_MAX)
        return {};
    return { int(stride), stride * size.height() + kPadding };
}

QImage FrameScaler::Scale(const AVFrame* frame, const QSize& size)
{
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return {};
    const QSize outputSize = size.isEmpty() ? QSize(frame->width, frame->height) : size;
    const Layout layout = LayoutOf(outputSize);
    if (layout.bytes <= 0)
        return {};
    if (!m_pool || outputSize != m_poolSize) {
        m_pool.reset(av_buffer_pool_init(size_t(layout.bytes), nullptr));
        m_poolSize = m_pool ? outputSize : QSize();
        if (!m_pool)
            return {};
    }
    AVBufferRef* buffer = av_buffer_pool_get(m_pool.get());
    if (!buffer)
        return {};
    if (!ScaleInto(frame, outputSize, buffer->data, layout.stride)) {
        av_buffer_unref(&buffer);
        return {};
    }
    QImage image(buffer->data, outputSize.width(), outputSize.height(), layout.stride,
        QImage::Format_RGB32, ReleaseBuffer, buffer);
    if (image.isNull()) // the cleanup runs only for an image that was made
        av_buffer_unref(&buffer);
    return image;
}

bool FrameScaler::ScaleInto(const AVFrame* frame, const QSize& size, uint8_t* pixels, int stride)
{
    // libswscale asserts on a format it does not know rather than refusing it.
    if (!frame || frame->width <= 0 || frame->height <= 0 || size.isEmpty()
        || sws_isSupportedInput(AVPixelFormat(frame->format)) <= 0)
        return false;
    m_sws.reset(sws_getCachedContext(m_sws.release(), frame->width, frame->height,
        AVPixelFormat(frame->format), size.width(), size.height(), AV_PIX_FMT_RGB32,
        SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!m_sws)
        return false;
    uint8_t* planes[4] = { pixels, nullptr, nullptr, nullptr };
    const int strides[4] = { stride, 0, 0, 0 };
    return sws_scale(m_sws.get(), frame->data, frame->linesize, 0, frame->height, planes, strides) > 0;
}
