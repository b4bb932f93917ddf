/*
 * Runs a panel that opens from a narrow hit box and stays open over a much wider band. Init finds
 * the symbols, creates the hit box and binds its focus call, then shows generation 0.
 * SetGeneration swaps picture and title together from one table, and Show plays the opening clip
 * forwards or its labels in reverse order. UpdateHover acts on the showroom, not on the panel.
 */
#include "Sources/Showroom/HvFlashbackPanel.h"

#include "Sources/Showroom/HvFocusBinding.h"
#include "Sources/Showroom/HvHudFactory.h"
#include "Sources/Showroom/HvShowRoom.h"

#include <cstdio>

using namespace Corvane;

namespace
{

constexpr int s_iMissing = 0x10000;
constexpr char s_szSwitchState[] = "return function () GwGameEngine.HalvardSwitchState( %d ) end";
constexpr float s_fBandRight = 420.0f; // pixels from the left edge
constexpr float s_fBandAbove = 95.0f;  // pixels above and below the view's middle
constexpr float s_fBandBelow = 98.0f;

// What the panel offers with each generation shown: the other one's picture and year.
struct GenerationDesc
{
    const char* m_szStart;
    const char* m_szLoop;
    const char* m_szEnd;
    const char16_t* m_szTitle;
};

// Indexed by the generation shown, so entry 0 offers the older model and entry 1 the newer.
const GenerationDesc s_aGenerations[2] = {
    {"k220_start", "k220_loop", "k220_end", u"Back to the year of the older model"},
    {"k220_50_start", "k220_50_loop", "k220_50_end", u"Back to the year of the newer model"},
};

int ReportMissing(const char* szName)
{
    std::fprintf(stderr, "showroom: the flashback panel has no \"%s\"\n", szName);
    return s_iMissing;
}

} // namespace

int HvFlashbackPanel::Init(Graphics::FlashRenderer* pRenderer, Graphics::HudNode* pRoot)
{
    if (pRenderer == nullptr)
    {
        return s_iMissing;
    }
    m_pRenderer.Reset(pRenderer);
    pRenderer->Stop();
    m_pTitle.Reset(Graphics::HudNodeCast<Graphics::HudTextLabel>(pRenderer->GetSymbol("TXT_Title")));
    if (!m_pTitle)
    {
        return ReportMissing("TXT_Title");
    }
    m_pCar.Reset(Graphics::HudNodeCast<Graphics::FlashRenderer>(pRenderer->GetSymbol("Car")));
    if (!m_pCar)
    {
        return ReportMissing("Car");
    }
    const GenerationDesc& oFirst = s_aGenerations[0];
    m_pCar->PlayThenLoop(oFirst.m_szStart, oFirst.m_szLoop, oFirst.m_szEnd);
    m_pCar->Stop();
    m_pCar->SetPickable(false);
    Graphics::HudNodeDesc oDesc = HvHudFactory::Describe("FLASHBACK_HIT", 1, 1, 1, Math::Vector2(0.0f, 0.0f));
    oDesc.m_vSize = Math::Vector2(35.0f, 100.0f);
    if (const int iResult = HvHudFactory::Create(oDesc, pRoot, m_pHitBox))
    {
        return iResult;
    }
    m_pHitBox->SetPickable(true);
    m_pHitBox->SetVisible(true);
    HvFocusBinding::BindFocusCallback(m_pHitBox.Get(),
                                      HvFocusBinding::Format(s_szSwitchState, SR_SELECT_CAR).c_str());
    // This takes effect because m_iGeneration starts at 2; with 0 there it would return early,
    // leaving the title unset and the picture not restarted after the Stop above.
    SetGeneration(0);
    return 0;
}

void HvFlashbackPanel::Show(bool bOpen)
{
    if (m_pRenderer)
    {
        m_pRenderer->PlayThenPause(bOpen ? "idle" : "Open", bOpen ? "Open" : "idle");
    }
}

void HvFlashbackPanel::SetGeneration(int iGeneration)
{
    if (iGeneration == m_iGeneration)
    {
        return;
    }
    // The value is stored before the range check, so going from 0 to 2 and back to 0 plays the
    // picture again. The check then keeps other values from indexing the two-entry table.
    m_iGeneration = iGeneration;
    if (iGeneration != 0 && iGeneration != 1)
    {
        return;
    }
    const GenerationDesc& oGeneration = s_aGenerations[iGeneration];
    if (m_pCar)
    {
        m_pCar->PlayThenLoop(oGeneration.m_szStart, oGeneration.m_szLoop, oGeneration.m_szEnd);
    }
    if (m_pTitle)
    {
        m_pTitle->SetText(oGeneration.m_szTitle);
    }
}

void HvFlashbackPanel::UpdateHover(HvShowRoom& oShowRoom, float fX, float fY, float fHeight) const
{
    const float fMiddle = 0.5f * fHeight;
    // In a view 720 pixels high the band is x 0 to 420 and y 265 to 458, edges included. Whether
    // the panel is open is not tested: a call with the cursor outside always sends the showroom to
    // SR_NONE.
    if (fX >= 0.0f && fX <= s_fBandRight && fY >= fMiddle - s_fBandAbove && fY <= fMiddle + s_fBandBelow)
    {
        return;
    }
    if (oShowRoom.GetHoveredState() != SR_NONE)
    {
        oShowRoom.SetHoveredTab(SR_NONE);
    }
    oShowRoom.SwitchState(SR_NONE);
}

void HvFlashbackPanel::Release()
{
    if (m_pHitBox)
    {
        m_pHitBox->Unlink();
    }
}
