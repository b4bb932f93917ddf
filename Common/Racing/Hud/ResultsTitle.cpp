/*
 * Finds the four labels of a title symbol once, and later writes the texts into them and plays the
 * title's clip. Bind takes the symbol before it looks for the labels, so a failed Bind can leave
 * the symbol held with some labels null. Show therefore tests each label on its own, and needs
 * only the symbol and a selected race to run.
 */
#include "Common/Racing/Hud/ResultsTitle.h"

#include "Common/Racing/Hud/HudNodes.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/HudTextLabel.h"

#include <utility>

using namespace Corvane;

int ResultsTitle::Bind(Graphics::FlashRenderer* pSymbol)
{
    if (pSymbol == nullptr)
    {
        return CV_E_FAILED;
    }
    m_pSymbol.Reset(pSymbol);
    const std::pair<const char*, Graphics::HudTextLabel**> aLabels[] = {{"TXT_Title", &m_pTitle},
                                                                        {"TXT_Title_S", &m_pTitleShadow},
                                                                        {"TXT_Race", &m_pRace},
                                                                        {"TXT_Track", &m_pTrack}};
    for (const auto& [szName, ppLabel] : aLabels)
    {
        // The result is stored before it is tested: the member of a missing label becomes null,
        // while the labels after it in the table keep their former values.
        if ((*ppLabel = HudNodes::FindLabel(pSymbol, szName)) == nullptr)
        {
            return CV_E_FAILED;
        }
    }
    return CV_OK;
}

void ResultsTitle::Show(const RcRaceManager* pSession) const
{
    int iNameText = -1;
    std::uint32_t uTrack = 0;
    // The null test must come first, since the call after it goes through the session; that call
    // also fills the two values from which the texts below are chosen.
    if (pSession == nullptr || !pSession->GetSelectedRaceTexts(iNameText, uTrack) || !m_pSymbol)
    {
        return;
    }
    const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    const std::pair<Graphics::HudTextLabel*, const std::u16string&> aTexts[] = {
        {m_pRace, oTexts.GetString16(iNameText)},
        {m_pTrack, oTexts.GetString16(HudNodes::GetTrackTextId(uTrack))},
        {m_pTitle, HudNodes::GetText("INFO_ENDRACE_RESULTS")},
        {m_pTitleShadow, HudNodes::GetText("INFO_ENDRACE_RESULTS")}};
    for (const auto& [pLabel, sText] : aTexts)
    {
        if (pLabel != nullptr)
        {
            pLabel->SetText(sText);
            pLabel->SetDisplayMode(0);
        }
    }
    if (m_pRace != nullptr)
    {
        m_pRace->SetMultiline(false);
    }
    // Played last, so that the clip starts with the new texts already in place.
    m_pSymbol->PlayThenPause("idle_start", "idle_end");
}
