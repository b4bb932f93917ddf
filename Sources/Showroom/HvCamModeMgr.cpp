#include "Sources/Showroom/HvCamModeMgr.h"

using namespace Corvane;

HvCamModeMgr::HvCamModeMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcCameraModeMgr(oOwner, oDesc)
{
}
