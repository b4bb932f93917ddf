#include "Common/Racing/Hud/HudPlayerPanel.h"

#include "Common/Racing/Hud/HudNodes.h"
#include "Common/Racing/Hud/RcHUD.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/WSprintf.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/FontManager.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiMenu.h"
#include "Corvane/Qel/QelScriptEventManager.h"

#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

using namespace Corvane;

namespace
{

constexpr const char* s_szCountdownMovie = "DATA:/GUI/FLASH/INGAME/COUNT.FLS";
constexpr const char* s_szHudMovie = "DATA:/GUI/FLASH/HUD/HUD.FLS";
constexpr const char* s_szPlaceMovie = "DATA:/GUI/FLASH/INGAME/RESULTS_PLACE.FLS";
constexpr const char* s_szBackgroundMovie = "DATA:/GUI/FLASH/INGAME/BACKGROUND.FLS";
constexpr const char* s_szLapTableMovie = "DATA:/GUI/FLASH/INGAME/RESULTS_LAP.FLS";
constexpr const char* s_szResultsArrayMovie = "DATA:/GUI/FLASH/INGAME/RESULTS_ARRAY.FLS";
constexpr const char* s_szPromptMovie = "DATA:/GUI/FLASH/INGAME/BOUTONS.FLS";
constexpr const char* s_szIntroMovie = "DATA:/GUI/FLASH/INGAME/INTRO_INFOS.FLS";
constexpr const char* s_szWaitMovie = "DATA:/GUI/FLASH/INGAME/INTRO_WAIT.FLS";
constexpr const char* s_aszFonts[] = {"DATA:/FONTS/WW_Digital.fnt", "DATA:/FONTS/AeroMatics.fnt",
                                      "DATA:/FONTS/AeroMatics_Bolt.fnt", "DATA:/FONTS/PILSEN_PLAKAT.FNT"};
constexpr const char16_t* s_szNoTime = u"0'00''00";
constexpr float s_fPromptX = 250.0f; // px: the Validate prompt right of the middle, the secondary left
constexpr float s_fPromptY = -45.0f; // px
constexpr float s_fResultsPlaySpeed = 0.7f;
constexpr int s_iRootDepth = 2;
constexpr int s_iIntroPromptDepth = -5;
constexpr int s_iTenthPosition = 8; // positions above it play "ten" at a reset
constexpr int s_iQuickRace = 1;
constexpr int s_iTimeAttack = 2;
constexpr int s_iLastTruckRunning = 5;

bool HasTwoViews()
{
    return g_pRcRaceManager != nullptr && g_pRcRaceManager->GetLocalPlayerCount() != 1;
}

// The description of the HUD movie "FLASH": the whole view for one player, twice as wide around the middle
// of the view for each half of a split screen.
Graphics::HudNodeDesc HudMovieDesc()
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("FLASH");
    const bool bSplit = HasTwoViews();
    oDesc.m_iPivot = bSplit ? 5 : 0;
    oDesc.m_iParentPivot = bSplit ? 5 : 0;
    oDesc.m_vSize = bSplit ? Math::Vector2(4.0f, 2.0f) : Math::V_VECTOR2_2;
    return oDesc;
}

HudPlayerPanel::Node MakeNode(const Graphics::HudNodeDesc& oDesc)
{
    Core::StrongPtr<Graphics::HudNode> pNode(new Graphics::HudNode());
    pNode->Create(oDesc);
    return pNode;
}

template <class T> void Unlink(const Core::StrongPtr<T>& pNode)
{
    if (pNode)
    {
        pNode->Unlink();
    }
}

void SetVisible(Graphics::HudNode* pNode, bool bVisible)
{
    if (pNode != nullptr)
    {
        pNode->SetVisible(bVisible);
    }
}

void SetText(Graphics::HudTextLabel* pLabel, const std::u16string& sText)
{
    if (pLabel != nullptr)
    {
        pLabel->SetText(sText);
    }
}

void PlayThenPause(Graphics::FlashRenderer* pRenderer, const char* szFrom, const char* szTo = "")
{
    if (pRenderer != nullptr)
    {
        pRenderer->PlayThenPause(szFrom, szTo);
    }
}

void Stop(Graphics::FlashRenderer* pRenderer)
{
    if (pRenderer != nullptr)
    {
        pRenderer->Stop();
    }
}

int Required(const void* pFound)
{
    return pFound != nullptr ? CV_OK : CV_E_FAILED;
}

// The best time as the record label shows it: minutes (two places, space-padded), seconds, hundredths.
std::u16string FormatBestTime(int iTime)
{
    return WSprintf(u"%2d'%02d''%02d", {iTime / 60000, iTime / 1000 % 60, iTime / 10 % 100});
}

} // namespace

// ---- building

int HudPlayerPanel::Create(Graphics::HudNode* pParent)
{
    if (m_uPlayerIndex > 1 || m_pOwner == nullptr || pParent == nullptr)
    {
        return CV_E_FAILED;
    }
    const auto Stopped = [this](const char* szStep, int iResult)
    {
        std::fprintf(stderr, "hud: player %d's panel stopped at %s (0x%X); what was built stays\n",
                     m_uPlayerIndex, szStep, static_cast<unsigned>(iResult));
        return iResult;
    };
    CreateRoots(pParent);
    // The fonts the HUD's labels draw with stay loaded while the panel is built.
    std::vector<Core::StrongPtr<Graphics::Font>> vFonts(std::size(s_aszFonts));
    for (std::size_t i = 0; i < vFonts.size(); ++i)
    {
        if (const int iResult = Graphics::GetFontManager()->Load(s_aszFonts[i], vFonts[i]))
        {
            return Stopped(s_aszFonts[i], iResult);
        }
    }
    const std::pair<const char*, int (HudPlayerPanel::*)()> aSteps[] = {
        {"the countdown", &HudPlayerPanel::CreateCountdown},
        {"the HUD movie", &HudPlayerPanel::CreateHudMovie},
        {"the HUD movie's widgets", &HudPlayerPanel::BindHudSymbols},
        {"the team position", &HudPlayerPanel::CreateTeamPosition},
        {"the race clock and the dashboard", &HudPlayerPanel::BindDashboard},
        {"the results", &HudPlayerPanel::CreateResults},
        {"the prompts", &HudPlayerPanel::CreatePrompts},
        {"the intro screens", &HudPlayerPanel::CreateIntroScreens},
    };
    for (const auto& [szStep, pfnStep] : aSteps)
    {
        if (const int iResult = (this->*pfnStep)())
        {
            return Stopped(szStep, iResult);
        }
    }
    return CV_OK;
}

void HudPlayerPanel::CreateRoots(Graphics::HudNode* pParent)
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_vSize = Math::V_VECTOR2_2;
    oDesc.m_iPivot = 0;
    oDesc.m_iParentPivot = 0;
    oDesc.m_iDepth = s_iRootDepth;
    oDesc.m_oName = Core::StringId("RC_ROOT_DUMMY");
    m_pRoot = MakeNode(oDesc);
    pParent->AddNode(m_pRoot);
    oDesc.m_oName = Core::StringId("RACE_DUMMY");
    m_pRaceRoot = MakeNode(oDesc);
    m_pRoot->AddNode(m_pRaceRoot);
    oDesc.m_oName = Core::StringId("RESULT_DUMMY");
    m_pResultRoot = MakeNode(oDesc);
    m_pRoot->AddNode(m_pResultRoot);
}

int HudPlayerPanel::CreateCountdown()
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("CountFlash");
    oDesc.m_iPivot = 0;
    oDesc.m_iParentPivot = 0;
    oDesc.m_vSize = Math::V_VECTOR2_2;
    if (const int iResult =
            HudNodes::CreateMovieUnder(s_szCountdownMovie, oDesc, m_pRoot.Get(), m_pCountdownFlash))
    {
        return iResult;
    }
    if (HasTwoViews())
    {
        m_pCountdownFlash->SetScale(Math::Vector2(1.0f, 0.5f));
    }
    return CV_OK;
}

int HudPlayerPanel::CreateHudMovie()
{
    return HudNodes::CreateMovieUnder(s_szHudMovie, HudMovieDesc(), m_pRaceRoot.Get(), m_pHudFlash);
}

// The widgets of the HUD movie, each required, with the labels of the wrong-way warning, the two message
// boxes, the lap counter and the position.
int HudPlayerPanel::BindHudSymbols()
{
    Graphics::FlashRenderer* pFlash = m_pHudFlash.Get();
    const std::pair<const char*, Graphics::FlashRenderer**> aWidgets[] = {{"Lap", &m_pLapSymbol},
                                                                          {"Position", &m_pPositionSymbol},
                                                                          {"Timer", &m_pTimerSymbol},
                                                                          {"Dashboard", &m_pDashboardSymbol},
                                                                          {"Reverse", &m_pReverseSymbol}};
    for (const auto& [szName, ppWidget] : aWidgets)
    {
        if ((*ppWidget = HudNodes::FindMovie(pFlash, szName)) == nullptr)
        {
            return CV_E_FAILED;
        }
    }
    if (const int iResult = BindLabelPair(m_pReverseSymbol, "TXT_Reverse", m_xReverseLabels))
    {
        return iResult;
    }
    m_pReverseSymbol->SetVisible(false);
    m_pEventsSymbol = HudNodes::FindMovie(pFlash, "Events");
    if ((m_pEventsBackground = HudNodes::FindMovie(m_pEventsSymbol, "Background")) == nullptr ||
        BindLabelPair(m_pEventsSymbol, "TXT_Announcement", m_xAnnouncementLabels) != CV_OK)
    {
        return CV_E_FAILED;
    }
    m_pRewardsSymbol = HudNodes::FindMovie(pFlash, "Rewards");
    if ((m_pRewardsPicto = HudNodes::FindMovie(m_pRewardsSymbol, "Picto")) == nullptr)
    {
        return CV_E_FAILED;
    }
    m_pRewardsSymbol->SetVisible(false);
    if (const int iResult = BindLabelPair(m_pRewardsSymbol, "TXT_Rewards", m_xRewardsLabels))
    {
        return iResult;
    }
    m_xRewardsLabels.SetTextSetting(0);
    if (BindLabelPair(m_pLapSymbol, "TXT_LapCount", m_xLapCountLabels) != CV_OK ||
        (m_pLapCurrentLabel = HudNodes::FindLabel(m_pLapSymbol, "TXT_LapCurrent")) == nullptr ||
        BindLabelPair(m_pPositionSymbol, "TXT_PosCount", m_xPosCountLabels) != CV_OK ||
        BindLabelPair(m_pPositionSymbol, "TXT_PosTitle", m_xPosTitleLabels) != CV_OK)
    {
        return CV_E_FAILED;
    }
    return Required(m_pPosCurrentLabel = HudNodes::FindLabel(m_pPositionSymbol, "TXT_PosCurrent"));
}

// "Team pos": a second "Position" widget inside the first, for the rank of the player's team.
int HudPlayerPanel::CreateTeamPosition()
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("Team pos");
    oDesc.m_pFlashResource = m_pPositionSymbol->GetResource();
    oDesc.m_iPivot = 8;
    oDesc.m_iParentPivot = 4;
    if (const int iResult = HudNodes::CreateRenderer(oDesc, m_pTeamPosFlash))
    {
        return iResult;
    }
    m_pPositionSymbol->AddNode(m_pTeamPosFlash);
    if (BindLabelPair(m_pTeamPosFlash.Get(), "TXT_PosCount", m_xTeamPosCountLabels) != CV_OK ||
        BindLabelPair(m_pTeamPosFlash.Get(), "TXT_PosTitle", m_xTeamPosTitleLabels) != CV_OK)
    {
        return CV_E_FAILED;
    }
    m_xTeamPosTitleLabels.SetText(HudNodes::GetText("INGAME_INFO_TEAM"));
    if ((m_pTeamPosCurrentLabel = HudNodes::FindLabel(m_pTeamPosFlash.Get(), "TXT_PosCurrent")) == nullptr)
    {
        return CV_E_FAILED;
    }
    m_xTeamPosCountLabels.SetTextSetting(0);
    m_pTeamPosCurrentLabel->SetTextSetting(1);
    return CV_OK;
}

int HudPlayerPanel::BindDashboard()
{
    if (BindLabelPair(m_pTimerSymbol, "TXT_Record", m_xRecordLabels) != CV_OK ||
        BindLabelPair(m_pTimerSymbol, "TXT_Time", m_xTimeLabels) != CV_OK)
    {
        return CV_E_FAILED;
    }
    m_pConditionGraduations = HudNodes::FindMovie(m_pDashboardSymbol, "Condition_Graduations");
    m_pNitroGraduations = HudNodes::FindMovie(m_pDashboardSymbol, "Nitro_Graduations");
    m_pNitroFx = HudNodes::FindMovie(m_pNitroGraduations, "FX");
    if (m_pConditionGraduations == nullptr || m_pNitroFx == nullptr ||
        (m_pSpeedLabel = HudNodes::FindLabel(m_pDashboardSymbol, "TXT_Speed")) == nullptr)
    {
        return CV_E_FAILED;
    }
    return BindLabelPair(m_pDashboardSymbol, "TXT_SpeedUnit", m_xSpeedUnitLabels);
}

// The place display, then the results background, the lap table and the results array, hidden, from the
// HUD movie's description: the whole view for one player; for two, each background takes its half (pivots
// 1 for the first player, 2 for the second) and the tables stand at (1, 0).
int HudPlayerPanel::CreateResults()
{
    if (const int iResult = m_xPlaceDisplay.Create(s_szPlaceMovie, m_pResultRoot.Get()))
    {
        return iResult;
    }
    Graphics::HudNodeDesc oBackground = HudMovieDesc();
    Graphics::HudNodeDesc oLapTable = oBackground;
    Graphics::HudNodeDesc oArray = oBackground;
    for (const auto& [szMovie, pDesc] :
         {std::pair{s_szBackgroundMovie, &oBackground}, std::pair{s_szLapTableMovie, &oLapTable},
          std::pair{s_szResultsArrayMovie, &oArray}})
    {
        if (const int iResult = HudNodes::LoadMovie(szMovie, *pDesc))
        {
            return iResult;
        }
    }
    const bool bSplit = HasTwoViews();
    oBackground.m_bVisible = false;
    oBackground.m_iDepth = 1;
    oBackground.m_iPivot = bSplit ? m_uPlayerIndex + 1 : 0;
    oBackground.m_iParentPivot = oBackground.m_iPivot;
    if (const int iResult = HudNodes::CreateRenderer(oBackground, m_pResultsBackground))
    {
        return iResult;
    }
    m_pResultRoot->AddNode(m_pResultsBackground);
    oLapTable.m_vPosition = bSplit ? Math::Vector2(1.0f, 0.0f) : Math::Vector2();
    oArray.m_vPosition = oLapTable.m_vPosition;
    if (const int iResult = CreateLapTable(oLapTable))
    {
        return iResult;
    }
    return CreateResultsArray(oArray);
}

int HudPlayerPanel::CreateLapTable(Graphics::HudNodeDesc oDesc)
{
    oDesc.m_bVisible = false;
    oDesc.m_iPivot = 0;
    oDesc.m_iParentPivot = 0;
    if (const int iResult = HudNodes::CreateRenderer(oDesc, m_pResultsLap))
    {
        return iResult;
    }
    m_pResultRoot->AddNode(m_pResultsLap);
    if ((m_pResultsLapArray = HudNodes::FindMovie(m_pResultsLap.Get(), "Array")) == nullptr)
    {
        return CV_E_FAILED;
    }
    m_pResultsLapArray->SetPlaySpeed(s_fResultsPlaySpeed);
    Graphics::HudTextLabel* pPlayer =
        HudNodes::FindLabel(HudNodes::FindMovie(m_pResultsLap.Get(), "Stamp"), "TXT_Player");
    if (pPlayer == nullptr)
    {
        return CV_E_FAILED;
    }
    const bool bSecondQuickRacer = g_pRcRaceManager != nullptr &&
                                   g_pRcRaceManager->GetSessionType() == s_iQuickRace && m_uPlayerIndex == 1;
    pPlayer->SetText(HudNodes::GetText(bSecondQuickRacer ? "STD_PLAYER_2_SHORT" : "STD_PLAYER_1_SHORT"));
    for (int i = 0; i < s_iLapLines; ++i)
    {
        const std::string sLine = i + 1 < s_iLapLines ? Sprintf("Line%d", {i + 1}) : "Line_Total";
        if (const int iResult = m_axLapLines[i].Bind(HudNodes::FindMovie(m_pResultsLapArray, sLine)))
        {
            return iResult;
        }
    }
    return m_xResultsLapTitle.Bind(HudNodes::FindMovie(m_pResultsLap.Get(), "Title"));
}

int HudPlayerPanel::CreateResultsArray(Graphics::HudNodeDesc oDesc)
{
    oDesc.m_bVisible = false;
    oDesc.m_iPositionSpace = 1;
    oDesc.m_iSizeSpace = 1;
    oDesc.m_iPivot = 0;
    oDesc.m_iParentPivot = 0;
    oDesc.m_vSize = Math::Vector2();
    if (const int iResult = HudNodes::CreateRenderer(oDesc, m_pResultsArray))
    {
        return iResult;
    }
    m_pResultRoot->AddNode(m_pResultsArray);
    m_pResultsArray->SetPlaySpeed(s_fResultsPlaySpeed);
    for (int i = 0; i < s_iResultLines; ++i)
    {
        if (const int iResult = m_axResultLines[i].Bind(m_pResultsArray.Get(), i))
        {
            return iResult;
        }
    }
    return CV_OK;
}

// The Validate prompt right of the middle and the secondary prompt left of it, in pixels, hidden.
int HudPlayerPanel::CreatePrompts()
{
    Graphics::HudNodeDesc oDesc = HudMovieDesc();
    if (const int iResult = HudNodes::LoadMovie(s_szPromptMovie, oDesc))
    {
        return iResult;
    }
    oDesc.m_bVisible = false;
    oDesc.m_iPositionSpace = 1;
    oDesc.m_iSizeSpace = 1;
    oDesc.m_iPivot = 8;
    oDesc.m_iParentPivot = 8;
    for (const auto& [fX, pPrompt, pLabels] :
         {std::tuple{s_fPromptX, &m_pValidatePrompt, &m_xValidatePromptLabels},
          std::tuple{-s_fPromptX, &m_pSecondaryPrompt, &m_xSecondaryPromptLabels}})
    {
        oDesc.m_vPosition = Math::Vector2(fX, s_fPromptY);
        if (const int iResult = HudNodes::CreateRenderer(oDesc, *pPrompt))
        {
            return iResult;
        }
        m_pRoot->AddNode(*pPrompt);
        if (const int iResult = BindLabelPair(pPrompt->Get(), "TXT_Continue", *pLabels))
        {
            return iResult;
        }
        (*pPrompt)->SetVisible(false);
    }
    return CV_OK;
}

// The intro information, the name tags and the online wait screen (hidden) with its lines.
int HudPlayerPanel::CreateIntroScreens()
{
    if (const int iResult = m_xIntroInfo.Create(s_szIntroMovie, m_pRoot.Get()))
    {
        return iResult;
    }
    for (NameTag& oTag : m_axNameTags)
    {
        if (const int iResult = oTag.Create())
        {
            return iResult;
        }
    }
    Graphics::HudNodeDesc oDesc = HudMovieDesc();
    oDesc.m_bVisible = false;
    oDesc.m_iPositionSpace = 1;
    oDesc.m_iSizeSpace = 1;
    oDesc.m_iPivot = 1;
    oDesc.m_iParentPivot = 1;
    oDesc.m_vPosition = Math::Vector2(-s_fPromptX, s_fPromptY);
    if (const int iResult = HudNodes::CreateMovieUnder(s_szWaitMovie, oDesc, m_pRoot.Get(), m_pIntroWait))
    {
        return iResult;
    }
    for (int i = 0; i < s_iWaitLines; ++i)
    {
        if (const int iResult = m_axWaitLines[i].Bind(i, m_pIntroWait.Get()))
        {
            return iResult;
        }
    }
    m_pIntroWait->SetVisible(false);
    return CV_OK;
}

// ---- a new race

void HudPlayerPanel::Reset()
{
    Start(m_pRaceStats);
    m_iLastRaceState = E_RACE_STATE_INTRO;
    EnterRaceState(E_RACE_STATE_INTRO);
    if (m_iResultsTimedEvent != 0)
    {
        QelScriptEventManager::GetInstance().RemoveTimedEvent(m_iResultsTimedEvent);
        m_iResultsTimedEvent = 0;
    }
    PlayThenPause(m_pCountdownFlash.Get(), "idle_start");
    const char* szLayout = !HasTwoViews() ? "idle" : m_uPlayerIndex == 0 ? "split_left" : "split_right";
    PlayThenPause(m_pHudFlash.Get(), szLayout);
    if (m_pRaceStats != nullptr)
    {
        ResetRacingDisplays();
    }
    m_xSpeedUnitLabels.SetText(HudNodes::GetText("INGAME_INFO_SPEED_FR"));
    PlayThenPause(m_pDashboardSymbol, "idle_start", "idle_end");
    ResetMessages();
}

// The lap counter, the position and the race clock at the start values of the player's race: the "Position"
// widget plays "ten" from the ninth start position on; a player with a best time on the race sees the
// record clip, and a time attack shows that time.
void HudPlayerPanel::ResetRacingDisplays()
{
    m_iBestTime = 0;
    m_iCheckpoint = m_pRaceStats->m_iCurrentCheckpoint;
    m_iPosition = m_pRaceStats->m_iRank + 1;
    m_iLap = m_pRaceStats->m_iLapsCounted;
    m_fLastNitroLevel = 0.0f;
    m_bRaceEndHandled = false;
    PlayThenPause(m_pPositionSymbol, m_iPosition > s_iTenthPosition ? "ten" : "idle");
    PlayThenPause(m_pLapSymbol, "idle");
    PlayThenPause(m_pTimerSymbol, "idle_start", "idle_end");
    SetText(m_pLapCurrentLabel, WSprintf(u"%d", {m_iLap}));
    m_xLapCountLabels.SetText(WSprintf(u"/%d", {m_pRaceStats->m_iLapTarget}));
    SetText(m_pPosCurrentLabel, WSprintf(u"%d", {m_iPosition}));
    const RcRace* pRace = m_pOwner ? m_pOwner->m_pRace : nullptr;
    m_xPosCountLabels.SetText(WSprintf(u"/%d", {pRace ? pRace->GetRacerCount() : 0u}));
    m_xTimeLabels.SetText(s_szNoTime);
    m_xRecordLabels.SetText(s_szNoTime);
    const RcRaceManager* pSession = g_pRcRaceManager;
    if (pSession == nullptr)
    {
        return;
    }
    const auto iBestTime = static_cast<int>(pSession->GetPlayerBestTime(m_uPlayerIndex));
    if (iBestTime != 0)
    {
        PlayThenPause(m_pTimerSymbol, "firstRecord_start", "firstRecord_end");
    }
    int iNameText = -1;
    std::uint32_t uTrack = 0;
    if (pSession->GetRaceMode() == s_iTimeAttack && pSession->GetSelectedRaceTexts(iNameText, uTrack))
    {
        m_iBestTime = iBestTime;
        if (m_iBestTime != 0)
        {
            m_xRecordLabels.SetText(FormatBestTime(m_iBestTime));
            PlayThenPause(m_pTimerSymbol, "firstRecord_start", "firstRecord_end");
        }
    }
    if (pSession->GetRaceMode() == s_iLastTruckRunning)
    {
        m_xPosTitleLabels.SetText(HudNodes::GetText("MENU_LOBBY_TRUCK"));
        SetText(m_pPosCurrentLabel, WSprintf(u"%d", {pSession->GetRacerCount()}));
    }
}

void HudPlayerPanel::ResetMessages()
{
    m_xRewardQueue.clear();
    m_xAnnouncementQueue.clear();
    for (Graphics::FlashRenderer* pRenderer : {m_pEventsSymbol, m_pRewardsSymbol, m_pTeamPosFlash.Get()})
    {
        Stop(pRenderer);
    }
    m_abWreckAnnounced.fill(false);
    m_abEliminationAnnounced.fill(false);
    m_iWreckedOpponents = 0;
    for (std::uint32_t i = 0; m_bNameTagsShown && i < m_uOpponentCount; ++i)
    {
        SetVisible(m_axNameTags[i].m_pLabel.Get(), false);
    }
    m_fColorRampTime = 0.0f;
}

int HudPlayerPanel::Start(RcVehicleRaceStats* pRaceStats)
{
    m_uOpponentCount = 0;
    m_pRaceStats = pRaceStats;
    m_pVehicle = pRaceStats ? pRaceStats->GetOwner().GetComponent<RcVehicle>() : nullptr;
    m_apOpponents.fill(nullptr);
    if (g_pRcRaceManager == nullptr)
    {
        return 0;
    }
    for (RcVehicle* pVehicle : g_pRcRaceManager->m_lRaceVehicles)
    {
        if (pVehicle != m_pVehicle && m_uOpponentCount < s_iMaxOpponents &&
            m_uOpponentCount < g_pRcRaceManager->m_uRacerCount)
        {
            m_apOpponents[m_uOpponentCount++] = pVehicle;
        }
    }
    return 0;
}

// ---- every frame

int HudPlayerPanel::Update()
{
    if (QelGameContext::GetInstance().IsEditorMode() || QelGuiMenu::IsOpen())
    {
        SetVisible(m_pRoot.Get(), false);
        return 0;
    }
    const RcRace* pRace = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    if (pRace == nullptr)
    {
        return 0;
    }
    SetVisible(m_pRoot.Get(), true);
    const int iState = pRace->GetState();
    if (iState != m_iLastRaceState)
    {
        m_iLastRaceState = iState;
        if (iState >= E_RACE_STATE_INTRO && iState <= E_RACE_STATE_RESULTS)
        {
            EnterRaceState(iState);
        }
    }
    m_iLastRaceState = pRace->GetState();
    return 0;
}

int HudPlayerPanel::EnterRaceState(int iState)
{
    const bool bNetwork =
        Game::GameEngine::GetInstance() && Game::GameEngine::GetInstance()->IsInNetworkSession();
    switch (iState)
    {
    case E_RACE_STATE_INTRO:
        EnterIntro();
        break;
    case E_RACE_STATE_COUNTDOWN:
        if (!bNetwork)
        {
            SetVisible(m_pValidatePrompt.Get(), false);
            SetVisible(m_xIntroInfo.m_pRenderer.Get(), false);
        }
        break;
    case E_RACE_STATE_RACING:
        SetVisible(m_pRaceRoot.Get(), true);
        break;
    case E_RACE_STATE_RACE_OVER:
        SetVisible(m_pRaceRoot.Get(), false);
        break;
    case E_RACE_STATE_RESULTS:
        SetVisible(m_xPlaceDisplay.m_pRenderer.Get(), false);
        break;
    default:
        break;
    }
    return 0;
}

// The racing displays and the results go; offline, the first player's panel shows the Validate prompt that
// starts the race, over the race's intro information.
void HudPlayerPanel::EnterIntro()
{
    SetVisible(m_pRaceRoot.Get(), false);
    SetVisible(m_xPlaceDisplay.m_pRenderer.Get(), false);
    SetVisible(m_pResultsBackground.Get(), false);
    Stop(m_pResultsArray.Get());
    Stop(m_pResultsLap.Get());
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    if (m_uPlayerIndex != 0 || (pEngine != nullptr && pEngine->IsInNetworkSession()))
    {
        return;
    }
    if (m_pValidatePrompt)
    {
        m_pValidatePrompt->SetDepth(s_iIntroPromptDepth);
        m_pValidatePrompt->SetPosition(Math::Vector2(0.0f, s_fPromptY));
        m_pValidatePrompt->SetVisible(true);
        m_pValidatePrompt->AutoPlay("idle");
    }
    m_xValidatePromptLabels.SetText(u"%%Validate%% " + HudNodes::GetText("GUI_START_RACE"));
    m_xIntroInfo.Show(g_pRcRaceManager);
}

// ---- at the end

void HudPlayerPanel::UnlinkNodes()
{
    Unlink(m_xIntroInfo.m_pRenderer);
    Unlink(m_xPlaceDisplay.m_pRenderer);
    for (const Renderer* pRenderer :
         {&m_pValidatePrompt, &m_pSecondaryPrompt, &m_pHudFlash, &m_pCountdownFlash})
    {
        Unlink(*pRenderer);
    }
    for (const Node* pNode : {&m_pResultRoot, &m_pRaceRoot, &m_pRoot})
    {
        Unlink(*pNode);
    }
    Unlink(m_pResultsArray);
    Unlink(m_pResultsLap);
    m_pResultsLapArray = nullptr;
    Unlink(m_pResultsBackground);
    Unlink(m_pIntroWait);
    RemoveNameTags();
}

void HudPlayerPanel::RemoveNameTags()
{
    Graphics::HudItemList* pList = QelGameContext::GetInstance().GetHud3DItemList(m_uPlayerIndex);
    for (NameTag& oTag : m_axNameTags)
    {
        if (pList != nullptr && oTag.m_pList)
        {
            pList->RemoveNode(oTag.m_pList.Get());
        }
        Unlink(oTag.m_pLabel);
        oTag.m_pList = nullptr;
    }
    m_bNameTagsShown = false;
}
