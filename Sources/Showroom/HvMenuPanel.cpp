/*
 * Runs the two-button menu: Init captions the movie, finds each button's symbol and gives it a hit
 * box under the root, and Select then moves the highlight between them. The lit button's index is
 * the shared state, with the button count meaning none, and Show and UpdateHover both clear it
 * through Select. Init has to come first; until then the other methods find null pointers and skip
 * the drawing.
 */
#include "Sources/Showroom/HvMenuPanel.h"

#include "Corvane/Graphics/HudTextLabel.h"
#include "Sources/Showroom/HvFocusBinding.h"
#include "Sources/Showroom/HvHudFactory.h"

#include <cstdio>

using namespace Corvane;

namespace
{

constexpr int s_iMissing = 0x10000;
constexpr char s_szSetMenu[] = "return function () GwGameEngine.HalvardSetMenu( %d ) end";
constexpr char16_t s_szRunText[] = u"A lap of the circuit";
constexpr char16_t s_szExitText[] = u"Quit";

// False when no text label comes out of the lookup and cast; Init turns that into the missing code
// and prints nothing.
bool SetCaption(Graphics::FlashRenderer& oRenderer, const char* szName, const char16_t* szText)
{
    Graphics::HudTextLabel* pLabel =
        Graphics::HudNodeCast<Graphics::HudTextLabel>(oRenderer.GetSymbol(szName));
    if (pLabel == nullptr)
    {
        return false;
    }
    pLabel->SetText(szText);
    return true;
}

} // namespace

int HvMenuPanel::Init(Graphics::FlashRenderer* pRenderer, Graphics::HudNode* pRoot)
{
    if (pRenderer == nullptr)
    {
        return s_iMissing;
    }
    m_pRenderer.Reset(pRenderer);
    pRenderer->SetPlayStateAnim(false);
    // The test stops at the first failure, so without "TXT_Exit" the run caption is not set
    // either. No hit box exists yet, so leaving here adds nothing to pRoot.
    if (!SetCaption(*pRenderer, "TXT_Exit", s_szExitText) || !SetCaption(*pRenderer, "TXT_Run", s_szRunText))
    {
        return s_iMissing;
    }
    for (int i = 0; i < s_iButtonCount; ++i)
    {
        char szName[16];
        std::snprintf(szName, sizeof(szName), "Selection%d", i + 1);
        m_apSelections[i].Reset(Graphics::HudNodeCast<Graphics::FlashRenderer>(pRenderer->GetSymbol(szName)));
        if (!m_apSelections[i])
        {
            return s_iMissing;
        }
        m_apSelections[i]->SetPlayStateAnim(false);
        m_apSelections[i]->SetPickable(false);
        char szBox[16];
        std::snprintf(szBox, sizeof(szBox), "MENU_HIT%d", i + 1);
        // The boxes lie at y -85 and -37, 48 apart and 48 high, so they meet with no gap. The name
        // counts from 1 but the focus from 0: "MENU_HIT1" goes with focus 0.
        if (const int iResult = HvHudFactory::CreateHitBox(
                szBox, Math::Vector2(5.0f, 48.0f * static_cast<float>(i) - 85.0f),
                Math::Vector2(194.0f, 48.0f), HvFocusBinding::Format(s_szSetMenu, i), pRoot, m_apHitBoxes[i]))
        {
            return iResult;
        }
    }
    return 0;
}

void HvMenuPanel::Show(bool bShow)
{
    Select(s_iButtonCount);
    for (const Core::StrongPtr<Graphics::HudNode>& pHitBox : m_apHitBoxes)
    {
        if (pHitBox)
        {
            pHitBox->SetVisible(bShow);
        }
    }
    if (m_pRenderer)
    {
        m_pRenderer->SetPosition(Math::Vector2(100.0f, -37.0f));
        // A play shows its renderer: the visibility comes after it.
        m_pRenderer->PlayThenPause(bShow ? "idle" : "open", bShow ? "open" : "idle");
        m_pRenderer->SetVisible(bShow);
    }
}

void HvMenuPanel::Select(int iButton)
{
    // The count itself passes as "none"; -1 and 3 are turned into it.
    if (iButton < 0 || iButton > s_iButtonCount)
    {
        iButton = s_iButtonCount;
    }
    if (iButton == m_iHoveredButton)
    {
        return;
    }
    // The old button runs from "over" back to "idle" and the new one the opposite way. The range
    // test keeps index 2 out of the array.
    if (m_iHoveredButton < s_iButtonCount && m_apSelections[m_iHoveredButton])
    {
        m_apSelections[m_iHoveredButton]->PlayThenPause("over", "idle");
    }
    if (iButton < s_iButtonCount && m_apSelections[iButton])
    {
        m_apSelections[iButton]->PlayThenPause("idle", "over");
    }
    m_iHoveredButton = iButton;
}

void HvMenuPanel::UpdateHover(float fX, float fY, float fHeight)
{
    // The x limits are the boxes' position, 5, and that plus their width, 5 + 194 = 199. In a view
    // 720 high the band runs from y 588 to 683.
    if (fX < 5.0f || fX > 199.0f || fY < fHeight - 132.0f || fY > fHeight - 37.0f)
    {
        Select(s_iButtonCount);
    }
}
