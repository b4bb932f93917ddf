#include "Common/Racing/Race/RcStartRace.h"

using namespace Corvane;

RcStartRace::RcStartRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}
