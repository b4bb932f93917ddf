#include "Common/Racing/RcHUD.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/Graphics/HudTextLabel.h"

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

void RcHUD::UpdateTutorialTips()
{
    if (g_pCurrentHUD == nullptr || !g_pCurrentHUD->GetTypeInfo()->IsKindOf(GetStaticTypeInfo()))
    {
        return;
    }
    for (Graphics::HudTextLabel* pLabel : static_cast<RcHUD*>(g_pCurrentHUD)->m_aSecondPlayerPromptLabels)
    {
        if (pLabel != nullptr)
        {
            pLabel->SetRefresh(true);
        }
    }
}

void RcHUD::SetSecondPlayerPromptLabel(int iIndex, Graphics::HudTextLabel* pLabel)
{
    if (iIndex >= 0 && iIndex < s_iSecondPlayerPromptLabels)
    {
        m_aSecondPlayerPromptLabels[iIndex] = pLabel;
    }
}
