#include "Sources/Showroom/HvShowRoomVehicle.h"

using namespace Corvane;

HvShowRoomVehicle::HvShowRoomVehicle(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}
