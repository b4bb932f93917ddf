#include "Common/Racing/RcVehiclePhysic.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcVehiclePhysic::RcVehiclePhysic(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcVehiclePhysic::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcVehiclePhysic", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void RcVehiclePhysic::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void RcVehiclePhysic::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
