/*
 * Adds one property, the car type, to the vehicle's; registration runs the RcVehicle step first,
 * then builds this class's own map.
 */
#include "Sources/HvVehicle.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

HvVehicle::HvVehicle(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcVehicle(oOwner, oDesc)
{
}

const Core::TYPE_INFO* HvVehicle::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("HvVehicle", RcVehicle::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void HvVehicle::BuildMemberMap()
{
    Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo());
    if (!pMap)
    {
        return;
    }
    // A car whose data leaves this unset keeps the header's default, CT_NEW_BRISA.
    pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("CarType", &HvVehicle::m_oCarType));
}

void HvVehicle::RegisterMyStaticMember()
{
    RcVehicle::RegisterMyStaticMember();
    BuildMemberMap();
}
