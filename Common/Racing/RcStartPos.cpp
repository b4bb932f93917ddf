/*
 * Registers the editable properties of a start position: its number, bound straight to the field,
 * and the ground-snap switch, made by a shared helper.
 */
#include "Common/Racing/RcStartPos.h"

#include "Common/Racing/RcMemberCreators.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcStartPos::RcStartPos(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcStartPos::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<int>("Id", &RcStartPos::m_iId));
    pMap->Add(MakeGroundSnapMember(&RcStartPos::m_bGroundSnap));
}
