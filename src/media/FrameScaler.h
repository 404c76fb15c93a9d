#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>

struct AVBufferPool;
struct AVFrame;
struct SwsContext;

// Scales decoded frames (clips and pictures) with libswscale to RGB32 images.
//
// libswscale's SIMD code writes whole blocks of pixels, so for a width that is no multiple of
// its block it writes past the end of each row; an image of exactly width × 4 bytes a row would
// be overrun past its last row. The images it writes into therefore have rows padded to
// FFmpeg's alignment and room after the last row. They come from a pool that is kept while the
// output size stays: a buffer comes back to the pool when the last image sharing it is dropped,
// so playing allocates nothing per frame and a frame someone still holds is never written over.
class FrameScaler {
public:
    // How the pixels of an image of `size` lie in the memory Scale writes into.
    struct Layout {
        int stride { 0 };      // bytes from one row to the next
        qsizetype bytes { 0 }; // bytes allocated, the room past the last row included
    };
    static Layout LayoutOf(const QSize& size);

    FrameScaler();
    ~FrameScaler();
    FrameScaler(const FrameScaler&) = delete;
    FrameScaler& operator=(const FrameScaler&) = delete;

    // `frame` scaled to `size` (its own size when `size` is empty); a null image when it cannot
    // be scaled. The image shares its pixels with a buffer of the pool until it is dropped or
    // changed (a change copies it).
    QImage Scale(const AVFrame* frame, const QSize& size);

    // Scales `frame` to `size` into rows of `stride` bytes at `pixels`, which must have room
    // for what libswscale writes there (LayoutOf gives it). False when it cannot be scaled.
    bool ScaleInto(const AVFrame* frame, const QSize& size, uint8_t* pixels, int stride);

private:
    struct SwsFree { void operator()(SwsContext* p) const; };
    struct PoolFree { void operator()(AVBufferPool* p) const; };

    std::unique_ptr<SwsContext, SwsFree> m_sws;
    std::unique_ptr<AVBufferPool, PoolFree> m_pool;
    QSize m_poolSize; // the output size the pool's buffers are laid out for
};
