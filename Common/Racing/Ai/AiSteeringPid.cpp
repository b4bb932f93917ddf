#include "Common/Racing/Ai/AiSteeringPid.h"

#include "Common/Racing/Ai/RcAISettings.h"

#include <cmath>

namespace
{
// Shorter steps than this give no derivative.
constexpr float MIN_DERIVATIVE_STEP = 0.001f; // s
} // namespace

void AiSteeringPid::AddSample(float fError, float fDuration)
{
    if (!(fDuration > 0.0f))
    {
        return;
    }
    m_iPreviousIndex = m_iIndex;
    m_iIndex = (m_iIndex + 1) % SAMPLE_COUNT;
    m_afErrors[m_iIndex] = fError;
    m_afDurations[m_iIndex] = fDuration;
    if (m_iCount < SAMPLE_COUNT)
    {
        ++m_iCount;
    }
    RebuildIntegral();
    m_fErrorSum += std::fabs(fError);
}

// The window is walked from the newest sample back; a full ring shorter than the window is stretched to
// the whole window, so that short frames do not weaken the integral term.
void AiSteeringPid::RebuildIntegral()
{
    const float fWindow = m_pSettings->m_fPIDIntegralDuration;
    float fRemaining = fWindow;
    m_fIntegral = 0.0f;
    for (int i = 0, iSlot = m_iIndex; i < m_iCount && fRemaining > 0.0f; ++i)
    {
        const float fDuration = m_afDurations[iSlot];
        if (fDuration > fRemaining)
        {
            m_fIntegral += m_afErrors[iSlot] * fRemaining;
            fRemaining = 0.0f;
        }
        else
        {
            m_fIntegral += m_afErrors[iSlot] * fDuration;
            fRemaining -= fDuration;
        }
        iSlot = iSlot == 0 ? SAMPLE_COUNT - 1 : iSlot - 1; // a step back round the ring, without a division
    }
    if (fRemaining > 0.0f && m_iCount == SAMPLE_COUNT)
    {
        m_fIntegral *= fWindow / (fWindow - fRemaining);
    }
}

float AiSteeringPid::GetDerivative() const
{
    if (m_iCount < 2)
    {
        return 0.0f;
    }
    const float fDuration = m_afDurations[m_iIndex];
    if (fDuration <= MIN_DERIVATIVE_STEP)
    {
        return 0.0f;
    }
    return (m_afErrors[m_iIndex] - m_afErrors[m_iPreviousIndex]) / fDuration;
}

float AiSteeringPid::GetOutput() const
{
    const float fNewest = m_iIndex >= 0 ? m_afErrors[m_iIndex] : 0.0f;
    return m_pSettings->m_fPIDProportionnal * fNewest + m_pSettings->m_fPIDIntegral * m_fIntegral +
           m_pSettings->m_fPIDDerivate * GetDerivative();
}
