/*
 * Passes construction on to RcController; the requests start at zero.
 */
#include "Common/Racing/RcVirtualController.h"

using namespace Corvane;

RcVirtualController::RcVirtualController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcController(oOwner, oDesc)
{
}
