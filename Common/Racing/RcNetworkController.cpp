/*
 * Construction adds nothing to RcController; owner and description pass straight through.
 */
#include "Common/Racing/RcNetworkController.h"

using namespace Corvane;

RcNetworkController::RcNetworkController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcController(oOwner, oDesc)
{
}
