#include "Common/Racing/RcHUD.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcHUD::RcHUD(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc) : RcBaseHUD(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcHUD::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcHUD", RcBaseHUD::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void RcHUD::BuildMemberMap()
{
    // No properties of its own: the map stays empty, and the editor shows the ancestors' ones.
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void RcHUD::RegisterMyStaticMember()
{
    RcBaseHUD::RegisterMyStaticMember();
    BuildMemberMap();
}
