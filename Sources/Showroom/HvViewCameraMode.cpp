/*
 * Sets one fixed field of view and forwards entering and updating to the close-up template it
 * derives from, around RcViewCameraMode.
 */
#include "Sources/Showroom/HvViewCameraMode.h"

using namespace Corvane;

HvViewCameraMode::HvViewCameraMode(Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer)
    : HvCloseUpMode<RcViewCameraMode>(oName, pManager, uPlayer)
{
    m_fFov = s_fFieldOfView;
}

void HvViewCameraMode::Enter(QelCamera& oCamera)
{
    EnterFromCamera(oCamera);
}

int HvViewCameraMode::Update(QelCamera& oCamera)
{
    return UpdateWithCloseUp(oCamera);
}
