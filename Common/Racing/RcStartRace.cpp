/*
 * Supplies the type record and member map of a component that adds no properties of its own.
 */
#include "Common/Racing/RcStartRace.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcStartRace::RcStartRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcStartRace::GetStaticTypeInfo()
{
    // Built on the first call and kept, so every caller gets the same address.
    static const Core::TYPE_INFO s_oRecord("RcStartRace", GameServices::Component::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcStartRace::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void RcStartRace::RegisterMyStaticMember()
{
    GameServices::Component::RegisterMyStaticMember();
    BuildMemberMap();
}
