/*
 * Holds pointers to the second player's prompt labels and, on request, flags the bound ones for a
 * refresh.
 */
#include "Common/Racing/RcHUD.h"

#include "Corvane/Graphics/HudTextLabel.h"

using namespace Corvane;

RcHUD::RcHUD(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc) : RcBaseHUD(oOwner, oDesc)
{
}

void RcHUD::UpdateTutorialTips()
{
    // The current HUD may be absent or of another kind; the type check is what makes the
    // static_cast below valid.
    if (g_pCurrentHUD == nullptr || !g_pCurrentHUD->GetTypeInfo()->IsKindOf(GetStaticTypeInfo()))
    {
        return;
    }
    for (Graphics::HudTextLabel* pLabel : static_cast<RcHUD*>(g_pCurrentHUD)->m_aSecondPlayerPromptLabels)
    {
        // Slots stay null until a label is bound to them.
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
