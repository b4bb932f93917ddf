#include "Common/Racing/Hud/RcHUD.h"

#include "Corvane/Graphics/HudTextLabel.h"

using namespace Corvane;

RcHUD::RcHUD(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc) : RcBaseHUD(oOwner, oDesc)
{
}

RcHUD* RcHUD::GetCurrent()
{
    return g_pCurrentHUD && g_pCurrentHUD->GetTypeInfo()->IsKindOf(GetStaticTypeInfo())
               ? static_cast<RcHUD*>(g_pCurrentHUD)
               : nullptr;
}

void RcHUD::UpdateTutorialTips()
{
    RcHUD* pHud = GetCurrent();
    if (pHud == nullptr)
    {
        return;
    }
    for (Graphics::HudTextLabel* pLabel : pHud->m_aSecondPlayerPromptLabels)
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

const RcHUD::PlayerPanel* RcHUD::GetPlayerPanel(int iPlayer) const
{
    return iPlayer >= 0 && iPlayer < s_iLocalPlayers ? &m_aPlayerPanels[iPlayer] : nullptr;
}

void RcHUD::SetPlayerPanel(int iPlayer, const PlayerPanel& oPanel)
{
    if (iPlayer >= 0 && iPlayer < s_iLocalPlayers)
    {
        m_aPlayerPanels[iPlayer] = oPanel;
    }
}

void RcHUD::SetCancelPromptText(int iPlayer, const std::u16string& sText)
{
    const PlayerPanel* pPanel = GetPlayerPanel(iPlayer);
    for (Graphics::HudTextLabel* pLabel :
         {pPanel ? pPanel->m_pCancelLabel : nullptr, pPanel ? pPanel->m_pCancelShadow : nullptr})
    {
        if (pLabel != nullptr)
        {
            pLabel->SetText(sText);
        }
    }
}
