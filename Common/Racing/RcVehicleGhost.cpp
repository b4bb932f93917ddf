#include "Common/Racing/RcVehicleGhost.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcVehicleGhost::RcVehicleGhost(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcVehicleGhost::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcVehicleGhost", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void RcVehicleGhost::BuildMemberMap()
{
    Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo());
    if (!pMap)
    {
        return;
    }
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("VehicleStats", &RcVehicleGhost::m_oVehicleStats));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Record", &RcVehicleGhost::m_oRecord));
}

void RcVehicleGhost::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
