/*
 * Registers what a gate reports and to which race: the race's entity, the gate's role and its
 * checkpoint number.
 */
#include "Common/Racing/RcPortalAction.h"

#include "Common/Racing/PortalType.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

// A new gate is a start line until its "Type" property says otherwise. Wrapping the value in
// PortalType ties the generic enum to that enumeration's table.
RcPortalAction::RcPortalAction(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::TriggerAction(oOwner, oDesc), m_oType(PortalType(PortalType::START_LINE))
{
}

void RcPortalAction::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Race", &RcPortalAction::m_oRace));
    pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("Type", &RcPortalAction::m_oType));
    pMap->Add(new Core::FieldMember<int>("ID", &RcPortalAction::m_iID));
}
