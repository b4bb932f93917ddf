#include "Sources/Showroom/HvRace.h"

using namespace Corvane;

HvRace::HvRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc) : GwRace(oOwner, oDesc)
{
}
