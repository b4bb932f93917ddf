/*
 * Passes the actor and creation description to Component, adding no state.
 */
#include "Sources/HvShowRoom.h"

using namespace Corvane;

HvShowRoom::HvShowRoom(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}
