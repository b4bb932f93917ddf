/*
 * Passes construction straight to RcCameraModeMgr and adds nothing else here.
 */
#include "Sources/GwCamModeMgr.h"

using namespace Corvane;

GwCamModeMgr::GwCamModeMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcCameraModeMgr(oOwner, oDesc)
{
}
