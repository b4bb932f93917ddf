#include "Sources/HvShowRoom.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"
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

const Core::TYPE_INFO* HvShowRoom::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("HvShowRoom", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void HvShowRoom::BuildMemberMap()
{
    // No properties of its own: the map stays empty, and the editor shows the ancestors' ones.
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void HvShowRoom::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}

bool HvShowRoom::IsInputAllowed() const
{
    return !Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped();
}
