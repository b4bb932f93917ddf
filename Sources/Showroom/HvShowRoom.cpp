#include "Sources/Showroom/HvShowRoom.h"

#include "Corvane/Game/MessageBoxManager.h"

using namespace Corvane;

HvShowRoom* g_pHvShowRoom = nullptr;

HvShowRoom::HvShowRoom(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
    g_pHvShowRoom = this;
}

HvShowRoom::~HvShowRoom()
{
    if (g_pHvShowRoom == this)
    {
        g_pHvShowRoom = nullptr;
    }
}

bool HvShowRoom::IsInputAllowed() const
{
    return !Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped();
}
