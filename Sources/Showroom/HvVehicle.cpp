#include "Sources/Showroom/HvVehicle.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

HvVehicle::HvVehicle(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcVehicle(oOwner, oDesc)
{
}

void HvVehicle::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("CarType", &HvVehicle::m_oCarType));
}
