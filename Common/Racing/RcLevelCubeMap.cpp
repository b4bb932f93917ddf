#include "Common/Racing/RcLevelCubeMap.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcLevelCubeMap::RcLevelCubeMap(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcLevelCubeMap::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcLevelCubeMap", GameServices::Component::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcLevelCubeMap::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<TextureResource>("CubeMap", &RcLevelCubeMap::m_oCubeMap));
    }
}

void RcLevelCubeMap::RegisterMyStaticMember()
{
    GameServices::Component::RegisterMyStaticMember();
    BuildMemberMap();
}
