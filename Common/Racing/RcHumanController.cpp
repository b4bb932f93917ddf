#include "Common/Racing/RcHumanController.h"

using namespace Corvane;

RcHumanController::RcHumanController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcController(oOwner, oDesc)
{
}
