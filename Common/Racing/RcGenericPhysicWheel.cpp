/*
 * Forwards construction to the wheel base and adds no behaviour of its own.
 */
#include "Common/Racing/RcGenericPhysicWheel.h"

using namespace Corvane;

RcGenericPhysicWheel::RcGenericPhysicWheel(GameServices::Actor& oOwner,
                                           const GameServices::CreationDesc& oDesc)
    : RcPhysicWheel(oOwner, oDesc)
{
}
