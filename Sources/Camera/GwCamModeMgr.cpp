/*
 * Hands the framework's chase-mode installation a factory that builds the truck chase camera; the
 * installation calls back with the name, manager, player and spring camera that each mode is built
 * from.
 */
#include "Sources/Camera/GwCamModeMgr.h"

#include "Sources/Camera/GwChaseCameraMode.h"

using namespace Corvane;

GwCamModeMgr::GwCamModeMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcCameraModeMgr(oOwner, oDesc)
{
}

void GwCamModeMgr::CreateChaseModes(Core::StringId oName, RcSpringCamera* pSpringCamera)
{
    InstallChaseModes(oName, pSpringCamera,
                      [](Core::StringId oModeName, RcCameraModeMgr* pManager, std::uint8_t uPlayer,
                         RcSpringCamera* pSpring) -> std::unique_ptr<RcCameraMode>
                      { return std::make_unique<GwChaseCameraMode>(oModeName, pManager, uPlayer, pSpring); });
}
