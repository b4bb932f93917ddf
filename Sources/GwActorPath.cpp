/*
 * Gives the framework's path marker its own type record and an empty member map, chained to
 * RcActorPath.
 */
#include "Sources/GwActorPath.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwActorPath::GwActorPath(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcActorPath(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwActorPath::GetStaticTypeInfo()
{
    // Built on the first call and shared afterwards, so its address identifies the class.
    static const Core::TYPE_INFO s_oRecord("GwActorPath", RcActorPath::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwActorPath::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void GwActorPath::RegisterMyStaticMember()
{
    // The base registers first, then this class attaches its map.
    RcActorPath::RegisterMyStaticMember();
    BuildMemberMap();
}
