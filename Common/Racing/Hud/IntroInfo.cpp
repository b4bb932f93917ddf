/*
 * Builds the movie that introduces a race and fills it from the race chosen in the session. Create
 * loads the movie and looks up its parts once; Show later writes the two names, starts the clip
 * for the kind of race and plays the opening clips. Show tests the pointers it uses, so after a
 * Create that stopped half way it fills only the parts that were found.
 */
#include "Common/Racing/Hud/IntroInfo.h"

#include "Common/Racing/Hud/HudNodes.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/ResultCode.h"

#include <initializer_list>
#include <iterator>

using namespace Corvane;

namespace
{

constexpr int s_iChampionship = 2;

// The clip of the kind of race on "Mode"; null for none.
const char* GetModeClip(const RcRaceManager& oSession)
{
    static const char* const s_aszByRaceType[] = {"race", "timeAttack", "sprint", "elimination"};
    static const char* const s_aszByRaceMode[] = {"race",       "race",        "timeAttack",
                                                  "teamRacing", "elimination", "lastTruckRuning"};
    const int iMode = oSession.GetRaceMode();
    // The race mode is tested before the session type, so a mode outside its table, such as the
    // tutorial's 6, gives no clip even in a championship.
    if (iMode < 0 || iMode >= static_cast<int>(std::size(s_aszByRaceMode)))
    {
        return nullptr;
    }
    if (oSession.GetSessionType() != s_iChampionship)
    {
        return s_aszByRaceMode[iMode];
    }
    // The two tables are numbered differently: championship type 1 is "timeAttack", while race
    // mode 1 is "race" and race mode 2 is "timeAttack".
    const int iType = oSession.GetChampionshipRaceType();
    return iType >= 0 && iType < static_cast<int>(std::size(s_aszByRaceType)) ? s_aszByRaceType[iType]
                                                                              : nullptr;
}

} // namespace

int IntroInfo::Create(const char* szPath, Graphics::HudNode* pParent)
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_iPivot = 0;
    oDesc.m_iParentPivot = 0;
    if (const int iResult = HudNodes::CreateMovieUnder(szPath, oDesc, pParent, m_pRenderer))
    {
        return iResult;
    }
    m_pCircuit = HudNodes::FindMovie(m_pRenderer.Get(), "Circuit");
    // Each search runs only if the one before it succeeded, so the single test of m_pTrack below
    // covers all three symbols.
    m_pMode = m_pCircuit ? HudNodes::FindMovie(m_pRenderer.Get(), "Mode") : nullptr;
    m_pTrack = m_pMode ? HudNodes::FindMovie(m_pRenderer.Get(), "Track") : nullptr;
    if (m_pTrack == nullptr || BindLabelPair(m_pCircuit, "TXT_Circuit", m_xCircuitName) != CV_OK ||
        BindLabelPair(m_pTrack, "TXT_Track", m_xTrackName) != CV_OK)
    {
        return CV_E_FAILED;
    }
    m_xCircuitName.SetDisplayMode(0);
    m_xTrackName.SetDisplayMode(0);
    return CV_OK;
}

void IntroInfo::Show(const RcRaceManager* pSession) const
{
    int iNameText = -1;
    std::uint32_t uTrack = 0;
    if (pSession == nullptr || !pSession->GetSelectedRaceTexts(iNameText, uTrack) || !m_pRenderer)
    {
        return;
    }
    const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    m_xCircuitName.SetText(oTexts.GetString16(iNameText));
    m_xTrackName.SetText(oTexts.GetString16(HudNodes::GetTrackTextId(uTrack)));
    const char* szClip = GetModeClip(*pSession);
    if (szClip != nullptr && m_pMode != nullptr)
    {
        m_pMode->AutoPlay(szClip);
    }
    m_pRenderer->SetVisible(true);
    // m_pMode is not in this list, because its own clip was started just above.
    for (Graphics::FlashRenderer* pRenderer : {m_pCircuit, m_pTrack, m_pRenderer.Get()})
    {
        if (pRenderer != nullptr)
        {
            pRenderer->PlayThenPause("idle_start", "idle_end");
        }
    }
}
