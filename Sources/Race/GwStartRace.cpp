/*
 * Construction only forwards the actor and description to RcStartRace.
 */
#include "Sources/Race/GwStartRace.h"

using namespace Corvane;

GwStartRace::GwStartRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcStartRace(oOwner, oDesc)
{
}
