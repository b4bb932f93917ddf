#include "Sources/HvShowRoom.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

HvShowRoom::HvShowRoom(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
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
