/*
 * Advances a damped spring from a measured value and limits how far it strays.
 */
#include "Common/Racing/Camera/CameraSpring.h"

void CameraSpring::Step(float fDt, float fMeasured)
{
    const float fAcceleration = (m_fRestValue - fMeasured) * m_fElasticity - m_fSponginess * m_fVelocity;
    // Uses the velocity from before this step: rest 5, measured 4, elasticity 10, no velocity, 0.1
    // s give 4.05.
    m_fValue = fMeasured + m_fVelocity * fDt + 0.5f * fAcceleration * fDt * fDt;
    m_fVelocity += fAcceleration * fDt;
    if (m_fValue > m_fRestValue + m_fMaxExtent)
    {
        m_fValue = m_fRestValue + m_fMaxExtent;
    }
    else if (m_fValue < m_fRestValue - m_fMaxExtent)
    {
        m_fValue = m_fRestValue - m_fMaxExtent;
    }
}

void CameraSpring::SetAtRest()
{
    m_fValue = m_fRestValue;
    m_fVelocity = 0.0f;
}
