#include "Common/Racing/RcAiMgr.h"

using namespace Corvane;

RcAiMgr::RcAiMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}
