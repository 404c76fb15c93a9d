/*
 * Multiplies interleaved stereo by a gain per channel that reaches its target in RampFrames equal
 * steps. ProcessRamp uses up a ramp across blocks of any size, and Process gives the frames after
 * it the settled gain.
 */
#include "media/Gain.h"

void Gain::SetTarget(float left, float right)
{
    // Setting the same target again must not restart a ramp under way.
    if (left == m_targetLeft && right == m_targetRight)
        return;
    m_targetLeft = left;
    m_targetRight = right;
    m_rampLeft = RampFrames;
    // Starts from the gain reached so far, so a change during a ramp makes no jump.
    m_stepLeft = (m_targetLeft - m_left) / RampFrames;
    m_stepRight = (m_targetRight - m_right) / RampFrames;
}

void Gain::Settle()
{
    m_left = m_targetLeft;
    m_right = m_targetRight;
    m_rampLeft = 0;
}

void Gain::RiseFromSilence()
{
    m_left = 0.0f;
    m_right = 0.0f;
    m_rampLeft = RampFrames;
    m_stepLeft = m_targetLeft / RampFrames;
    m_stepRight = m_targetRight / RampFrames;
}

int Gain::ProcessRamp(float* interleaved, int frames)
{
    int i = 0;
    for (; i < frames && m_rampLeft > 0; ++i, --m_rampLeft) {
        m_left += m_stepLeft;
        m_right += m_stepRight;
        interleaved[2 * i] *= m_left;
        interleaved[2 * i + 1] *= m_right;
    }
    // The summed steps can miss the target by rounding; the exact value also lets Process skip
    // unity gain.
    if (m_rampLeft == 0) {
        m_left = m_targetLeft;
        m_right = m_targetRight;
    }
    return i;
}

void Gain::Process(float* interleaved, int frames)
{
    int i = ProcessRamp(interleaved, frames);
    if (i >= frames)
        return;
    const float left = m_left;
    const float right = m_right;
    if (left == 1.0f && right == 1.0f)
        return;
    for (; i < frames; ++i) {
        interleaved[2 * i] *= left;
        interleaved[2 * i + 1] *= right;
    }
}
