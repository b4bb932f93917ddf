/*
 * Turns an eye point, a look-at point and an up vector into the matrix of a race camera. A mode
 * starts from the matrix already on screen and holds it until BeforePhysicsStep has run once; from
 * then on Update rebuilds it from the three vectors, whose eye and look-at points are not set
 * here.
 */
#include "Common/Racing/Camera/RcCameraMode.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Helpers/MathHelpers.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"

using namespace Corvane;

RcCameraMode::RcCameraMode(Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer)
    : QelCameraMode(oName), m_pManager(pManager), m_uPlayer(uPlayer)
{
}

void RcCameraMode::Enter(QelCamera& oCamera)
{
    m_oMatrix = oCamera.GetGfxEngineCamera()->GetMatrix();
    QelCameraMode::Enter(oCamera);
    if (oCamera.GetCurrentMode() == this)
    {
        CenterView(oCamera);
    }
}

int RcCameraMode::Update(QelCamera&)
{
    if (m_bLookAtActive)
    {
        BuildLookAtMatrix(m_oMatrix, m_vLookAt, m_vEye, m_vUp);
    }
    return 0;
}

void RcCameraMode::AfterPhysicsStep(Game::GameContext&, float) {}

void RcCameraMode::BeforePhysicsStep(Game::GameContext&, float)
{
    m_bLookAtActive = true;
}

RcVehicle* RcCameraMode::GetTargetVehicle() const
{
    return m_pManager ? m_pManager->GetTarget(m_uPlayer) : nullptr;
}

void RcCameraMode::SmoothUp(const Math::Vector3& vGoal)
{
    // 1 - 0.99 in single precision, per millisecond.
    const float fFrameMilliseconds = QelGameContext::GetInstance().GetFrameTime() * 1000.0f;
    // The step is a share of the remaining gap, so a 16 ms frame closes about 0.16 of it.
    m_vUp += (vGoal - m_vUp) * (0.00999999046f * fFrameMilliseconds);
}

void RcCameraMode::ApplyFov()
{
    m_fFov = m_fFovDegrees * Math::DEG_TO_RAD;
}
