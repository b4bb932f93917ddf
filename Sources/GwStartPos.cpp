/*
 * Gives the start position its own type record, linked to the base's, and attaches a member map
 * without adding fields. The base registers first, then this class.
 */
#include "Sources/GwStartPos.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwStartPos::GwStartPos(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcStartPos(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwStartPos::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwStartPos", RcStartPos::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwStartPos::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void GwStartPos::RegisterMyStaticMember()
{
    RcStartPos::RegisterMyStaticMember();
    BuildMemberMap();
}
