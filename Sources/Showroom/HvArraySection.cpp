/*
 * Binds one section to the symbols of its movie and plays it between two frame labels. Init runs
 * InitMovie, fills the line labels through InitLabel, then calls FinishInit; the order matters
 * because the symbols are looked up in the renderer that InitMovie creates. The first non-zero
 * result ends the build and goes back to the caller. SetOpen and Show leave the movie alone while
 * there is no renderer.
 */
#include "Sources/Showroom/HvArraySection.h"

#include "Sources/Showroom/HvHudFactory.h"

#include <cstdio>

using namespace Corvane;

namespace
{

constexpr int s_iMissing = 0x10000;
constexpr char s_szMovie[] = "DATA:/GUI_HALVARD/SHOWROOM/INFORMATIONARRAY.FLS";
constexpr int s_iFirstSectionLines = 4; // the sheet's first section: placed from the root's centre
constexpr float s_fFirstSectionY = -302.5f;

int ReportMissing(const std::string& sName)
{
    std::fprintf(stderr, "showroom: %s has no \"%s\"\n", s_szMovie, sName.c_str());
    return s_iMissing;
}

} // namespace

int HvArraySection::Init(Graphics::HudNode* pParent, int iLineCount, const char16_t* szHeading,
                         const char16_t* const* aszTitles, const char16_t* const* aszValues,
                         const char* szEndLabel, const char* szStartLabel)
{
    m_iLineCount = iLineCount;
    // The line count alone picks the placement: 4 lines give the first section's offset of -302.5,
    // 7 lines an offset of 0 under the parent. Another section with exactly 4 lines would be
    // placed like the first.
    if (const int iResult = InitMovie(pParent, iLineCount == s_iFirstSectionLines, s_fFirstSectionY,
                                      szHeading, szEndLabel, szStartLabel))
    {
        return iResult;
    }
    // Symbols count from 1, the arrays from 0: j = 1 fills TXT_Line1_Title from aszTitles[0].
    // Lines past s_iMaxLines are dropped without an error, which keeps the pair arrays in range.
    for (int j = 1; j <= iLineCount && j <= s_iMaxLines; ++j)
    {
        const std::string sLine = "TXT_Line" + std::to_string(j);
        for (int k = 0; k < 2; ++k)
        {
            const std::string sTwin = k == 0 ? "" : "_S";
            if (const int iResult =
                    InitLabel(sLine + "_Title" + sTwin, aszTitles[j - 1], m_aTitlePairs[j - 1][k]))
            {
                return iResult;
            }
        }
        for (int k = 0; k < 2; ++k)
        {
            const std::string sTwin = k == 0 ? "" : "_S";
            if (const int iResult =
                    InitLabel(sLine + "_Content" + sTwin, aszValues[j - 1], m_aValuePairs[j - 1][k]))
            {
                return iResult;
            }
        }
    }
    FinishInit();
    return 0;
}

int HvArraySection::InitMovie(Graphics::HudNode* pParent, bool bFirst, float fFirstY,
                              const char16_t* szHeading, const char* szEndLabel, const char* szStartLabel)
{
    if (pParent == nullptr)
    {
        return s_iMissing;
    }
    m_sEndLabel = szEndLabel;
    m_sStartLabel = szStartLabel;
    Graphics::HudNodeDesc oDesc =
        HvHudFactory::Describe("FLASH", 1, 0, bFirst ? 4 : 0, Math::Vector2(0.0f, bFirst ? fFirstY : 0.0f));
    if (const int iResult = HvHudFactory::CreateStillMovie(oDesc, s_szMovie, pParent, m_pRenderer))
    {
        return iResult;
    }
    if (const int iResult = InitLabel("TXT_Title", szHeading, m_pTitleLabel))
    {
        return iResult;
    }
    m_pSelection.Reset(Graphics::HudNodeCast<Graphics::FlashRenderer>(m_pRenderer->GetSymbol("Selection")));
    if (!m_pSelection)
    {
        return ReportMissing("Selection");
    }
    m_pSelection->SetPlayStateAnim(false);
    return 0;
}

void HvArraySection::FinishInit()
{
    // The renderer and the heading are used untested, so this must run only after InitMovie has
    // returned 0.
    m_pRenderer->PlayThenPause(m_sStartLabel, "");
    m_pRenderer->SetVisible(false);
    m_pTitleLabel->SetPickable(false);
}

int HvArraySection::InitLabel(const std::string& sName, const char16_t* szText,
                              Core::StrongPtr<Graphics::HudTextLabel>& pOut) const
{
    pOut.Reset(Graphics::HudNodeCast<Graphics::HudTextLabel>(m_pRenderer->GetSymbol(sName)));
    if (!pOut)
    {
        return ReportMissing(sName);
    }
    pOut->SetText(szText);
    pOut->SetPickable(false);
    return 0;
}

void HvArraySection::SetOpen(bool bOpen)
{
    // Without this test a repeated call would replay the movement from its other end.
    if (bOpen == m_bOpen)
    {
        return;
    }
    if (m_pRenderer)
    {
        m_pRenderer->PlayThenPause(bOpen ? m_sStartLabel : m_sEndLabel, bOpen ? m_sEndLabel : m_sStartLabel);
    }
    // The flag changes even without a renderer, so IsOpen reports the last request.
    m_bOpen = bOpen;
}

void HvArraySection::Show(bool bShow)
{
    if (m_pRenderer)
    {
        m_pRenderer->PlayThenPause(m_sStartLabel, "");
        m_pRenderer->SetVisible(bShow);
    }
}
