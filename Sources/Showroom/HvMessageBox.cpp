/*
 * Builds the confirmation box as a chain: each line is a movie of its own hung under a symbol of
 * the line before, so the lines must be built in order and the first failure ends the box. Only
 * when all three stand are yes and no made pickable and given their focus. Show then keeps the two
 * flags and switches the lines together; the selected button is separate state that Show leaves
 * alone.
 */
#include "Sources/Showroom/HvMessageBox.h"

#include "Sources/Showroom/HvFocusBinding.h"
#include "Sources/Showroom/HvHudFactory.h"

#include <cstdio>

using namespace Corvane;

namespace
{

constexpr int s_iMissing = 0x10000;
constexpr char s_szMovie[] = "DATA:/GUI_HALVARD/SHOWROOM/INFORMATIONARRAY.FLS";
constexpr char s_szSetMsgbox[] = "return function () GwGameEngine.HalvardSetMsgbox( %d ) end";

struct LineDesc
{
    const char16_t* m_szText;
    const char* m_szClip;
    Math::Vector2 m_vPosition;
    int m_iPivot;
    int m_iParentPivot;
};

// The question is placed against the root by its offset of -95 and parent pivot 4; the answers
// have no offset, as the symbol they hang under already places them.
const LineDesc s_aLines[HvMessageBox::s_iLineCount] = {
    {u"Do you really want to leave the showroom?", "Popup_top", Math::Vector2(0.0f, -95.0f), 0, 4},
    {u"Yes", "Popup_middle", Math::Vector2(0.0f, 0.0f), 0, 0},
    {u"No", "Popup_bottom", Math::Vector2(0.0f, 0.0f), 0, 0},
};

} // namespace

int HvMessageBoxLine::Init(Graphics::HudNode* pParent, int iLine, const std::u16string& sText)
{
    if (pParent == nullptr)
    {
        return s_iMissing;
    }
    // iLine is not checked and must be 0 to 2.
    const LineDesc& oLine = s_aLines[iLine];
    Graphics::HudNodeDesc oDesc =
        HvHudFactory::Describe("FLASH", 1, oLine.m_iPivot, oLine.m_iParentPivot, oLine.m_vPosition);
    if (const int iResult = HvHudFactory::CreateStillMovie(oDesc, s_szMovie, pParent, m_pRenderer))
    {
        return iResult;
    }
    m_pRenderer->PlayThenPause(oLine.m_szClip, "");
    m_pTitleLabel.Reset(Graphics::HudNodeCast<Graphics::HudTextLabel>(m_pRenderer->GetSymbol("TXT_Title")));
    if (!m_pTitleLabel)
    {
        return s_iMissing;
    }
    m_pTitleLabel->SetText(sText);
    m_pSelection.Reset(Graphics::HudNodeCast<Graphics::FlashRenderer>(m_pRenderer->GetSymbol("Selection")));
    if (!m_pSelection)
    {
        return s_iMissing;
    }
    m_pSelection->SetPlayStateAnim(false);
    if (iLine == 0)
    {
        m_pSelection->SetPickable(false);
    }
    // Hidden only after the clip was started, since a play shows its renderer.
    m_pRenderer->SetVisible(false);
    m_pTitleLabel->SetPickable(false);
    return 0;
}

int HvMessageBox::Init(Graphics::HudNode* pRoot)
{
    for (int k = 0; k < s_iLineCount; ++k)
    {
        Graphics::HudNode* pParent =
            k == 0 ? pRoot
                   : (m_aLines[k - 1].GetRenderer() ? m_aLines[k - 1].GetRenderer()->GetSymbol("Next_Line")
                                                    : nullptr);
        if (const int iResult = m_aLines[k].Init(pParent, k, s_aLines[k].m_szText))
        {
            if (pParent == nullptr)
            {
                std::fprintf(stderr,
                             "showroom: %s has no \"Next_Line\": the confirmation box stops at line %d\n",
                             s_szMovie, k);
            }
            return iResult;
        }
    }
    // Reached only with every line built, so the selections are not null here. The focus carries
    // the line number, 1 for yes and 2 for no, not a count from 0.
    for (int k = s_iYes; k <= s_iNo; ++k)
    {
        Graphics::FlashRenderer* pSelection = m_aLines[k].GetSelection();
        pSelection->SetPickable(true);
        HvFocusBinding::BindFocusCallbackStopped(pSelection,
                                                 HvFocusBinding::Format(s_szSetMsgbox, k).c_str());
    }
    return 0;
}

void HvMessageBox::Show(bool bQuit, bool bOpen)
{
    m_bQuit = bQuit;
    m_bOpen = bOpen;
    // Each line was hidden by itself in its Init, so each has to be shown by itself; lines that
    // were never built are skipped.
    for (const HvMessageBoxLine& oLine : m_aLines)
    {
        if (oLine.GetRenderer() != nullptr)
        {
            oLine.GetRenderer()->SetVisible(bOpen);
        }
    }
}
