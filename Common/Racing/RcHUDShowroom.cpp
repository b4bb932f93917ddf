/*
 * Exposes the item's reference to its camera animation actor as an editable member, stored as an
 * entity property.
 */
#include "Common/Racing/RcHUDShowroom.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcHUDShowroom::RcHUDShowroom(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void RcHUDShowroom::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("CamAnim", &RcHUDShowroom::m_oCamAnim));
}
