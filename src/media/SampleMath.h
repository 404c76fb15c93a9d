/*
 * Measures stereo peaks and mixes one interleaved stereo buffer into another with a gain for each
 * channel. StereoPeak and ScaleAddPeak pick a path on each call: the eight-float loops where the
 * processor allows them, otherwise the four-float ones. The wide loops take whole groups of four
 * frames and hand the remainder to the narrow ones, which work in pairs and finish an odd frame in
 * scalar code. Peaks are passed in and out by reference, so a caller can carry them from block to
 * block, and must set them before the first call.
 */
#pragma once

// Small helpers for the per-sample loops of the engine, written so that the compiler turns
// them into SIMD code on the baseline x86-64 instruction set.
namespace SampleMath {

// Whether the processor has AVX2 and fused multiply-add (the engine's wider loops use them).
inline bool HasAvx2Fma()
{
#ifdef __x86_64__
    // A local static is initialised once, even if several threads arrive together, so later calls
    // only read the stored answer.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return has;
#else
    return false;
#endif
}

using Quad = float __attribute__((vector_size(16)));

// Largest magnitude of the left and right samples of `frames` interleaved stereo frames,
// combined with the `left` and `right` passed in.
inline void StereoPeakSse(const float* interleaved, int frames, float& left, float& right)
{
    // Even lanes hold left and odd lanes right. Starting from the values passed in makes them a
    // floor: the result can't come out lower.
    Quad peak { left, right, left, right };
    const Quad signBits { -0.0f, -0.0f, -0.0f, -0.0f };
    int i = 0;
    for (; i + 2 <= frames; i += 2) {
        Quad v;
        // memcpy serves as an unaligned load, so the buffer needs no 16-byte alignment.
        __builtin_memcpy(&v, interleaved + 2 * i, sizeof(v));
        using Bits = int __attribute__((vector_size(16)));
        // -0.0f has only its sign bit set, so clearing that bit gives the absolute value.
        v = reinterpret_cast<Quad>(reinterpret_cast<Bits>(v) & ~reinterpret_cast<Bits>(signBits));
        // A NaN sample compares false and leaves the peak as it was; with the operands swapped it
        // would replace the peak.
        peak = v > peak ? v : peak;
    }
    float l = peak[0] > peak[2] ? peak[0] : peak[2];
    float r = peak[1] > peak[3] ? peak[1] : peak[3];
    // At most one frame is left: with 5 frames the pairs cover 0 to 3 and this loop takes frame 4.
    for (; i < frames; ++i) {
        const float a = __builtin_fabsf(interleaved[2 * i]);
        const float b = __builtin_fabsf(interleaved[2 * i + 1]);
        l = a > l ? a : l;
        r = b > r ? b : r;
    }
    left = l;
    right = r;
}

// mix += src * gains, frame by frame, and the peaks of what was added.
inline void ScaleAddPeakSse(const float* src, float* mix, int frames, float gainLeft,
    float gainRight, float& left, float& right)
{
    const Quad gains { gainLeft, gainRight, gainLeft, gainRight };
    Quad peak { left, right, left, right };
    using Bits = int __attribute__((vector_size(16)));
    const Bits magnitude { 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff };
    int i = 0;
    for (; i + 2 <= frames; i += 2) {
        Quad v, m;
        __builtin_memcpy(&v, src + 2 * i, sizeof(v));
        __builtin_memcpy(&m, mix + 2 * i, sizeof(m));
        v *= gains;
        m += v;
        __builtin_memcpy(mix + 2 * i, &m, sizeof(m));
        // The peak is taken from the scaled source, not from the sum in the mix.
        const Quad a = reinterpret_cast<Quad>(reinterpret_cast<Bits>(v) & magnitude);
        peak = a > peak ? a : peak;
    }
    float l = peak[0] > peak[2] ? peak[0] : peak[2];
    float r = peak[1] > peak[3] ? peak[1] : peak[3];
    // For a source frame of 0.5, -0.8 and gains 0.5 and 1, this adds 0.25 and -0.8, and peaks that
    // came in as 0 become 0.25 and 0.8.
    for (; i < frames; ++i) {
        const float a = src[2 * i] * gainLeft;
        const float b = src[2 * i + 1] * gainRight;
        mix[2 * i] += a;
        mix[2 * i + 1] += b;
        l = __builtin_fabsf(a) > l ? __builtin_fabsf(a) : l;
        r = __builtin_fabsf(b) > r ? __builtin_fabsf(b) : r;
    }
    left = l;
    right = r;
}

#ifdef __x86_64__
// The same two loops four frames at a time, for processors with AVX2.
__attribute__((target("avx2,fma"))) inline void StereoPeakAvx(const float* interleaved,
    int frames, float& left, float& right)
{
    using Octet = float __attribute__((vector_size(32)));
    using Bits = int __attribute__((vector_size(32)));
    const Bits magnitude { 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff,
        0x7fffffff, 0x7fffffff, 0x7fffffff };
    Octet peak { left, right, left, right, left, right, left, right };
    int i = 0;
    for (; i + 4 <= frames; i += 4) {
        Octet v;
        __builtin_memcpy(&v, interleaved + 2 * i, sizeof(v));
        v = reinterpret_cast<Octet>(reinterpret_cast<Bits>(v) & magnitude);
        peak = v > peak ? v : peak;
    }
    float l = peak[0], r = peak[1];
    for (int k = 2; k < 8; k += 2) {
        l = peak[k] > l ? peak[k] : l;
        r = peak[k + 1] > r ? peak[k + 1] : r;
    }
    // Stored before the call below, which takes these peaks as its starting values. Of 7 frames,
    // four are done here and three there.
    left = l;
    right = r;
    StereoPeakSse(interleaved + 2 * i, frames - i, left, right);
}

__attribute__((target("avx2,fma"))) inline void ScaleAddPeakAvx(const float* src, float* mix,
    int frames, float gainLeft, float gainRight, float& left, float& right)
{
    using Octet = float __attribute__((vector_size(32)));
    using Bits = int __attribute__((vector_size(32)));
    const Bits magnitude { 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff,
        0x7fffffff, 0x7fffffff, 0x7fffffff };
    const Octet gains { gainLeft, gainRight, gainLeft, gainRight, gainLeft, gainRight, gainLeft,
        gainRight };
    Octet peak { left, right, left, right, left, right, left, right };
    int i = 0;
    for (; i + 4 <= frames; i += 4) {
        Octet v, m;
        __builtin_memcpy(&v, src + 2 * i, sizeof(v));
        __builtin_memcpy(&m, mix + 2 * i, sizeof(m));
        v *= gains;
        m += v;
        __builtin_memcpy(mix + 2 * i, &m, sizeof(m));
        const Octet a = reinterpret_cast<Octet>(reinterpret_cast<Bits>(v) & magnitude);
        peak = a > peak ? a : peak;
    }
    float l = peak[0], r = peak[1];
    for (int k = 2; k < 8; k += 2) {
        l = peak[k] > l ? peak[k] : l;
        r = peak[k + 1] > r ? peak[k + 1] : r;
    }
    left = l;
    right = r;
    // The offset is doubled because i counts frames and the pointers count floats. With no frames
    // left, the call just passes the peaks through.
    ScaleAddPeakSse(src + 2 * i, mix + 2 * i, frames - i, gainLeft, gainRight, left, right);
}
#endif

inline void StereoPeak(const float* interleaved, int frames, float& left, float& right)
{
#ifdef __x86_64__
    // The check must come first: the wide version is compiled for instructions that a baseline
    // processor would fault on.
    if (HasAvx2Fma()) {
        StereoPeakAvx(interleaved, frames, left, right);
        return;
    }
#endif
    StereoPeakSse(interleaved, frames, left, right);
}

inline void ScaleAddPeak(const float* src, float* mix, int frames, float gainLeft,
    float gainRight, float& left, float& right)
{
#ifdef __x86_64__
    if (HasAvx2Fma()) {
        ScaleAddPeakAvx(src, mix, frames, gainLeft, gainRight, left, right);
        return;
    }
#endif
    ScaleAddPeakSse(src, mix, frames, gainLeft, gainRight, left, right);
}

// mix += src * gains.
inline void ScaleAdd(const float* src, float* mix, int frames, float gainLeft, float gainRight)
{
    // The sum isn't clamped: adding 0.8 at gain 1 to a mix of 0.5 leaves 1.3.
    for (int i = 0; i < frames; ++i) {
        mix[2 * i] += src[2 * i] * gainLeft;
        mix[2 * i + 1] += src[2 * i + 1] * gainRight;
    }
}

}

