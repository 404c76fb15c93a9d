#include "media/ShelfFilter.h"

#include "media/AudioEngine.h"

#include <algorithm>
#include <cmath>

ShelfFilter::ShelfFilter(Kind kind)
    : m_kind(kind)
{
}

void ShelfFilter::SetValue(int value)
{
    value = std::clamp(value, -256, 256);
    if (value == m_value)
        return;
    if (m_value == 0)
        Reset(); // coming out of bypass: start from rest
    m_value = value;
    if (value != 0)
        Design(MaxGainDb * value / 256.0);
}

void ShelfFilter::Reset()
{
    for (int c = 0; c < 2; ++c)
        m_x1[c] = m_x2[c] = m_y1[c] = m_y2[c] = 0.0;
}

void ShelfFilter::Design(double gainDb)
{
    const double a = std::pow(10.0, gainDb / 40.0);
    const double corner = m_kind == Kind::Low ? LowCorner : HighCorner;
    const double w0 = 2.0 * M_PI * corner / AudioEngine::SampleRate;
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / 2.0 * std::sqrt(2.0); // shelf slope S = 1
    const double root = 2.0 * std::sqrt(a) * alpha;
    double b0, b1, b2, a0, a1, a2;
    if (m_kind == Kind::Low) {
        b0 = a * ((a + 1) - (a - 1) * cosw + root);
        b1 = 2 * a * ((a - 1) - (a + 1) * cosw);
        b2 = a * ((a + 1) - (a - 1) * cosw - root);
        a0 = (a + 1) + (a - 1) * cosw + root;
        a1 = -2 * ((a - 1) + (a + 1) * cosw);
        a2 = (a + 1) + (a - 1) * cosw - root;
    } else {
        b0 = a * ((a + 1) + (a - 1) * cosw + root);
        b1 = -2 * a * ((a - 1) + (a + 1) * cosw);
        b2 = a * ((a + 1) + (a - 1) * cosw - root);
        a0 = (a + 1) - (a - 1) * cosw + root;
        a1 = 2 * ((a - 1) - (a + 1) * cosw);
        a2 = (a + 1) - (a - 1) * cosw - root;
    }
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}

// One biquad working on the left and right sample at once (a pair of doubles), in direct
// form I: the feedback path is one multiply and one add long, which keeps the loop fast.
struct ShelfFilter::Stage {
    using Pair = double __attribute__((vector_size(16)));

    explicit Stage(const ShelfFilter& filter)
        : b0 { filter.m_b0, filter.m_b0 }
        , b1 { filter.m_b1, filter.m_b1 }
        , b2 { filter.m_b2, filter.m_b2 }
        , a1 { filter.m_a1, filter.m_a1 }
        , a2 { filter.m_a2, filter.m_a2 }
        , x1 { filter.m_x1[0], filter.m_x1[1] }
        , x2 { filter.m_x2[0], filter.m_x2[1] }
        , y1 { filter.m_y1[0], filter.m_y1[1] }
        , y2 { filter.m_y2[0], filter.m_y2[1] }
    {
    }

    Pair Run(Pair x)
    {
        const Pair y = (b0 * x + b1 * x1 + b2 * x2 - a2 * y2) - a1 * y1;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    void Store(ShelfFilter& filter) const
    {
        // Keep denormals out of the history once the input has gone quiet.
        auto flush = [](double v) { return std::fabs(v) < 1e-20 ? 0.0 : v; };
        for (int c = 0; c < 2; ++c) {
            filter.m_x1[c] = flush(x1[c]);
            filter.m_x2[c] = flush(x2[c]);
            filter.m_y1[c] = flush(y1[c]);
            filter.m_y2[c] = flush(y2[c]);
        }
    }

    Pair b0, b1, b2, a1, a2;
    Pair x1, x2, y1, y2;
};

void ShelfFilter::Process(float* interleaved, int frames)
{
    if (m_value == 0)
        return;
    Stage stage(*this);
    for (int i = 0; i < frames; ++i) {
        const Stage::Pair y = stage.Run(Stage::Pair { interleaved[2 * i], interleaved[2 * i + 1] });
        interleaved[2 * i] = static_cast<float>(y[0]);
        interleaved[2 * i + 1] = static_cast<float>(y[1]);
    }
    stage.Store(*this);
}

// Built twice: with fused multiply-add where the processor has it (the feedback path is then a
// single instruction long), and for the plain x86-64 baseline.
__attribute__((target_clones("fma", "default"))) void ShelfFilter::ProcessCascade(
    ShelfFilter& first, ShelfFilter& second, float* interleaved, int frames)
{
    if (first.m_value == 0 || second.m_value == 0) {
        first.Process(interleaved, frames);
        second.Process(interleaved, frames);
        return;
    }
    Stage one(first);
    Stage two(second);
    for (int i = 0; i < frames; ++i) {
        const Stage::Pair y
            = two.Run(one.Run(Stage::Pair { interleaved[2 * i], interleaved[2 * i + 1] }));
        interleaved[2 * i] = static_cast<float>(y[0]);
        interleaved[2 * i + 1] = static_cast<float>(y[1]);
    }
    one.Store(first);
    two.Store(second);
}
