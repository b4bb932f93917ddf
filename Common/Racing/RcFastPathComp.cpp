/*
 * Exposes the closed-path flag and the debug drawing switch as field members bound straight to
 * their fields, with no setter in between.
 */
#include "Common/Racing/RcFastPathComp.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcFastPathComp::RcFastPathComp(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcFastPathComp::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<bool>("Loop", &RcFastPathComp::m_bLoop));
    pMap->Add(new Core::FieldMember<bool>("Debug draw", &RcFastPathComp::m_bDebugDraw));
}
