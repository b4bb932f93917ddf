/*
 * Shows the current one of the added modes through a graphics camera each frame, with timed shakes
 * laid over it. Camera and mode hold raw pointers to each other, so adding, removing and
 * destroying either side has to edit both lists. In a frame the mode computes first, the shakes
 * advance next, and the results are copied last.
 */
#include "Corvane/Qel/QelCamera.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelCameraMode.h"
#include "Corvane/Qel/QelGameContext.h"

#include <algorithm>
#include <cmath>

namespace Corvane
{

namespace
{

template <class T> void Erase(std::vector<T*>& vList, const T* pItem)
{
    vList.erase(std::remove(vList.begin(), vList.end(), pItem), vList.end());
}

// Sways per second about the side and the up axis: different, so that the view wanders rather than nods.
constexpr float PITCH_FREQUENCY = 9.0f;
constexpr float YAW_FREQUENCY = 7.0f;
// Shakes running at once without a reallocation: a race's hits start them in its frames.
constexpr std::size_t SHAKE_RESERVE = 16;

// The turn of one shake at its elapsed time: its amplitude eased in and out over its duration.
Math::Quaternion GetSway(const QelCamera::Shake& oShake, const Math::Vector3& vSide, const Math::Vector3& vUp)
{
    const float fTime = oShake.m_fElapsed;
    // Half a sine over the duration, so a shake starts and ends at rest: 2 degrees over 1 s give 2
    // * sin(45 deg), about 1.41 degrees, at 0.25 s.
    const float fAngle =
        oShake.m_fAmplitude * Math::DEG_TO_RAD * std::sin(Math::PI * fTime / oShake.m_fDuration);
    const float fPitch = fAngle * std::sin(2.0f * Math::PI * PITCH_FREQUENCY * fTime);
    // The cosine is 1 at time 0, but the eased angle is 0 there, so the view does not jump.
    const float fYaw = fAngle * std::cos(2.0f * Math::PI * YAW_FREQUENCY * fTime);
    return Math::Quaternion(vUp, fYaw) * Math::Quaternion(vSide, fPitch);
}

} // namespace

QelCamera::QelCamera()
{
    m_vShakes.reserve(SHAKE_RESERVE);
}

QelCamera::~QelCamera()
{
    for (QelCameraMode* pMode : m_vModes)
    {
        Erase(pMode->m_vCameras, this);
    }
}

void QelCamera::AddMode(QelCameraMode* pMode)
{
    // A null mode is reported; a duplicate is skipped silently.
    if (!CV_TEST(pMode != nullptr) || std::find(m_vModes.begin(), m_vModes.end(), pMode) != m_vModes.end())
    {
        return;
    }
    m_vModes.push_back(pMode);
    pMode->m_vCameras.push_back(this);
}

void QelCamera::EnterMode(QelCameraMode* pMode)
{
    if (!CV_TEST(pMode != nullptr && std::find(m_vModes.begin(), m_vModes.end(), pMode) != m_vModes.end()))
    {
        return;
    }
    // PreEnter still sees the replaced mode as the current one.
    pMode->PreEnter(*this);
    if (m_pCurrentMode && m_pCurrentMode != pMode)
    {
        m_pCurrentMode->Overrided(*this, *pMode);
    }
    m_pCurrentMode = pMode;
    pMode->Enter(*this);
}

void QelCamera::ExitMode(QelCameraMode* pMode)
{
    if (!pMode || pMode != m_pCurrentMode)
    {
        return;
    }
    pMode->PreExit(*this);
    // Cleared before Exit, so a mode that Exit enters stays current.
    m_pCurrentMode = nullptr;
    pMode->Exit(*this);
}

void QelCamera::RemoveMode(Core::StringId oName)
{
    QelCameraMode* pMode = FindMode(oName);
    if (!pMode)
    {
        return;
    }
    ExitMode(pMode);
    Forget(*pMode);
}

QelCameraMode* QelCamera::FindMode(Core::StringId oName) const
{
    const auto it = std::find_if(m_vModes.begin(), m_vModes.end(),
                                 [oName](const QelCameraMode* pMode) { return pMode->GetName() == oName; });
    return it == m_vModes.end() ? nullptr : *it;
}

void QelCamera::AddSmoothShake(float fAmplitude, float fDuration, bool bFlag)
{
    m_vShakes.push_back({fAmplitude, fDuration, bFlag, 0.0f});
}

void QelCamera::Update()
{
    if (m_pCurrentMode)
    {
        m_pCurrentMode->Update(*this);
    }
    RunShakes(QelGameContext::GetInstance().GetFrameTime());
    if (!m_pCurrentMode)
    {
        return;
    }
    Graphics::Camera& oGfxCamera = *GetGfxEngineCamera();
    oGfxCamera.SetMatrix(GetShakenMatrix(m_pCurrentMode->GetMatrix()));
    oGfxCamera.SetFov(m_pCurrentMode->GetFov());
    oGfxCamera.SetPlanes(m_pCurrentMode->GetNearPlane(), m_pCurrentMode->GetFarPlane());
}

void QelCamera::RunShakes(float fFrameTime)
{
    for (Shake& oShake : m_vShakes)
    {
        oShake.m_fElapsed += fFrameTime;
    }
    // Reaching the duration counts as done, so a shake of zero duration goes here, before GetSway
    // would divide by it.
    m_vShakes.erase(std::remove_if(m_vShakes.begin(), m_vShakes.end(),
                                   [](const Shake& oShake)
                                   { return oShake.m_fElapsed >= oShake.m_fDuration; }),
                    m_vShakes.end());
}

Math::Matrix34 QelCamera::GetShakenMatrix(const Math::Matrix34& oMatrix) const
{
    if (m_vShakes.empty())
    {
        return oMatrix;
    }
    Math::Quaternion qSway;
    for (const Shake& oShake : m_vShakes)
    {
        // The axes are those of the unshaken matrix, so one shake does not tilt the axes of the
        // next.
        qSway = GetSway(oShake, oMatrix.GetAxisX(), oMatrix.GetAxisY()) * qSway;
    }
    Math::Matrix34 oShaken = oMatrix;
    oShaken.Rotate(qSway);
    oShaken.SetTranslation(oMatrix.GetTranslation());
    return oShaken;
}

// The mode's destructor loops until its camera list is empty, so the camera must leave that list
// here. No hooks are called: by then the derived part of the mode is gone.
void QelCamera::Forget(QelCameraMode& oMode)
{
    if (m_pCurrentMode == &oMode)
    {
        m_pCurrentMode = nullptr;
    }
    Erase(m_vModes, &oMode);
    Erase(oMode.m_vCameras, this);
}

} // namespace Corvane
