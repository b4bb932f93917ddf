/*
 * Construction only forwards the actor and description to RcRacePath.
 */
#include "Sources/Race/GwRacePath.h"

using namespace Corvane;

GwRacePath::GwRacePath(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcRacePath(oOwner, oDesc)
{
}
