/*
 * Constructs the start marker by passing both arguments to its base.
 */
#include "Sources/GwStartRace.h"

using namespace Corvane;

GwStartRace::GwStartRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcStartRace(oOwner, oDesc)
{
}
