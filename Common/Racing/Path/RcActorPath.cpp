/*
 * Hands both arguments to the base component and adds nothing itself.
 */
#include "Common/Racing/Path/RcActorPath.h"

using namespace Corvane;

RcActorPath::RcActorPath(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}
