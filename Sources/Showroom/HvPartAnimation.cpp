/*
 * Plays one bound animation along a clock that stops at either end. Create must bind it first;
 * Play sets the clock and direction, and Advance moves it.
 */
#include "Sources/Showroom/HvPartAnimation.h"

#include "Corvane/Core/ResultCode.h"
#include "Sources/Showroom/HvCarAnimation.h"

int HvPartAnimation::Create(Corvane::Graphics::GraphNode* pNode, const HvCarAnimation& oPart)
{
    if (oPart.GetAnimation().GetPath().IsEmpty())
    {
        return CV_OK;
    }
    if (const int iResult = m_oAnimation.Bind(oPart.GetAnimation(), pNode))
    {
        return iResult;
    }
    // Reached after a successful bind; a failed one leaves these fields untouched.
    m_fDuration = m_oAnimation.GetLength();
    m_fSpeed = oPart.GetSpeed();
    m_fDirection = 1.0f;
    m_fTime = 0.0f;
    m_bPlaying = false;
    return CV_OK;
}

void HvPartAnimation::Play(bool bReverse)
{
    m_fTime = bReverse ? m_fDuration : 0.0f;
    m_fDirection = bReverse ? -1.0f : 1.0f;
    m_bPlaying = true;
    m_oAnimation.Evaluate(m_fTime);
}

void HvPartAnimation::Advance(float fFrameTime)
{
    if (!m_bPlaying)
    {
        return;
    }
    // At speed 0.5, a 0.1 s frame moves the time by 0.05 s.
    m_fTime += m_fDirection * fFrameTime * m_fSpeed;
    if (m_fDirection > 0.0f && m_fTime >= m_fDuration)
    {
        m_fTime = m_fDuration;
        m_bPlaying = false;
    }
    else if (m_fDirection < 0.0f && m_fTime <= 0.0f)
    {
        m_fTime = 0.0f;
        m_bPlaying = false;
    }
    // Evaluated after the clamp, so the last step lands exactly on the end.
    m_oAnimation.Evaluate(m_fTime);
}

void HvPartAnimation::ShowEnd()
{
    // Time and playing state stay unchanged.
    m_oAnimation.Evaluate(m_fDuration);
}
