#include "Sources/GwVehicle.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Sources/GwMemberCreators.h"

using namespace Corvane;

GwVehicle::GwVehicle(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcVehicle(oOwner, oDesc)
{
}

void GwVehicle::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<float>("Boost Acceleration", &GwVehicle::m_fBoostAcceleration));
    pMap->Add(MakeTruckTypeMember(&GwVehicle::m_eTruckType));
    pMap->Add(new Core::FieldMember<float>("Damage Factor", &GwVehicle::m_fDamageFactor));
    pMap->Add(new Core::FieldMember<float>("Boost Max Time", &GwVehicle::m_fBoostMaxTime));
}
