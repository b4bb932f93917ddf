/*
 * Hands the owner and creation data on to the component base.
 */
#include "Common/Racing/RcController.h"

using namespace Corvane;

RcController::RcController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}
