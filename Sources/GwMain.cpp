/*
 * Publishes the most recently constructed controller through g_pGwMain; destroying an older one
 * leaves the newer pointer alone.
 */
#include "Sources/GwMain.h"

using namespace Corvane;

GwMain* g_pGwMain = nullptr;

GwMain::GwMain(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
    g_pGwMain = this;
}

GwMain::~GwMain()
{
    if (g_pGwMain == this)
    {
        g_pGwMain = nullptr;
    }
}
