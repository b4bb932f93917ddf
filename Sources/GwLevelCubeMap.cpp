/*
 * Gives the level cube map a type record chained to that of RcLevelCubeMap and a member map to
 * which it adds no entries.
 */
#include "Sources/GwLevelCubeMap.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwLevelCubeMap::GwLevelCubeMap(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcLevelCubeMap(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwLevelCubeMap::GetStaticTypeInfo()
{
    // Built on the first call; later calls return the same address.
    static const Core::TYPE_INFO s_oRecord("GwLevelCubeMap", RcLevelCubeMap::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwLevelCubeMap::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void GwLevelCubeMap::RegisterMyStaticMember()
{
    RcLevelCubeMap::RegisterMyStaticMember();
    BuildMemberMap();
}
