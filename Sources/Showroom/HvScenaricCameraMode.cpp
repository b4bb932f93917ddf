/*
 * Gives the scenaric mode its field of view at construction and passes entering and updating on to
 * the close-up template it derives from.
 */
#include "Sources/Showroom/HvScenaricCameraMode.h"

using namespace Corvane;

HvScenaricCameraMode::HvScenaricCameraMode(Core::StringId oName, RcCameraModeMgr* pManager,
                                           std::uint8_t uPlayer)
    : HvCloseUpMode<RcScenaricCameraMode>(oName, pManager, uPlayer)
{
    m_fFov = s_fFieldOfView;
}

void HvScenaricCameraMode::Enter(QelCamera& oCamera)
{
    EnterFromCamera(oCamera);
}

int HvScenaricCameraMode::Update(QelCamera& oCamera)
{
    return UpdateWithCloseUp(oCamera);
}
