/*
 * Runs a two-entry hover menu whose pictures are symbols of a movie while its mouse areas are
 * separate nodes under the root. Init looks everything up and stops at the first failure, so the
 * other methods test each pointer before using it. They share the index of the lit entry, which
 * Select alone changes; Show and UpdateHover clear the highlight by selecting the entry count,
 * which stands for none.
 */
#include "Sources/Showroom/HvInfoPanel.h"

#include "Sources/Showroom/HvFocusBinding.h"
#include "Sources/Showroom/HvHudFactory.h"

#include <cstdio>

using namespace Corvane;

namespace
{

constexpr int s_iMissing = 0x10000;
constexpr char s_szSetInfo[] = "return function () GwGameEngine.HalvardSetInfo( %d ) end";
constexpr char16_t s_szPanelTitle[] = u"Information";

// Row i serves entry i: the icon's clip at rest, its clip when lit, and the label's text while the
// entry is lit.
struct EntryDesc
{
    const char* m_szRest;
    const char* m_szLit;
    const char16_t* m_szTitle;
};

const EntryDesc s_aEntries[HvInfoPanel::s_iEntryCount] = {
    {"Technique", "Technique_On", u"Technical sheet"},
    {"Manufacturer", "Manufacturer_On", u"The maker's story"},
};

// Returns the code as well as printing, so Init can report and leave in one statement.
int ReportMissing(const char* szName)
{
    std::fprintf(stderr, "showroom: the information panel has no \"%s\"\n", szName);
    return s_iMissing;
}

} // namespace

int HvInfoPanel::Init(Graphics::FlashRenderer* pRenderer, Graphics::HudNode* pRoot)
{
    if (pRenderer == nullptr)
    {
        return s_iMissing;
    }
    m_pRenderer.Reset(pRenderer);
    pRenderer->SetPlayStateAnim(false);
    for (int i = 0; i < s_iEntryCount; ++i)
    {
        // Symbols count from 1 and entries from 0: i = 0 gives "Information1", 12 characters and a
        // terminator, within the 16.
        char szName[16];
        std::snprintf(szName, sizeof(szName), "Information%d", i + 1);
        m_apEntries[i].Reset(Graphics::HudNodeCast<Graphics::FlashRenderer>(pRenderer->GetSymbol(szName)));
        if (!m_apEntries[i])
        {
            return ReportMissing(szName);
        }
        m_apEntries[i]->SetPlayStateAnim(false);
        m_apEntries[i]->SetPickable(false);
        m_apIcons[i].Reset(Graphics::HudNodeCast<Graphics::FlashRenderer>(m_apEntries[i]->GetSymbol("Icon")));
        if (!m_apIcons[i])
        {
            return ReportMissing("Icon");
        }
        m_apIcons[i]->PlayThenPause(s_aEntries[i].m_szRest, "");
        m_apIcons[i]->SetPlayStateAnim(false);
        m_apIcons[i]->SetPickable(false);
        // The boxes stand at x 100 and 180 and are 40 wide, which leaves a gap of 40 between them.
        // Their focus scripts carry i, the index that Select takes.
        if (const int iResult = HvHudFactory::CreateHitBox(
                "INFO_HIT", Math::Vector2(100.0f + 80.0f * static_cast<float>(i), -60.0f),
                Math::Vector2(40.0f, 60.0f), HvFocusBinding::Format(s_szSetInfo, i), pRoot, m_apHitBoxes[i]))
        {
            return iResult;
        }
    }
    m_pLabel.Reset(Graphics::HudNodeCast<Graphics::HudTextLabel>(pRenderer->GetSymbol("TXT_Infos")));
    if (!m_pLabel)
    {
        return ReportMissing("TXT_Infos");
    }
    m_pLabel->SetText(s_szPanelTitle);
    return 0;
}

void HvInfoPanel::Show(bool bShow)
{
    Select(s_iEntryCount);
    for (const Core::StrongPtr<Graphics::HudNode>& pHitBox : m_apHitBoxes)
    {
        if (pHitBox)
        {
            pHitBox->SetVisible(bShow);
        }
    }
    if (m_pRenderer)
    {
        m_pRenderer->SetPosition(Math::Vector2(160.0f, -50.0f));
        // The play comes before SetVisible because playing shows the renderer; the other way
        // round, a panel being hidden would come back.
        m_pRenderer->PlayThenPause("informations", "");
        m_pRenderer->SetVisible(bShow);
    }
}

void HvInfoPanel::Select(int iEntry)
{
    // Folding every index out of range into 2 lets the comparison below treat -1 and 7 as the same
    // "none", so clearing twice plays nothing.
    const int iNew = iEntry >= 0 && iEntry < s_iEntryCount ? iEntry : s_iEntryCount;
    if (iNew == m_iHoveredEntry)
    {
        return;
    }
    // With no entry lit the index is 2, one past the arrays, so the range test has to stand before
    // the pointer tests.
    if (m_iHoveredEntry < s_iEntryCount && m_apEntries[m_iHoveredEntry] && m_apIcons[m_iHoveredEntry])
    {
        m_apEntries[m_iHoveredEntry]->PlayThenPause("idle_start", "idle_end");
        m_apIcons[m_iHoveredEntry]->PlayThenPause(s_aEntries[m_iHoveredEntry].m_szRest, "");
    }
    if (iNew < s_iEntryCount && m_apEntries[iNew] && m_apIcons[iNew])
    {
        m_apEntries[iNew]->PlayThenPause("over_start", "over_end");
        m_apIcons[iNew]->PlayThenPause(s_aEntries[iNew].m_szLit, "");
    }
    if (m_pLabel)
    {
        m_pLabel->SetText(iNew < s_iEntryCount ? s_aEntries[iNew].m_szTitle : s_szPanelTitle);
    }
    // Stored last: the steps above still need the old index to put the old entry out.
    m_iHoveredEntry = iNew;
}

void HvInfoPanel::UpdateHover(float fX, float fY, float fHeight)
{
    // In a view 720 high the band runs from y 590 to 670. Inside it nothing changes, so the
    // highlight survives the gap between the boxes; this method never lights an entry.
    if (fX < 75.0f || fX > 245.0f || fY < fHeight - 130.0f || fY > fHeight - 50.0f)
    {
        Select(s_iEntryCount);
    }
}

void HvInfoPanel::Release()
{
    // The pointers are kept after the unlinking, so GetHitBox still returns the nodes.
    for (Core::StrongPtr<Graphics::HudNode>& pHitBox : m_apHitBoxes)
    {
        if (pHitBox)
        {
            pHitBox->Unlink();
        }
    }
}
