#include "Sources/Showroom/HvChaseCameraMode.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Sources/Showroom/HvVehicle.h"

using namespace Corvane;
using Math::Vector3;

HvChaseCameraMode::HvChaseCameraMode(Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer,
                                     RcSpringCamera* pSpringCamera)
    : HvCloseUpMode<RcSpringCameraMode>(oName, pManager, uPlayer, pSpringCamera)
{
    // The test drive shows the car itself through its start: no fly-in, no countdown shots.
    m_bIntroShotEnabled = false;
    m_bCountdownShotsEnabled = false;
}

void HvChaseCameraMode::Enter(QelCamera& oCamera)
{
    RcSpringCameraMode::Enter(oCamera);
    EnableCloseUp();
}

void HvChaseCameraMode::SnapSprings()
{
    for (CameraSpring* pSpring : {&m_oPitchSpring, &m_oYawSpring, &m_oDistanceSpring})
    {
        pSpring->m_fValue = pSpring->m_fRestValue;
        pSpring->m_fVelocity = 0.0f;
    }
}

int HvChaseCameraMode::Update(QelCamera& oCamera)
{
    if (const int iResult = RcSpringCameraMode::Update(oCamera))
    {
        return iResult;
    }
    const RcRace* pRace = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    if (!pRace)
    {
        return 0;
    }
    if (pRace->GetState() == E_RACE_STATE_INTRO || pRace->GetState() == E_RACE_STATE_COUNTDOWN)
    {
        SnapSprings();
        return 0;
    }
    if (const RcVehicle* pTarget = GetTargetVehicle())
    {
        ApplyCarView(*pTarget);
    }
    UpdateCloseUp();
    return 0;
}

// The car faces -Y: the look-back eye sits behind its rear looking back, the alternative eye ahead of
// its front looking on.
void HvChaseCameraMode::ApplyCarView(const RcVehicle& oTarget)
{
    const HvVehicle* pCar = dynamic_cast<const HvVehicle*>(&oTarget);
    if (!pCar || (!pCar->m_bLookBack && !pCar->m_bAltView))
    {
        return;
    }
    const Math::Matrix34& oWorld = oTarget.GetOwner().GetWorldMatrix();
    const Vector3 vY = oWorld.GetAxisY();
    const Vector3 vUp = oWorld.GetAxisZ();
    const Vector3 vOrigin = oWorld.GetTranslation();
    if (pCar->m_bLookBack)
    {
        const Vector3 vEye = vOrigin + vY * 3.0f + vUp;
        BuildLookAtMatrix(m_oMatrix, vEye + vY, vEye, vUp);
        return;
    }
    const float fExtra =
        g_pRcRaceManager && g_pRcRaceManager->GetLocalPlayerCount() > 1 ? -s_fSplitAltViewExtra : 0.0f;
    const Vector3 vEye = vOrigin + vY * (fExtra - s_fAltViewAhead) + vUp;
    BuildLookAtMatrix(m_oMatrix, vEye - vY, vEye, vUp);
}
