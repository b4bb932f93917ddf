/*
 * Eases a pose toward its goal by splitting both matrices into rotation, scale and translation,
 * moving each by the same share and putting them together again. SetGoal comes before the first
 * Update, as it gives the output its starting pose.
 */
#include "Common/Racing/Helpers/MatrixSmoother.h"

#include "Common/Racing/Helpers/MathHelpers.h"

#include <algorithm>

using namespace Corvane;

void MatrixSmoother::SetGoal(const Math::Matrix34& oGoal)
{
    if (!m_bInitialised)
    {
        m_oOutput = oGoal;
        m_oPrevious = oGoal;
        m_bInitialised = true;
    }
    m_oGoal = oGoal;
}

void MatrixSmoother::Update(float fDt)
{
    m_oPrevious = m_oOutput;
    const Math::Quaternion qPrevious = m_oPrevious.GetQuaternion().GetNormalized();
    const Math::Quaternion qGoal = m_oGoal.GetQuaternion().GetNormalized();
    // With a duration of 2 s and a step of 0.5 s the share is 0.25. It applies to what is left, so
    // 75% remains after one step and about 56% after two. A negative step gives 0.
    const float fShare = m_fDuration > 0.0f ? std::max(1.0f - (m_fDuration - fDt) / m_fDuration, 0.0f) : 1.0f;
    const Math::Quaternion qRotation = QuaternionSlerp(qPrevious, qGoal, fShare).GetNormalized();
    const Math::Vector3 vPreviousScale = m_oPrevious.GetScale();
    const Math::Vector3 vScale = vPreviousScale + (m_oGoal.GetScale() - vPreviousScale) * fShare;
    const Math::Vector3 vPreviousTranslation = m_oPrevious.GetTranslation();
    const Math::Matrix34 oRotation(qRotation, Math::V_VECTOR3_0);
    m_oOutput = Math::Matrix34(
        oRotation.GetAxisX() * vScale.x, oRotation.GetAxisY() * vScale.y, oRotation.GetAxisZ() * vScale.z,
        vPreviousTranslation + (m_oGoal.GetTranslation() - vPreviousTranslation) * fShare);
}
