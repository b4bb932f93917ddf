/*
 * Drives a strip of selectable entries from one table of row descriptions, so that all three rows
 * share the same code. Init finds the symbols and creates the hit boxes, and comes first, since
 * the other methods skip pointers that are still null. OpenRow then shows one row's hit boxes,
 * Select moves the highlight within a row, and UpdateHover drops it outside the row's band. The
 * table's order must match RowIndex, because one index picks both the description and the live
 * row.
 */
#include "Sources/Showroom/HvConfigPanel.h"

#include "Sources/Showroom/HvFocusBinding.h"
#include "Sources/Showroom/HvHudFactory.h"

#include <cstdio>
#include <string>

using namespace Corvane;

namespace
{

constexpr int s_iMissing = 0x10000;
constexpr char16_t s_szNoRow[] = u"Choose what to change";

// Rows with fewer than six entries leave the tail of both name arrays null, so m_iCount bounds the
// index, not the array size. Hit box i stands at m_fFirstX + i x m_fStepX: the sixth colour is at
// 60 + 5 x 64 = 380, within its band of 45 to 435.
struct RowDesc
{
    const char* m_szSymbol; // "Color%d": entry i is number i + 1
    int m_iCount;
    const char* m_aszIcons[6];
    const char16_t* m_aszNames[6];
    const char16_t* m_szTitle;
    float m_fFirstX, m_fStepX, m_fWidth, m_fHeight;
    const char* m_szFocus;
    float m_fBandLeft, m_fBandRight;
    float m_fStripX;
    const char* m_szClip;
};

// In the order of the panel's rows: colours, wheel sets, ambiances. The strip stands from the bottom left,
// where its open row's icon is.
const RowDesc s_aRowDescs[] = {
    {"Color%d",
     6,
     {"blue", "red", "yellow", "black", "white", "orange"},
     {u"Blue", u"Red", u"Yellow", u"Black", u"White", u"Orange"},
     u"Change the colour",
     60.0f,
     64.0f,
     40.0f,
     60.0f,
     "return function () GwGameEngine.HalvardSetColor( %d ) end",
     45.0f,
     435.0f,
     240.0f,
     "colors"},
    {"Wheel%d",
     3,
     {"wheel_A", "wheel_B", "wheel_C"},
     {u"Exhibition rim", u"Black sport rim", u"Silver sport rim"},
     u"Change the rims",
     172.0f,
     96.0f,
     64.0f,
     64.0f,
     "return function () GwGameEngine.HalvardSetWheel( %d ) end",
     160.0f,
     440.0f,
     300.0f,
     "wheels"},
    {"Ambiant%d",
     2,
     {"classic", "sport"},
     {u"Classic", u"Sport"},
     u"Change the ambiance",
     275.0f,
     124.0f,
     64.0f,
     64.0f,
     "return function () GwGameEngine.HalvardSetAmbiant( %d ) end",
     240.0f,
     500.0f,
     370.0f,
     "ambiant"},
};

constexpr float s_fHitBoxY = -60.0f;   // above the bottom edge
// In a view 720 pixels high the band runs from y = 590 to y = 670.
constexpr float s_fBandTop = 130.0f;   // the rows' band: this far above the bottom edge
constexpr float s_fBandBottom = 50.0f; // down to this far
constexpr float s_fStripY = -50.0f;

int ReportMissing(const std::string& sName)
{
    std::fprintf(stderr, "showroom: the configuration strip has no \"%s\"\n", sName.c_str());
    return s_iMissing;
}

} // namespace

HvConfigPanel::RowIndex HvConfigPanel::ToIndex(int iRow)
{
    // The tab numbers the rows in the reverse order of the table: 3 gives index 0, 2 gives 1 and 1
    // gives 2.
    switch (iRow)
    {
    case s_iColourRow:
        return E_COLOURS;
    case s_iWheelRow:
        return E_WHEELS;
    case s_iAmbianceRow:
        return E_AMBIANCES;
    default:
        return E_ROW_COUNT;
    }
}

int HvConfigPanel::Init(Graphics::FlashRenderer* pRenderer, Graphics::HudNode* pRoot)
{
    if (pRenderer == nullptr)
    {
        return s_iMissing;
    }
    m_pRenderer.Reset(pRenderer);
    pRenderer->SetPlayStateAnim(false);
    for (int iRow = 0; iRow < E_ROW_COUNT; ++iRow)
    {
        const RowDesc& oDesc = s_aRowDescs[iRow];
        Row& oRow = m_aRows[iRow];
        for (int i = 0; i < oDesc.m_iCount; ++i)
        {
            char szName[16];
            // Symbols count from 1 but focus calls from 0, so "Color1" reports HalvardSetColor( 0
            // ). The longest name, "Ambiant2", needs 9 of the 16 bytes.
            std::snprintf(szName, sizeof(szName), oDesc.m_szSymbol, i + 1);
            oRow.m_apEntries[i].Reset(
                Graphics::HudNodeCast<Graphics::FlashRenderer>(pRenderer->GetSymbol(szName)));
            if (!oRow.m_apEntries[i])
            {
                return ReportMissing(szName);
            }
            oRow.m_apEntries[i]->SetPlayStateAnim(false);
            oRow.m_apEntries[i]->SetPickable(false);
            Graphics::FlashRenderer* pIcon =
                Graphics::HudNodeCast<Graphics::FlashRenderer>(oRow.m_apEntries[i]->GetSymbol("Icon"));
            if (pIcon == nullptr)
            {
                return ReportMissing(std::string(szName) + "/Icon");
            }
            pIcon->PlayThenPause(oDesc.m_aszIcons[i], "");
            pIcon->SetPlayStateAnim(false);
            pIcon->SetPickable(false);
            if (const int iResult = HvHudFactory::CreateHitBox(
                    "CONFIG_HIT",
                    Math::Vector2(oDesc.m_fFirstX + oDesc.m_fStepX * static_cast<float>(i), s_fHitBoxY),
                    Math::Vector2(oDesc.m_fWidth, oDesc.m_fHeight),
                    HvFocusBinding::Format(oDesc.m_szFocus, i), pRoot, oRow.m_apHitBoxes[i]))
            {
                return iResult;
            }
        }
    }
    // The label is looked up last: if a first Init fails on a row, it is still null, and Select
    // and OpenRow leave it out.
    m_pLabel.Reset(Graphics::HudNodeCast<Graphics::HudTextLabel>(pRenderer->GetSymbol("TXT_Infos")));
    return m_pLabel ? 0 : ReportMissing("TXT_Infos");
}

void HvConfigPanel::OpenRow(int iRow)
{
    for (int i = 0; i < E_ROW_COUNT; ++i)
    {
        // The row's count means "none". This runs before the label is set below, because clearing
        // a lit entry writes that row's title into the shared label.
        Select(static_cast<RowIndex>(i), s_aRowDescs[i].m_iCount);
    }
    const RowIndex eOpen = ToIndex(iRow);
    for (int iIndex = 0; iIndex < E_ROW_COUNT; ++iIndex)
    {
        for (const Core::StrongPtr<Graphics::HudNode>& pHitBox : m_aRows[iIndex].m_apHitBoxes)
        {
            // The wheel and ambiance rows fill only 3 and 2 of their six slots; the rest stay
            // null.
            if (pHitBox)
            {
                pHitBox->SetVisible(iIndex == eOpen);
            }
        }
    }
    const RowDesc* pOpen = eOpen != E_ROW_COUNT ? &s_aRowDescs[eOpen] : nullptr;
    if (m_pLabel)
    {
        m_pLabel->SetText(pOpen != nullptr ? pOpen->m_szTitle : s_szNoRow);
    }
    if (m_pRenderer)
    {
        m_pRenderer->SetPosition(Math::Vector2(pOpen != nullptr ? pOpen->m_fStripX : 360.0f, s_fStripY));
        m_pRenderer->PlayThenPause(pOpen != nullptr ? pOpen->m_szClip : "idle", "");
    }
}

void HvConfigPanel::Select(RowIndex eRow, int iEntry)
{
    const RowDesc& oDesc = s_aRowDescs[eRow];
    Row& oRow = m_aRows[eRow];
    // For colours, -1 and 6 both become 6, "none". m_iHovered starts there too, so clearing an
    // untouched row plays nothing and leaves the label alone.
    const int iNew = iEntry >= 0 && iEntry < oDesc.m_iCount ? iEntry : oDesc.m_iCount;
    if (iNew == oRow.m_iHovered)
    {
        return;
    }
    // The range test must come first: "none" in the colour row is 6, one past its last slot.
    if (oRow.m_iHovered < oDesc.m_iCount && oRow.m_apEntries[oRow.m_iHovered])
    {
        oRow.m_apEntries[oRow.m_iHovered]->PlayThenPause("idle_start", "idle_end");
    }
    if (iNew < oDesc.m_iCount && oRow.m_apEntries[iNew])
    {
        oRow.m_apEntries[iNew]->PlayThenPause("over_start", "over_end");
    }
    if (m_pLabel)
    {
        m_pLabel->SetText(iNew < oDesc.m_iCount ? oDesc.m_aszNames[iNew] : oDesc.m_szTitle);
    }
    oRow.m_iHovered = iNew;
}

void HvConfigPanel::UpdateHover(int iRow, float fX, float fY, float fHeight)
{
    const RowIndex eRow = ToIndex(iRow);
    if (eRow == E_ROW_COUNT)
    {
        return;
    }
    const RowDesc& oDesc = s_aRowDescs[eRow];
    // The edges count as inside. The band also spans the gaps between hit boxes (colours are 40
    // wide at steps of 64), so crossing a gap does not clear the highlight here.
    if (fX < oDesc.m_fBandLeft || fX > oDesc.m_fBandRight || fY < fHeight - s_fBandTop ||
        fY > fHeight - s_fBandBottom)
    {
        Select(eRow, oDesc.m_iCount);
    }
}

void HvConfigPanel::Release()
{
    for (Row& oRow : m_aRows)
    {
        for (Core::StrongPtr<Graphics::HudNode>& pHitBox : oRow.m_apHitBoxes)
        {
            if (pHitBox)
            {
                // The pointers are kept, so GetHitBox still returns the unlinked nodes.
                pHitBox->Unlink();
            }
        }
    }
}

Corvane::Graphics::HudNode* HvConfigPanel::GetHitBox(int iRow, int iEntry) const
{
    const RowIndex eRow = ToIndex(iRow);
    return eRow != E_ROW_COUNT && iEntry >= 0 && iEntry < s_aRowDescs[eRow].m_iCount
               ? m_aRows[eRow].m_apHitBoxes[iEntry].Get()
               : nullptr;
}

Corvane::Graphics::FlashRenderer* HvConfigPanel::GetEntry(int iRow, int iEntry) const
{
    const RowIndex eRow = ToIndex(iRow);
    return eRow != E_ROW_COUNT && iEntry >= 0 && iEntry < s_aRowDescs[eRow].m_iCount
               ? m_aRows[eRow].m_apEntries[iEntry].Get()
               : nullptr;
}
