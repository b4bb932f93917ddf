#include "Sources/Garage/GwTruckGarage.h"

#include "Corvane/Core/MemberMap.h"
#include "Sources/Truck/GwMemberCreators.h"

using namespace Corvane;

GwTruckGarage::GwTruckGarage(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void GwTruckGarage::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTruckTypeMember(&GwTruckGarage::m_oTruckType));
}
