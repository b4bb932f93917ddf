/*
 * Registers the ghost's two entity links as named members, so the racer to record and the
 * recording to play can be set as data, not in code.
 */
#include "Common/Racing/RcVehicleGhost.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcVehicleGhost::RcVehicleGhost(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void RcVehicleGhost::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("VehicleStats", &RcVehicleGhost::m_oVehicleStats));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Record", &RcVehicleGhost::m_oRecord));
}
