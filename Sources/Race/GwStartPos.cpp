/*
 * Construction only forwards the actor and description to RcStartPos.
 */
#include "Sources/Race/GwStartPos.h"

using namespace Corvane;

GwStartPos::GwStartPos(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcStartPos(oOwner, oDesc)
{
}
