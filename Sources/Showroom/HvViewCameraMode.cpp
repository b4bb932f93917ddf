#include "Sources/Showroom/HvViewCameraMode.h"

using namespace Corvane;

HvViewCameraMode::HvViewCameraMode(Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer)
    : HvCloseUpMode<RcViewCameraMode>(oName, pManager, uPlayer)
{
    m_fFov = s_fFieldOfView;
}

void HvViewCameraMode::Enter(QelCamera& oCamera)
{
    if (const QelCameraMode* pCurrent = oCamera.GetCurrentMode())
    {
        m_oMatrix = pCurrent->GetMatrix();
    }
    RcViewCameraMode::Enter(oCamera);
    if (oCamera.GetCurrentMode() == this)
    {
        CenterView(oCamera);
    }
    EnableCloseUp();
}

int HvViewCameraMode::Update(QelCamera& oCamera)
{
    const int iResult = RcViewCameraMode::Update(oCamera);
    if (iResult == 0)
    {
        UpdateCloseUp();
    }
    return iResult;
}
