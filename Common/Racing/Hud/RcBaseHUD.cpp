/*
 * Maintains the global pointer through which RcHUD::GetCurrent reaches the HUD, from construction
 * to destruction.
 */
#include "Common/Racing/Hud/RcBaseHUD.h"

using namespace Corvane;

RcBaseHUD* g_pCurrentHUD = nullptr;

RcBaseHUD::RcBaseHUD(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
    g_pCurrentHUD = this;
}

RcBaseHUD::~RcBaseHUD()
{
    g_pCurrentHUD = nullptr;
}
