#include "Common/Racing/Ai/AiSteeringPid.h"

#include "Common/Racing/Ai/RcAISettings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace
{
// Shorter steps than this give no derivative.
constexpr float MIN_DERIVATIVE_STEP = 0.001f; // s

std::uint32_t Bits(float f)
{
    return std::bit_cast<std::uint32_t>(f);
}
} // namespace

void AiSteeringPid::AddSample(float fError, float fDuration)
{
    if (!(fDuration > 0.0f))
    {
        return;
    }
    const bool bSteady = m_iIndex >= 0 && Bits(fDuration) == Bits(m_afDurations[m_iIndex]);
    m_iPreviousIndex = m_iIndex;
    m_iIndex = (m_iIndex + 1) % SAMPLE_COUNT;
    m_afErrors[m_iIndex] = fError;
    m_afDurations[m_iIndex] = fDuration;
    if (m_iCount < SAMPLE_COUNT)
    {
        ++m_iCount;
    }
    m_iSteady = bSteady ? std::min(m_iSteady + 1, m_iCount) : 1;
    RebuildIntegral();
    m_fErrorSum += std::fabs(fError);
}

// The window is walked from the newest sample back; a full ring shorter than the window is stretched to
// the whole window, so that short frames do not weaken the integral term.
// At a steady frame time the window's walk takes the same steps every frame: they are planned once,
// and only the sum of the errors is walked again.
void AiSteeringPid::RebuildIntegral()
{
    const float fWindow = m_pSettings->m_fPIDIntegralDuration;
    const float fNewest = m_afDurations[m_iIndex];
    if (Bits(fWindow) != m_oPlan.m_uWindowBits || Bits(fNewest) != m_oPlan.m_uDurationBits ||
        m_iCount != m_oPlan.m_iCount)
    {
        MakePlan(fWindow, fNewest);
    }
    if (m_iSteady >= m_oPlan.m_iWhole + (m_oPlan.m_bPartial ? 1 : 0))
    {
        m_fIntegral = SteadyIntegral(fWindow);
        return;
    }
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

void AiSteeringPid::MakePlan(float fWindow, float fDuration)
{
    m_oPlan = WindowPlan{Bits(fWindow), Bits(fDuration), m_iCount};
    float fRemaining = fWindow;
    for (int i = 0; i < m_iCount && fRemaining > 0.0f; ++i)
    {
        if (fDuration > fRemaining)
        {
            m_oPlan.m_bPartial = true;
            m_oPlan.m_fPartial = fRemaining;
            fRemaining = 0.0f;
        }
        else
        {
            ++m_oPlan.m_iWhole;
            fRemaining -= fDuration;
        }
    }
    m_oPlan.m_fRemaining = fRemaining;
}

// The ring is walked back from the newest sample in runs that do not cross slot 0.
float AiSteeringPid::SteadyIntegral(float fWindow) const
{
    const float fDuration = m_afDurations[m_iIndex];
    float fIntegral = 0.0f;
    int iSlot = m_iIndex;
    for (int iLeft = m_oPlan.m_iWhole; iLeft > 0;)
    {
        const int iRun = std::min(iLeft, iSlot + 1);
        for (int j = 0; j < iRun; ++j)
        {
            fIntegral += m_afErrors[iSlot - j] * fDuration;
        }
        iLeft -= iRun;
        iSlot -= iRun;
        iSlot = iSlot < 0 ? iSlot + SAMPLE_COUNT : iSlot;
    }
    if (m_oPlan.m_bPartial)
    {
        fIntegral += m_afErrors[iSlot] * m_oPlan.m_fPartial;
    }
    if (m_oPlan.m_fRemaining > 0.0f && m_iCount == SAMPLE_COUNT)
    {
        fIntegral *= fWindow / (fWindow - m_oPlan.m_fRemaining);
    }
    return fIntegral;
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
