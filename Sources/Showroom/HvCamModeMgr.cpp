/*
 * Supplies the showroom's own chase, view and scenaric modes to the base manager through its
 * creation hooks, and finds the close-up state inside whichever of them is given. A new mode type
 * with a close-up needs both a creation hook here and a branch in GetCloseUp.
 */
#include "Sources/Showroom/HvCamModeMgr.h"

#include "Sources/Showroom/HvChaseCameraMode.h"
#include "Sources/Showroom/HvScenaricCameraMode.h"
#include "Sources/Showroom/HvViewCameraMode.h"

using namespace Corvane;

HvCamModeMgr::HvCamModeMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcCameraModeMgr(oOwner, oDesc)
{
}

void HvCamModeMgr::CreateChaseModes(Core::StringId oName, RcSpringCamera* pSpringCamera)
{
    // The base installs the modes and calls this factory for them; it captures nothing, so it
    // stays valid however long it is kept.
    InstallChaseModes(oName, pSpringCamera,
                      [](Core::StringId oModeName, RcCameraModeMgr* pManager, std::uint8_t uPlayer,
                         RcSpringCamera* pSpring) -> std::unique_ptr<RcCameraMode>
                      { return std::make_unique<HvChaseCameraMode>(oModeName, pManager, uPlayer, pSpring); });
}

std::unique_ptr<RcCameraMode> HvCamModeMgr::CreateViewCameraMode(Core::StringId oName, std::uint8_t uPlayer)
{
    return std::make_unique<HvViewCameraMode>(oName, this, uPlayer);
}

std::unique_ptr<RcCameraMode> HvCamModeMgr::CreateScenaricMode(Core::StringId oName, std::uint8_t uPlayer)
{
    return std::make_unique<HvScenaricCameraMode>(oName, this, uPlayer);
}

HvCloseUpState* HvCamModeMgr::GetCloseUp(RcCameraMode* pMode)
{
    // A dynamic_cast of null yields null, so a null mode falls through all three tests to the null
    // result.
    if (auto* pChase = dynamic_cast<HvChaseCameraMode*>(pMode))
    {
        return &pChase->GetCloseUp();
    }
    if (auto* pView = dynamic_cast<HvViewCameraMode*>(pMode))
    {
        return &pView->GetCloseUp();
    }
    auto* pScenaric = dynamic_cast<HvScenaricCameraMode*>(pMode);
    return pScenaric ? &pScenaric->GetCloseUp() : nullptr;
}
