/*
 * Only forwards the construction arguments to the component base class.
 */
#include "Common/Racing/Vehicle/RcGearBox.h"

using namespace Corvane;

RcGearBox::RcGearBox(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}
