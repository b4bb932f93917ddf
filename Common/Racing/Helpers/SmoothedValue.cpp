/*
 * Moves a vector to its target by a share that grows with the elapsed time. A new target restarts
 * the time but keeps the current value, so the motion continues without a jump.
 */
#include "Common/Racing/Helpers/SmoothedValue.h"

#include <algorithm>

void SmoothedValue::SetTarget(const Corvane::Math::Vector3& vTarget)
{
    if (!m_bInitialised)
    {
        m_vStart = vTarget;
        m_vCurrent = vTarget;
        m_bInitialised = true;
        m_bMoving = false;
    }
    m_vTarget = vTarget;
    m_fElapsed = 0.0f;
}

void SmoothedValue::SetDuration(float fSeconds)
{
    // Keeps elapsed time from exceeding a shortened duration.
    m_fElapsed = std::min({m_fElapsed, m_fDuration, fSeconds});
    m_fDuration = fSeconds;
}

void SmoothedValue::Update(float fDt)
{
    if (m_fDuration == 0.0f || !m_bInitialised || !(m_fElapsed < m_fDuration))
    {
        m_bMoving = false;
        return;
    }
    m_fElapsed += fDt;
    // From 0 to 10 over 2 s in steps of 0.5 s, the shares of the remaining way are 0.25 and 0.5,
    // giving 2.5 and then 6.25.
    const float fShare = 1.0f - std::max(m_fDuration - m_fElapsed, 0.0f) / m_fDuration;
    m_vCurrent += (m_vTarget - m_vCurrent) * fShare;
    if (m_fElapsed >= m_fDuration)
    {
        m_vCurrent = m_vTarget;
    }
    m_bMoving = true;
}
