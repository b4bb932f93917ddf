/*
 * Passes construction straight to RcAiMgr and adds no behaviour here.
 */
#include "Sources/GwAiMgr.h"

using namespace Corvane;

GwAiMgr::GwAiMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcAiMgr(oOwner, oDesc)
{
}
