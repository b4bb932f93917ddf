#include "Common/Racing/RcFastPathComp.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcFastPathComp::RcFastPathComp(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcFastPathComp::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcFastPathComp", GameServices::Component::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcFastPathComp::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<bool>("Loop", &RcFastPathComp::m_bLoop));
        pMap->Add(new Core::FieldMember<bool>("Debug draw", &RcFastPathComp::m_bDebugDraw));
    }
}

void RcFastPathComp::RegisterMyStaticMember()
{
    GameServices::Component::RegisterMyStaticMember();
    BuildMemberMap();
}
