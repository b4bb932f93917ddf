/*
 * Passes construction straight to RcArcadeGearBox and adds no state here.
 */
#include "Sources/GwArcadeGearBox.h"

using namespace Corvane;

GwArcadeGearBox::GwArcadeGearBox(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcArcadeGearBox(oOwner, oDesc)
{
}
