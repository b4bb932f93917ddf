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
    if (const QelCameraMode* pCurrent = oCamera.GetCurrentMode())
    {
        m_oMatrix = pCurrent->GetMatrix();
    }
    RcScenaricCameraMode::Enter(oCamera);
    if (oCamera.GetCurrentMode() == this)
    {
        CenterView(oCamera);
    }
    EnableCloseUp();
}

int HvScenaricCameraMode::Update(QelCamera& oCamera)
{
    const int iResult = RcScenaricCameraMode::Update(oCamera);
    if (iResult == 0)
    {
        UpdateCloseUp();
    }
    return iResult;
}
