/*
 * Publishes the most recently constructed AI manager through a global pointer and withdraws it on
 * destruction.
 */
#include "Common/Racing/RcAiMgr.h"

using namespace Corvane;

RcAiMgr* g_pRcAiMgr = nullptr;

RcAiMgr::RcAiMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
    g_pRcAiMgr = this;
}

RcAiMgr::~RcAiMgr()
{
    // A newer manager may have taken the pointer since; it must then stay set.
    if (g_pRcAiMgr == this)
    {
        g_pRcAiMgr = nullptr;
    }
}
