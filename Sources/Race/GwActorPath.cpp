/*
 * Passes construction straight to the base, adding no behaviour here.
 */
#include "Sources/Race/GwActorPath.h"

using namespace Corvane;

GwActorPath::GwActorPath(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcActorPath(oOwner, oDesc)
{
}
