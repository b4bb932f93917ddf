#include "Common/Racing/RcVehiclePhysic.h"

using namespace Corvane;

RcVehiclePhysic::RcVehiclePhysic(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}
