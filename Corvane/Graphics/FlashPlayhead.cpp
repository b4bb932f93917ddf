#include "Corvane/Graphics/FlashPlayhead.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Graphics
{

namespace
{

// Frame steps add up in floating point: a target this close counts as reached, so that a clip of N
// frames ends at the step that brings it to N and not one step later.
constexpr double s_dArrivalTolerance = 1e-6;

} // namespace

void FlashPlayhead::MoveTo(double dTarget, E_END eEnd, bool bSmooth)
{
    m_dTarget = dTarget;
    m_eEnd = eEnd;
    m_bSmooth = bSmooth;
    m_eState = E_STATE_MOVING;
}

void FlashPlayhead::SetLoop(double dStart, double dEnd)
{
    m_dLoopStart = dStart;
    m_dLoopEnd = dEnd;
}

void FlashPlayhead::PauseAt(double dFrame)
{
    m_dFrame = dFrame;
    m_eState = E_STATE_PAUSED;
}

void FlashPlayhead::Stop()
{
    m_eState = E_STATE_STOPPED;
}

bool FlashPlayhead::Advance(double dFrames)
{
    if (m_eState == E_STATE_LOOPING)
    {
        Loop(dFrames);
    }
    if (m_eState != E_STATE_MOVING)
    {
        return false;
    }
    const double dDistance = std::fabs(m_dTarget - m_dFrame);
    if (dFrames + s_dArrivalTolerance < dDistance)
    {
        m_dFrame += m_dTarget > m_dFrame ? dFrames : -dFrames;
        return false;
    }
    m_dFrame = m_dTarget;
    m_bSmooth = false;
    m_eState = m_eEnd == E_END_PAUSE  ? E_STATE_PAUSED
               : m_eEnd == E_END_STOP ? E_STATE_STOPPED
                                      : E_STATE_LOOPING;
    if (m_eState == E_STATE_LOOPING)
    {
        m_dFrame = m_dLoopStart;
        Loop(std::max(0.0, dFrames - dDistance));
    }
    return true;
}

void FlashPlayhead::Loop(double dFrames)
{
    const double dLength = m_dLoopEnd - m_dLoopStart;
    m_dFrame =
        dLength > 0.0 ? m_dLoopStart + std::fmod(m_dFrame - m_dLoopStart + dFrames, dLength) : m_dLoopStart;
}

} // namespace Corvane::Graphics
