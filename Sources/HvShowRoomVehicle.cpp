#include "Sources/HvShowRoomVehicle.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

HvShowRoomVehicle::HvShowRoomVehicle(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* HvShowRoomVehicle::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("HvShowRoomVehicle", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void HvShowRoomVehicle::BuildMemberMap()
{
    // No properties of its own: the map stays empty, and the editor shows the ancestors' ones.
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void HvShowRoomVehicle::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
