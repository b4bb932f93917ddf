#include "Common/Racing/RcBaseHUD.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcBaseHUD* g_pCurrentHUD = nullptr;

RcBaseHUD::RcBaseHUD(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
    g_pCurrentHUD = this;
}

RcBaseHUD::~RcBaseHUD()
{
    if (g_pCurrentHUD == this)
    {
        g_pCurrentHUD = nullptr;
    }
}

const Core::TYPE_INFO* RcBaseHUD::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcBaseHUD", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void RcBaseHUD::BuildMemberMap()
{
    // No properties of its own: the map stays empty, and the editor shows the ancestors' ones.
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void RcBaseHUD::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
