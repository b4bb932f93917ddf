/*
 * Exposes a path point's number and its ground snapping flag as members; the flag's member comes
 * from a shared creator instead of being built here.
 */
#include "Common/Racing/RcFastValuePathComp.h"

#include "Common/Racing/RcMemberCreators.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcFastValuePathComp::RcFastValuePathComp(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcFastValuePathComp::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<float>("Value", &RcFastValuePathComp::m_fValue));
    pMap->Add(MakeGroundSnapMember(&RcFastValuePathComp::m_bGroundSnap));
}
