#include "Sources/GwAiMgr.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwAiMgr::GwAiMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcAiMgr(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwAiMgr::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwAiMgr", RcAiMgr::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwAiMgr::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void GwAiMgr::RegisterMyStaticMember()
{
    RcAiMgr::RegisterMyStaticMember();
    BuildMemberMap();
}
