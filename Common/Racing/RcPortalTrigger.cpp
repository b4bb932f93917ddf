/*
 * Registers how the gate stands and which crossing directions it reports, both as generic enums
 * tied to their own enumeration.
 */
#include "Common/Racing/RcPortalTrigger.h"

#include "Common/Racing/PortalOrientation.h"
#include "Common/Racing/PortalSide.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

// Defaults to an upright gate with side NONE, the off setting, so "Side" has to be set before
// crossings are reported.
RcPortalTrigger::RcPortalTrigger(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::TriggerBase(oOwner, oDesc), m_oType(PortalOrientation(PortalOrientation::VERTICAL)),
      m_oSide(PortalSide(PortalSide::NONE))
{
}

void RcPortalTrigger::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("Type", &RcPortalTrigger::m_oType));
    pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("Side", &RcPortalTrigger::m_oSide));
}
