/*
 * Gives the race path a type record chained to that of RcRacePath and a member map to which it
 * adds no entries; the base registers its members first.
 */
#include "Sources/GwRacePath.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwRacePath::GwRacePath(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcRacePath(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwRacePath::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwRacePath", RcRacePath::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwRacePath::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void GwRacePath::RegisterMyStaticMember()
{
    RcRacePath::RegisterMyStaticMember();
    BuildMemberMap();
}
