#include "Common/Racing/RcAiMgr.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcAiMgr::RcAiMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcAiMgr::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcAiMgr", GameServices::Component::GetStaticTypeInfo(), nullptr,
                                           0);
    return &s_oRecord;
}

void RcAiMgr::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void RcAiMgr::RegisterMyStaticMember()
{
    GameServices::Component::RegisterMyStaticMember();
    BuildMemberMap();
}
