/*
 * Gives the fence marker component its type record and an empty property map, with no behaviour of
 * its own.
 */
#include "Common/Racing/RcActorPath.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcActorPath::RcActorPath(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcActorPath::GetStaticTypeInfo()
{
    // Built on the first call and kept, so every caller gets the same record address.
    static const Core::TYPE_INFO s_oRecord("RcActorPath", GameServices::Component::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcActorPath::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void RcActorPath::RegisterMyStaticMember()
{
    // The base class registers before this class attaches its map.
    GameServices::Component::RegisterMyStaticMember();
    BuildMemberMap();
}
