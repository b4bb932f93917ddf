/*
 * Builds and runs one player's part of the racing HUD: countdown, racing displays, messages,
 * results, prompts, intro screens and name tags. Create hangs the nodes under three roots and
 * binds widgets and labels; Reset then prepares a race, and Update runs once a frame. Update
 * follows the race's state: a change of state runs its entry actions, then the state's own update
 * runs. The racing updates compare the race's values with those the panel last showed, so clips
 * play on changes. Minimap, messages and results work is handed to helpers that receive the panel
 * itself. UnlinkNodes takes the nodes out again.
 */
#include "Common/Racing/Hud/HudPlayerPanel.h"

#include "Common/Racing/Hud/HudEventMessages.h"
#include "Common/Racing/Hud/HudMiniMap.h"
#include "Common/Racing/Hud/HudNodes.h"
#include "Common/Racing/Hud/HudResultLines.h"
#include "Common/Racing/Hud/HudResultsSequence.h"
#include "Common/Racing/Hud/RcHUD.h"
#include "Common/Racing/Network/NetworkPlayerSlot.h"
#include "Common/Racing/Network/NetworkState.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Audio/PlaySettings.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/WSprintf.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/FontManager.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/MaterialManager.h"
#include "Corvane/Graphics/SkinsetManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelScriptEventManager.h"
#include "Corvane/Qel/QelUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

using namespace Corvane;
using HudNodes::AutoPlay;
using HudNodes::CurrentRace;
using HudNodes::IsInNetworkSession;
using HudNodes::PlainName;
using HudNodes::PlayThenPause;
using HudNodes::RaceMode;
using HudNodes::SetText;
using HudNodes::SetVisible;
using HudNodes::Stop;

namespace
{

constexpr std::size_t s_uClockTextRoom = 16; // characters: a race time ("123'59''99") and more
constexpr const char* s_szCountdownMovie = "DATA:/GUI/FLASH/INGAME/COUNT.FLS";
constexpr const char* s_szHudMovie = "DATA:/GUI/FLASH/HUD/HUD.FLS";
constexpr const char* s_szPlaceMovie = "DATA:/GUI/FLASH/INGAME/RESULTS_PLACE.FLS";
constexpr const char* s_szBackgroundMovie = "DATA:/GUI/FLASH/INGAME/BACKGROUND.FLS";
constexpr const char* s_szLapTableMovie = "DATA:/GUI/FLASH/INGAME/RESULTS_LAP.FLS";
constexpr const char* s_szResultsArrayMovie = "DATA:/GUI/FLASH/INGAME/RESULTS_ARRAY.FLS";
constexpr const char* s_szPromptMovie = "DATA:/GUI/FLASH/INGAME/BOUTONS.FLS";
constexpr const char* s_szIntroMovie = "DATA:/GUI/FLASH/INGAME/INTRO_INFOS.FLS";
constexpr const char* s_szWaitMovie = "DATA:/GUI/FLASH/INGAME/INTRO_WAIT.FLS";
constexpr const char* s_szGaugeSkins = "DATA:/GUI/FLASH/HUD/HUD_DASHBOARD.CSK";
constexpr const char* s_szGaugeMaterial = "DATA:/GUI/FLASH/HUD/HUDGAUGE.CMA";
constexpr const char* s_aszFonts[] = {"DATA:/FONTS/WW_Digital.fnt", "DATA:/FONTS/AeroMatics.fnt",
                                      "DATA:/FONTS/AeroMatics_Bolt.fnt", "DATA:/FONTS/PILSEN_PLAKAT.FNT"};
// Shown by both clock labels at a reset, until UpdateRaceClock writes real times.
constexpr const char16_t* s_szNoTime = u"0'00''00";
constexpr float s_fPromptX = 250.0f; // px: the Validate prompt right of the middle, the secondary left
constexpr float s_fPromptY = -45.0f; // px
constexpr float s_fResultsPromptY = -100.0f; // px: the prompts of the results' countdown to the lobby
constexpr float s_fResultsPlaySpeed = 0.7f;
constexpr int s_iRootDepth = 2;
// EnterIntro gives this depth to the Validate prompt when it shows it together with the intro
// information.
constexpr int s_iIntroPromptDepth = -5;
constexpr int s_iTenthPosition = 8; // positions above it play "ten" at a reset
constexpr int s_iGaugeMode = 2;     // the engine's progress-bar mode of the dashboard's gauges
// These three are compared with the manager's session type. The mode constants after them are
// compared with the race mode, which is a separate numbering: 2 means a championship as a session
// but a time attack as a mode, so the two sets must not be mixed.
constexpr int s_iQuickRace = 1;
constexpr int s_iChampionship = 2;
constexpr int s_iNetworkSession = 3;
constexpr int s_iTimeAttack = 2;
constexpr int s_iTeamRacing = 3;
constexpr int s_iElimination = 4;
constexpr int s_iLastTruckRunning = 5;
constexpr int s_iTutorial = 6;
// UpdateIntro takes a line's player as gone when the slot number is not below s_iSlotCount, so
// this value has to lie outside the session's real slots.
constexpr std::uint8_t s_uDepartedSlot = 4; // a wait line's slot for a player who left
constexpr float s_fReverseDelay = 2.0f;     // s of wrong-way driving before the warning
constexpr float s_fKmhPerMetrePerSecond = 3.6f;
constexpr float s_fShownSpeedFactor = 0.65f; // the dashboard shows 65 % of the truck's speed
// 180 divided by pi; turns the view's field of view from radians into degrees for the name tags.
constexpr float s_fDegreesPerRadian = 57.295776f;
constexpr int s_iTenthPlace = 10;                // from here on the lap and the position play "ten"
constexpr int s_iNitroSteps = 10;                // the nitro effect plays as each tenth of the gauge fills
constexpr float s_fHudSoundMinDistance = 50.0f;  // m
constexpr float s_fHudSoundMaxDistance = 500.0f; // m

bool HasTwoViews()
{
    // The test is for any count but 1, and without a race manager the panel lays itself out as a
    // single view. The layout is chosen from this both while building and at each Reset, so the
    // count has to be settled before Create.
    return g_pRcRaceManager != nullptr && g_pRcRaceManager->GetLocalPlayerCount() != 1;
}

// The description of the HUD movie "FLASH": the whole view for one player, twice as wide around the middle
// of the view for each half of a split screen.
Graphics::HudNodeDesc HudMovieDesc()
{
    // The results, prompts and wait screen also start from this description and then override
    // pivots, position or spaces, so a change here reaches them too.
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
    // The strong pointer takes the new node before Create runs on it, so the node has an owner
    // from the start.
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

// Lets callers pass a movie or widget that may not have been built; a null renderer is skipped.
void SetClock(Graphics::FlashRenderer* pRenderer, float fClock)
{
    if (pRenderer != nullptr)
    {
        pRenderer->SetClock(fClock);
    }
}

// fPart over fWhole, within 0 to 1; 0 for a whole of 0 or less.
float Share(float fPart, float fWhole)
{
    // For example 30 of 120 gives 0.25 and 130 of 120 is held at 1. Testing the whole first avoids
    // a division by zero for a truck without any capacity.
    return fWhole > 0.0f ? std::clamp(fPart / fWhole, 0.0f, 1.0f) : 0.0f;
}

// Turns the result of a lookup into a result code, so that a last required widget can end a
// binding method in one return.
int Required(const void* pFound)
{
    return pFound != nullptr ? CV_OK : CV_E_FAILED;
}

// The best time as the record label shows it: minutes (two places, space-padded), seconds, hundredths.
std::u16string FormatBestTime(int iTime)
{
    // The time is in milliseconds: 83456 gives 1 minute, 83 % 60 = 23 seconds and 8345 % 100 = 45
    // hundredths, shown as " 1'23''45". The last millisecond digit is cut off, not rounded.
    return WSprintf(u"%2d'%02d''%02d", {iTime / 60000, iTime / 1000 % 60, iTime / 10 % 100});
}

} // namespace

// ---- building

int HudPlayerPanel::Create(Graphics::HudNode* pParent)
{
    // Checked before anything is built, so a refusal here leaves the panel untouched. Indices 0
    // and 1 are accepted, matching the two halves of a split screen.
    if (m_uPlayerIndex > 1 || m_pOwner == nullptr || pParent == nullptr)
    {
        return CV_E_FAILED;
    }
    // Logs the step that failed and passes its code on, so each failing exit below reports in the
    // same way. Nothing is undone: the nodes built so far stay linked until UnlinkNodes.
    const auto Stopped = [this](const char* szStep, int iResult)
    {
        std::fprintf(stderr, "hud: player %d's panel stopped at %s (0x%X); what was built stays\n",
                     m_uPlayerIndex, szStep, static_cast<unsigned>(iResult));
        return iResult;
    };
    // The roots must exist before the steps below, which attach their nodes to them.
    CreateRoots(pParent);
    // The fonts the HUD's labels draw with stay loaded while the panel is built.
    std::vector<Core::StrongPtr<Graphics::Font>> vFonts(std::size(s_aszFonts));
    for (std::size_t i = 0; i < vFonts.size(); ++i)
    {
        // A nonzero result is a failure here and in the other methods that use this form of if.
        if (const int iResult = Graphics::GetFontManager()->Load(s_aszFonts[i], vFonts[i]))
        {
            return Stopped(s_aszFonts[i], iResult);
        }
    }
    // The order matters. The widgets are looked up in the HUD movie made one step earlier; the
    // team position is put inside the "Position" widget and takes its resource; the clock,
    // dashboard and gauges use the "Timer" and "Dashboard" widgets found by the same binding step.
    const std::pair<const char*, int (HudPlayerPanel::*)()> aSteps[] = {
        {"the countdown", &HudPlayerPanel::CreateCountdown},
        {"the HUD movie", &HudPlayerPanel::CreateHudMovie},
        {"the HUD movie's widgets", &HudPlayerPanel::BindHudSymbols},
        {"the team position", &HudPlayerPanel::CreateTeamPosition},
        {"the race clock and the dashboard", &HudPlayerPanel::BindDashboard},
        {"the minimap", &HudPlayerPanel::CreateMiniMap},
        {"the gauges", &HudPlayerPanel::CreateGauges},
        {"the results", &HudPlayerPanel::CreateResults},
        {"the prompts", &HudPlayerPanel::CreatePrompts},
        {"the intro screens", &HudPlayerPanel::CreateIntroScreens},
    };
    for (const auto& [szStep, pfnStep] : aSteps)
    {
        // The first step that fails ends the building, since later steps use what earlier ones
        // have set.
        if (const int iResult = (this->*pfnStep)())
        {
            return Stopped(szStep, iResult);
        }
    }
    return CV_OK;
}

// Makes the panel's tree: m_pRoot under the parent, with the race root and the result root beneath
// it. Hiding m_pRoot hides the whole panel, while the race root can be hidden alone to clear the
// racing displays and leave the results, prompts and intro screens.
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
    // The same description serves for all three roots; just the name changes between them.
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
    // The countdown hangs under m_pRoot and not under the race root, because the race root is
    // hidden at the intro and is shown again only when racing begins.
    if (const int iResult =
            HudNodes::CreateMovieUnder(s_szCountdownMovie, oDesc, m_pRoot.Get(), m_pCountdownFlash))
    {
        return iResult;
    }
    if (HasTwoViews())
    {
        // In a split screen the movie is drawn at its full width and half its height.
        m_pCountdownFlash->SetScale(Math::Vector2(1.0f, 0.5f));
    }
    return CV_OK;
}

int HudPlayerPanel::CreateHudMovie()
{
    // Placed under the race root, so that hiding that root takes every widget of this movie with
    // it.
    return HudNodes::CreateMovieUnder(s_szHudMovie, HudMovieDesc(), m_pRaceRoot.Get(), m_pHudFlash);
}

// The widgets of the HUD movie, each required, with the labels of the wrong-way warning, the two message
// boxes, the lap counter and the position.
int HudPlayerPanel::BindHudSymbols()
{
    Graphics::FlashRenderer* pFlash = m_pHudFlash.Get();
    // The table pairs each symbol's name with the member that receives it. These members are raw
    // pointers into the movie and do not keep it alive; m_pHudFlash does, so they must not be used
    // once the movie is gone.
    const std::pair<const char*, Graphics::FlashRenderer**> aWidgets[] = {{"Lap", &m_pLapSymbol},
                                                                          {"Position", &m_pPositionSymbol},
                                                                          {"Timer", &m_pTimerSymbol},
                                                                          {"Dashboard", &m_pDashboardSymbol},
                                                                          {"Reverse", &m_pReverseSymbol}};
    for (const auto& [szName, ppWidget] : aWidgets)
    {
        // Stores the pointer and tests it in one expression; the first missing widget ends the
        // binding and leaves the members after it unset.
        if ((*ppWidget = HudNodes::FindMovie(pFlash, szName)) == nullptr)
        {
            return CV_E_FAILED;
        }
    }
    if (const int iResult = BindLabelPair(m_pReverseSymbol, "TXT_Reverse", m_xReverseLabels))
    {
        return iResult;
    }
    // The warning starts hidden, in step with m_bReverseShown, which UpdateReverseWarning uses to
    // tell whether it is up.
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
    // The conditions run from left to right and stop at the first failure, so the later labels
    // stay unbound when an earlier one is missing.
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
    // Takes the resource of the "Position" widget already bound, so the team's display is a second
    // instance of the same symbol and has the same label names inside.
    oDesc.m_pFlashResource = m_pPositionSymbol->GetResource();
    oDesc.m_iPivot = 8;
    oDesc.m_iParentPivot = 4;
    if (const int iResult = HudNodes::CreateRenderer(oDesc, m_pTeamPosFlash))
    {
        return iResult;
    }
    // As a child of the "Position" widget it disappears with it, for instance when UpdatePosition
    // hides that widget in a time attack or a tutorial.
    m_pPositionSymbol->AddNode(m_pTeamPosFlash);
    if (BindLabelPair(m_pTeamPosFlash.Get(), "TXT_PosCount", m_xTeamPosCountLabels) != CV_OK ||
        BindLabelPair(m_pTeamPosFlash.Get(), "TXT_PosTitle", m_xTeamPosTitleLabels) != CV_OK)
    {
        return CV_E_FAILED;
    }
    // The title is written once here; the rank and the team count follow from ShowTeamPosition
    // while racing.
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
    // The timer's labels are bound together with the dashboard because both come from widgets that
    // BindHudSymbols has already required.
    if (BindLabelPair(m_pTimerSymbol, "TXT_Record", m_xRecordLabels) != CV_OK ||
        BindLabelPair(m_pTimerSymbol, "TXT_Time", m_xTimeLabels) != CV_OK)
    {
        return CV_E_FAILED;
    }
    m_pConditionGraduations = HudNodes::FindMovie(m_pDashboardSymbol, "Condition_Graduations");
    m_pNitroGraduations = HudNodes::FindMovie(m_pDashboardSymbol, "Nitro_Graduations");
    // The effect is looked up inside the nitro graduations, not in the dashboard; UpdateDashboard
    // plays it when the gauge fills past a step.
    m_pNitroFx = HudNodes::FindMovie(m_pNitroGraduations, "FX");
    if (m_pConditionGraduations == nullptr || m_pNitroFx == nullptr ||
        (m_pSpeedLabel = HudNodes::FindLabel(m_pDashboardSymbol, "TXT_Speed")) == nullptr)
    {
        return CV_E_FAILED;
    }
    return BindLabelPair(m_pDashboardSymbol, "TXT_SpeedUnit", m_xSpeedUnitLabels);
}

int HudPlayerPanel::CreateMiniMap()
{
    // The helper works on this panel's own members; the panel stays in charge of unlinking the
    // minimap's nodes in UnlinkNodes.
    return HudMiniMap::Create(*this);
}

// The condition and the nitro gauges, each filling its dashboard symbol, cut from the dashboard's skin set
// and drawn with the gauges' material; each gauge's mask lies beside it in the skin set's texture.
int HudPlayerPanel::CreateGauges()
{
    Graphics::FlashRenderer* pCondition = HudNodes::FindMovie(m_pDashboardSymbol, "Condition_Gauge");
    if (pCondition == nullptr)
    {
        return CV_E_FAILED;
    }
    Core::StrongPtr<Graphics::Skinset> pSkins;
    if (const int iResult = Graphics::GetSkinsetManager()->Load(Core::VirtualPath(s_szGaugeSkins), pSkins))
    {
        return iResult;
    }
    Graphics::HudNodeDesc oDesc;
    if (const int iResult =
            Graphics::GetMaterialManager()->Load(Core::VirtualPath(s_szGaugeMaterial), oDesc.m_pMaterial))
    {
        return iResult;
    }
    // From here the description holds what both gauges share; the skin rectangles are added to a
    // copy for each gauge.
    oDesc.m_iPivot = 0;
    oDesc.m_iParentPivot = 0;
    oDesc.m_vSize = Math::V_VECTOR2_2;
    oDesc.m_xTexture = pSkins->GetTexture();
    oDesc.m_iProgressBarMode = s_iGaugeMode;
    // CreateGauge takes the description by value, so the condition gauge's texture rectangle and
    // mask offset do not carry over to the nitro gauge made next.
    if (const int iResult = CreateGauge(*pSkins, "Condition", oDesc, *pCondition, m_pConditionGauge))
    {
        return iResult;
    }
    Graphics::FlashRenderer* pNitro = HudNodes::FindMovie(m_pDashboardSymbol, "Nitro_Gauge");
    return pNitro != nullptr ? CreateGauge(*pSkins, "Nitro", oDesc, *pNitro, m_pNitroGauge) : CV_E_FAILED;
}

// The gauge of the skins sName + "_Gauge" and sName + "_Mask", under the symbol: 0, or CV_E_FAILED for a
// skin the set lacks.
int HudPlayerPanel::CreateGauge(const Graphics::Skinset& oSkins, const std::string& sName,
                                Graphics::HudNodeDesc oDesc, Graphics::HudNode& oSymbol, ProgressBar& pOut)
{
    // Both skins are required before the bar is created, so a missing one leaves pOut as it was.
    const Math::Vector4* pGauge = oSkins.GetSkin(sName + "_Gauge");
    const Math::Vector4* pMask = oSkins.GetSkin(sName + "_Mask");
    if (pGauge == nullptr || pMask == nullptr)
    {
        return CV_E_FAILED;
    }
    oDesc.m_vTextureRect = *pGauge;
    // The offset leads from the gauge's corner to the mask's corner in the texture. A gauge at x =
    // 0.1 with its mask at x = 0.6 gets an x offset of 0.5, and the size of the mask's own
    // rectangle is not used.
    oDesc.m_vMaskOffset = Math::Vector2(pMask->x - pGauge->x, pMask->y - pGauge->y);
    // pOut is set before the bar is attached, so the panel holds a reference as well as the symbol
    // and can set the fill ratio each frame.
    pOut.Reset(new Graphics::HudProgressBar());
    pOut->Create(oDesc);
    oSymbol.AddNode(pOut);
    return CV_OK;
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
    // Both tables are copied before the background's pivots and depth are changed below, so they
    // keep the plain description of the HUD movie.
    Graphics::HudNodeDesc oLapTable = oBackground;
    Graphics::HudNodeDesc oArray = oBackground;
    for (const auto& [szMovie, pDesc] :
         {std::pair{s_szBackgroundMovie, &oBackground}, std::pair{s_szLapTableMovie, &oLapTable},
          std::pair{s_szResultsArrayMovie, &oArray}})
    {
        // The three movies are loaded into their descriptions before any of their renderers is
        // made, so a movie that fails to load leaves none of these three nodes behind. The place
        // display is already in the tree by then.
        if (const int iResult = HudNodes::LoadMovie(szMovie, *pDesc))
        {
            return iResult;
        }
    }
    const bool bSplit = HasTwoViews();
    oBackground.m_bVisible = false;
    oBackground.m_iDepth = 1;
    // Player 0 gets pivot 1 and player 1 gets pivot 2 in a split screen. This relies on Create
    // having refused any index above 1.
    oBackground.m_iPivot = bSplit ? m_uPlayerIndex + 1 : 0;
    oBackground.m_iParentPivot = oBackground.m_iPivot;
    if (const int iResult = HudNodes::CreateRenderer(oBackground, m_pResultsBackground))
    {
        return iResult;
    }
    m_pResultRoot->AddNode(m_pResultsBackground);
    oLapTable.m_vPosition = bSplit ? Math::Vector2(1.0f, 0.0f) : Math::Vector2();
    // The array stands exactly where the lap table stands.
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
    // Replaces the pivot 5 that HudMovieDesc sets for a split screen; there the table is placed by
    // the position it was given instead.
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
    // The speed is set on the inner "Array" clip, so the rest of the lap table's movie keeps its
    // own speed.
    m_pResultsLapArray->SetPlaySpeed(s_fResultsPlaySpeed);
    Graphics::HudTextLabel* pPlayer =
        HudNodes::FindLabel(HudNodes::FindMovie(m_pResultsLap.Get(), "Stamp"), "TXT_Player");
    if (pPlayer == nullptr)
    {
        return CV_E_FAILED;
    }
    // The second player's name is used just in a quick race. In another session type the panel
    // with index 1 shows the first player's text as well.
    const bool bSecondQuickRacer = g_pRcRaceManager != nullptr &&
                                   g_pRcRaceManager->GetSessionType() == s_iQuickRace && m_uPlayerIndex == 1;
    pPlayer->SetText(HudNodes::GetText(bSecondQuickRacer ? "STD_PLAYER_2_SHORT" : "STD_PLAYER_1_SHORT"));
    for (int i = 0; i < s_iLapLines; ++i)
    {
        // The last line is the total and the ones before it are numbered from 1: with five lines
        // the names would be Line1 to Line4 and then Line_Total.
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
    // Unlike the lap table, the array switches both the position and the size space to 1 and takes
    // a zero size.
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
        // Each line is bound by its index within the array's movie, so line i of m_axResultLines
        // stays line i on the screen.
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
    // Both prompts are made from one description and differ in their x position alone: 250 for
    // Validate and -250 for the secondary.
    for (const auto& [fX, pPrompt, pLabels] :
         {std::tuple{s_fPromptX, &m_pValidatePrompt, &m_xValidatePromptLabels},
          std::tuple{-s_fPromptX, &m_pSecondaryPrompt, &m_xSecondaryPromptLabels}})
    {
        oDesc.m_vPosition = Math::Vector2(fX, s_fPromptY);
        if (const int iResult = HudNodes::CreateRenderer(oDesc, *pPrompt))
        {
            return iResult;
        }
        // The prompts hang under m_pRoot because they are needed while the race root is hidden: at
        // the intro and with the results.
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
    // The tags are only created here. ShowNameTags attaches them to the player's 3D item list once
    // racing starts.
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
    // The movie has to exist before its lines can be bound. Binding every line here lets
    // FillWaitLines fill any number of them up to s_iWaitLines.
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

// The race's map comes first, so that the start line the binding places lies on this race's map.
void HudPlayerPanel::Reset()
{
    // Reserves the buffer once, so the clock texts that UpdateRaceClock formats every frame fit
    // without a new allocation.
    m_sClockText.reserve(s_uClockTextRoom);
    HudMiniMap::TakeRaceMap(*this);
    // Passes the stats the panel already has, which looks up the vehicle again and rebuilds the
    // list of opponents for the new race.
    Start(m_pRaceStats);
    // The intro is recorded as seen and its entry actions are run by hand. FollowRace therefore
    // does not run them a second time while the race is still in its intro.
    m_iLastRaceState = E_RACE_STATE_INTRO;
    EnterRaceState(E_RACE_STATE_INTRO);
    // A results step left from the previous race must not fire into the new one.
    RemoveResultsTimedEvent();
    PlayThenPause(m_pCountdownFlash.Get(), "idle_start");
    const char* szLayout = !HasTwoViews() ? "idle" : m_uPlayerIndex == 0 ? "split_left" : "split_right";
    PlayThenPause(m_pHudFlash.Get(), szLayout);
    // Without race stats there is nothing to read start values from, so the counters keep their
    // contents.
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
    // Stays 0 outside a time attack, even when the player already has a best time; the first
    // UpdateRaceClock then sees a change and plays the first record's clip.
    m_iBestTime = 0;
    m_iCheckpoint = m_pRaceStats->m_iCurrentCheckpoint;
    // The rank counts from 0 and the display from 1, so rank 0 shows as 1.
    m_iPosition = m_pRaceStats->m_iRank + 1;
    m_iLap = m_pRaceStats->GetCurrentLap();
    // With the level back at 0, a gauge that starts at least a tenth full plays the nitro effect
    // at the first UpdateDashboard.
    m_fLastNitroLevel = 0.0f;
    // Arms OnRaceEnd again, which acts once between two resets.
    m_bRaceEndHandled = false;
    PlayThenPause(m_pPositionSymbol, m_iPosition > s_iTenthPosition ? "ten" : "idle");
    PlayThenPause(m_pLapSymbol, "idle");
    PlayThenPause(m_pTimerSymbol, "idle_start", "idle_end");
    SetText(m_pLapCurrentLabel, WSprintf(u"%d", {m_iLap}));
    m_xLapCountLabels.SetText(WSprintf(u"/%d", {m_pRaceStats->m_iLapTarget}));
    SetText(m_pPosCurrentLabel, WSprintf(u"%d", {m_iPosition}));
    const RcRace* pRace = m_pOwner ? m_pOwner->m_pRace : nullptr;
    // Without an owner or a race the label reads "/0".
    m_xPosCountLabels.SetText(WSprintf(u"/%d", {pRace ? pRace->GetRacerCount() : 0u}));
    m_xTimeLabels.SetText(s_szNoTime);
    m_xRecordLabels.SetText(s_szNoTime);
    const RcRaceManager* pSession = g_pRcRaceManager;
    // The remaining steps need the session. The counters and the empty clock set above are enough
    // without one.
    if (pSession == nullptr)
    {
        return;
    }
    const auto iBestTime = static_cast<int>(pSession->GetPlayerBestTime(m_uPlayerIndex));
    if (iBestTime != 0)
    {
        PlayThenPause(m_pTimerSymbol, "firstRecord_start", "firstRecord_end");
    }
    // The two outputs are not used; the call is made for its answer, whether a chosen race exists.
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
        // Shows the number of racers until racing starts; UpdatePosition then hides this label and
        // writes the running trucks into the count label.
        SetText(m_pPosCurrentLabel, WSprintf(u"%d", {pSession->GetRacerCount()}));
    }
}

void HudPlayerPanel::ResetMessages()
{
    // Both queues are emptied first, so no message of the previous race follows once the boxes are
    // closed.
    m_xRewardQueue.clear();
    m_xAnnouncementQueue.clear();
    for (Graphics::FlashRenderer* pRenderer : {m_pEventsSymbol, m_pRewardsSymbol, m_pTeamPosFlash.Get()})
    {
        Stop(pRenderer);
    }
    // Clears the marks that a wreck or an elimination has been announced, so the same opponents
    // can be announced again in the new race.
    m_abWreckAnnounced.fill(false);
    m_abEliminationAnnounced.fill(false);
    m_iWreckedOpponents = 0;
    // A race restarted in place starts without a gap or a message still on its way: a box still showing one
    // closes.
    m_iPendingGapCheckpoint = 0;
    m_iPendingGapLap = 0;
    // The remaining times tell whether a box is still open, so these tests must come before both
    // times are set to 0.
    if (m_fRewardTime > 0.0f)
    {
        SetVisible(m_pRewardsSymbol, false);
    }
    if (m_fAnnouncementTime > 0.0f)
    {
        SetVisible(m_pEventsSymbol, false);
    }
    m_fRewardTime = 0.0f;
    m_fAnnouncementTime = 0.0f;
    // The shown flag sits in the loop's condition, so nothing is touched before ShowNameTags has
    // run. The count is already the new race's, since Reset calls Start first.
    for (std::uint32_t i = 0; m_bNameTagsShown && i < m_uOpponentCount; ++i)
    {
        SetVisible(m_axNameTags[i].m_pLabel.Get(), false);
    }
    m_fColorRampTime = 0.0f;
}

// Binds the panel to a racer. Null stats are accepted and leave no vehicle, and the updates that
// need one then return early.
int HudPlayerPanel::Start(RcVehicleRaceStats* pRaceStats)
{
    // Must be 0 before TrackOpponents runs, which appends at this index.
    m_uOpponentCount = 0;
    m_pRaceStats = pRaceStats;
    m_pVehicle = pRaceStats ? pRaceStats->GetOwner().GetComponent<RcVehicle>() : nullptr;
    m_apOpponents.fill(nullptr);
    if (g_pRcRaceManager != nullptr)
    {
        TrackOpponents(*g_pRcRaceManager);
    }
    // Runs after the opponents are known, so the markers can follow the current list.
    HudMiniMap::ShowMarkers(*this);
    return 0;
}

void HudPlayerPanel::TrackOpponents(const RcRaceManager& oSession)
{
    for (RcVehicle* pVehicle : oSession.m_lRaceVehicles)
    {
        // Stops adding at the size of the array or at the session's racer count, whichever comes
        // first. With no vehicle of its own the panel takes every truck as an opponent.
        if (pVehicle != m_pVehicle && m_uOpponentCount < s_iMaxOpponents &&
            m_uOpponentCount < oSession.m_uRacerCount)
        {
            // The index given here also picks the name tag: opponent i uses m_axNameTags[i].
            m_apOpponents[m_uOpponentCount++] = pVehicle;
        }
    }
}

// ---- every frame

int HudPlayerPanel::Update()
{
    // In the editor or under an open menu the panel is hidden and the race is not followed. The
    // last state is kept, so a change that happens meanwhile still gets its entry actions once the
    // menu closes.
    if (QelGameContext::GetInstance().IsEditorMode() || QelGuiManager::GetInstance().GetOpenMenuCount() > 0)
    {
        SetVisible(m_pRoot.Get(), false);
        return 0;
    }
    if (const RcRace* pRace = CurrentRace())
    {
        FollowRace(*pRace);
    }
    UpdateResultsCountdown();
    return 0;
}

// A state seen for the first time gets its entry actions; a state that a handler enters in this frame is
// recorded without them. The race-over and results states are the results sequence's.
void HudPlayerPanel::FollowRace(const RcRace& oRace)
{
    // Shown again every frame, because Update hides the root whenever a menu opens.
    SetVisible(m_pRoot.Get(), true);
    const int iState = oRace.GetState();
    if (iState != m_iLastRaceState)
    {
        // Recorded before the entry actions, so the code they call already sees the new state.
        m_iLastRaceState = iState;
        // Values outside the intro-to-results range are recorded but have no entry actions.
        if (iState >= E_RACE_STATE_INTRO && iState <= E_RACE_STATE_RESULTS)
        {
            EnterRaceState(iState);
        }
    }
    // The state is read again instead of using iState, so a change made by the entry actions takes
    // effect in this same frame.
    switch (oRace.GetState())
    {
    case E_RACE_STATE_INTRO:
        UpdateIntro();
        break;
    case E_RACE_STATE_COUNTDOWN:
        // A starting value in case no race is found; UpdateCountdown overwrites it with the clock
        // worked out from the timer.
        SetClock(m_pCountdownFlash.Get(), 0.0f);
        UpdateCountdown();
        break;
    case E_RACE_STATE_RACING:
        // Called every frame of racing but attaches the tags once, thanks to the flag it sets.
        ShowNameTags();
        SetClock(m_pCountdownFlash.Get(), 1.0f);
        UpdateRacing();
        break;
    case E_RACE_STATE_RACE_OVER:
        UpdateRaceOver();
        break;
    case E_RACE_STATE_RESULTS:
        UpdateResults();
        break;
    default:
        break;
    }
    UpdateNameTags();
    // Read once more after the handlers. If UpdateRacing has ended the race and moved the state
    // on, the next frame sees no change and does not run that state's entry actions.
    m_iLastRaceState = oRace.GetState();
}

// Online, once the results are shown: the Validate prompt right and the secondary prompt left, lower, the
// latter counting down the seconds to the lobby.
void HudPlayerPanel::UpdateResultsCountdown()
{
    const RakNetNetworkManager* pSession = RakNetNetworkManager::GetSession();
    // A timer of exactly -1 means that no countdown is running, so the prompts are left alone.
    if (pSession == nullptr || pSession->GetState() != NetworkState::E_NETWORK_STATE_GAME_RESULTS ||
        pSession->m_fResultsTimer == -1.0f)
    {
        return;
    }
    if (m_pValidatePrompt)
    {
        m_pValidatePrompt->SetPosition(Math::Vector2(-s_fPromptX, s_fResultsPromptY));
    }
    if (m_pSecondaryPrompt)
    {
        m_pSecondaryPrompt->SetPosition(Math::Vector2(s_fPromptX, s_fResultsPromptY));
        m_pSecondaryPrompt->SetVisible(true);
    }
    // The fraction is cut off: 9.8 seconds left shows 9, and the last second shows 0.
    const int iSeconds = static_cast<int>(pSession->m_fResultsTimer);
    m_xSecondaryPromptLabels.SetText(HudNodes::GetText("MENU_LOBBY_TITLE") + u" : " +
                                     WSprintf(u"%i", {iSeconds}));
}

// Called by FollowRace when the state changes and by Reset for the intro. It just switches what is
// visible and starts the end of the race; the work of each frame is in the Update methods.
int HudPlayerPanel::EnterRaceState(int iState)
{
    switch (iState)
    {
    case E_RACE_STATE_INTRO:
        EnterIntro();
        break;
    case E_RACE_STATE_COUNTDOWN:
        EnterCountdown();
        break;
    case E_RACE_STATE_RACING:
        SetVisible(m_pRaceRoot.Get(), true);
        break;
    case E_RACE_STATE_RACE_OVER:
        SetVisible(m_pRaceRoot.Get(), false);
        // Covers a race that ends without UpdateRacing having noticed. If it has already handled
        // the end, OnRaceEnd returns at once.
        OnRaceEnd();
        break;
    case E_RACE_STATE_RESULTS:
        // The place shown at the end of the race makes room for the results.
        SetVisible(m_xPlaceDisplay.m_pRenderer.Get(), false);
        break;
    default:
        break;
    }
    return 0;
}

// The racing displays and the results go; on the first player's panel, offline, the Validate prompt that
// starts the race over the race's intro information; online, the wait screen of the session's players.
void HudPlayerPanel::EnterIntro()
{
    SetVisible(m_pRaceRoot.Get(), false);
    SetVisible(m_xPlaceDisplay.m_pRenderer.Get(), false);
    SetVisible(m_pResultsBackground.Get(), false);
    Stop(m_pResultsArray.Get());
    Stop(m_pResultsLap.Get());
    // The intro screens belong to one panel, so in a split screen the second player's panel stops
    // here.
    if (m_uPlayerIndex != 0)
    {
        return;
    }
    if (IsInNetworkSession())
    {
        // The offline information and the wait screen take each other's place, so it is hidden
        // even when no session is found to fill the lines.
        SetVisible(m_xIntroInfo.m_pRenderer.Get(), false);
        if (const RakNetNetworkManager* pSession = RakNetNetworkManager::GetSession())
        {
            FillWaitLines(*pSession);
        }
        return;
    }
    if (m_pValidatePrompt)
    {
        m_pValidatePrompt->SetDepth(s_iIntroPromptDepth);
        // At the intro the prompt stands alone, so its x is 0 instead of the 250 pixels it was
        // created with.
        m_pValidatePrompt->SetPosition(Math::Vector2(0.0f, s_fPromptY));
        m_pValidatePrompt->SetVisible(true);
        m_pValidatePrompt->AutoPlay("idle");
    }
    m_xValidatePromptLabels.SetText(u"%%Validate%% " + HudNodes::GetText("GUI_START_RACE"));
    m_xIntroInfo.Show(g_pRcRaceManager);
}

// A line per player of the session, in slot order, then per player who left, at most four in all (the wait
// screen has four lines and its clips go to "wait4"); a name shows as it is, whatever it holds.
void HudPlayerPanel::FillWaitLines(const RakNetNetworkManager& oSession)
{
    // Stamps are cleared on all lines first, because the local player may sit on a different line
    // than at the last filling.
    for (const WaitLine& oLine : m_axWaitLines)
    {
        SetVisible(oLine.m_pStamp, false);
    }
    // Counts the lines used across both loops, so players who left continue below those still
    // present.
    std::uint8_t uCount = 0;
    const std::uint32_t uOccupied = oSession.GetOccupiedSlotMask();
    for (std::uint8_t uSlot = 0; uSlot < RakNetNetworkManager::s_iSlotCount && uCount < s_iWaitLines; ++uSlot)
    {
        // Bit n of the mask stands for slot n: a mask of 5 (binary 101) fills lines for slots 0
        // and 2 and skips slot 1.
        if (((uOccupied >> uSlot) & 1u) == 0)
        {
            continue;
        }
        WaitLine& oLine = m_axWaitLines[uCount++];
        // The stamp marks the local player's own line.
        SetVisible(oLine.m_pStamp, uSlot == oSession.GetLocalPlayerSlot());
        oLine.m_xName.SetText(PlainName(oSession.GetSlot(uSlot)->m_sName));
        const bool bLoaded = oSession.IsPlayerLoaded(uSlot);
        SetText(oLine.m_pInfo, HudNodes::GetText(bLoaded ? "MENU_LOBBY_READY" : "MENU_LOBBY_CONNECTION"));
        if (bLoaded)
        {
            AutoPlay(oLine.m_pPlayer, "ready");
        }
        // Kept so that UpdateIntro can ask about this player again, since line and slot numbers
        // differ as soon as a slot is empty.
        oLine.m_uSlot = uSlot;
    }
    for (const std::u16string& sName : oSession.m_vDepartedPlayerNames)
    {
        if (uCount == s_iWaitLines)
        {
            break;
        }
        WaitLine& oLine = m_axWaitLines[uCount++];
        oLine.m_xName.SetText(PlainName(sName));
        SetText(oLine.m_pInfo, HudNodes::GetText("MENU_LOBBY_DISCONNECTED"));
        AutoPlay(oLine.m_pPlayer, "ready");
        oLine.m_uSlot = s_uDepartedSlot;
    }
    m_uWaitLineCount = uCount;
    SetVisible(m_pIntroWait.Get(), true);
    // The clip's name carries the number of lines: three players play "wait3".
    AutoPlay(m_pIntroWait.Get(), Sprintf("wait%d", {static_cast<int>(uCount)}));
}

void HudPlayerPanel::EnterCountdown()
{
    if (!IsInNetworkSession())
    {
        SetVisible(m_pValidatePrompt.Get(), false);
        SetVisible(m_xIntroInfo.m_pRenderer.Get(), false);
        return;
    }
    if (RakNetNetworkManager* pSession = RakNetNetworkManager::GetSession())
    {
        // Those who left before the start have been shown on the wait screen; clearing the names
        // keeps them off the next one.
        pSession->m_vDepartedPlayerNames.clear();
    }
    // Hidden on every panel, though the first player's alone fills it.
    SetVisible(m_pIntroWait.Get(), false);
}

// Each wait line turns ready once when its player has loaded (or the race is under way), and turns to the
// departed text once when its player is gone.
int HudPlayerPanel::UpdateIntro()
{
    // Does nothing without a network session; offline the intro is a still screen set up by
    // EnterIntro.
    const RakNetNetworkManager* pSession = RakNetNetworkManager::GetSession();
    if (pSession == nullptr)
    {
        return 0;
    }
    const std::uint32_t uOccupied = pSession->GetOccupiedSlotMask();
    for (std::uint8_t i = 0; i < m_uWaitLineCount; ++i)
    {
        const WaitLine& oLine = m_axWaitLines[i];
        // The text on the line itself serves as its state, so the label has to hold exactly one of
        // the texts that GetText returns for the lobby keys.
        const std::u16string sStatus = oLine.m_pInfo ? oLine.m_pInfo->GetText() : u"";
        // The range is tested before the shift, so a departed line's slot is not looked up in the
        // mask.
        const bool bPresent =
            oLine.m_uSlot < RakNetNetworkManager::s_iSlotCount && ((uOccupied >> oLine.m_uSlot) & 1u);
        // Stays null when nothing has to change. Ready is chosen only from the connection text, so
        // a line that already shows as gone does not turn ready again.
        const char* szStatus = nullptr;
        if (!bPresent)
        {
            szStatus = "MENU_LOBBY_DISCONNECTED";
        }
        else if ((pSession->IsPlayerLoaded(oLine.m_uSlot) ||
                  pSession->GetState() == NetworkState::E_NETWORK_STATE_PLAYING) &&
                 sStatus == HudNodes::GetText("MENU_LOBBY_CONNECTION"))
        {
            szStatus = "MENU_LOBBY_READY";
        }
        // Comparing with the text already shown lets the "ready" clip start once per change and
        // not every frame.
        if (szStatus != nullptr && sStatus != HudNodes::GetText(szStatus))
        {
            SetText(oLine.m_pInfo, HudNodes::GetText(szStatus));
            AutoPlay(oLine.m_pPlayer, "ready");
        }
    }
    return 0;
}

// The countdown movie runs its count over the state timer's last three seconds.
int HudPlayerPanel::UpdateCountdown()
{
    if (const RcRace* pRace = CurrentRace())
    {
        // With 3 s left the clock is 1 - 4 * 0.25 = 0, and with 0 s left it is 0.75. The last
        // quarter of the movie is left for racing's first second.
        SetClock(m_pCountdownFlash.Get(), 1.0f - (pRace->GetStateTimer() + 1.0f) * 0.25f);
    }
    return 0;
}

// The countdown movie runs on over racing's first second. The player's race is over once its engine is
// dead, or once its truck has finished and the finish is confirmed (in a network race, by the host's
// results) or the race eliminates (the eliminated finish).
int HudPlayerPanel::UpdateRacing()
{
    if (const RcRace* pRace = CurrentRace())
    {
        // Continues where UpdateCountdown stops: a state timer of 1 s gives 0.75 and 0 s gives 1,
        // so the movie runs on without a jump.
        SetClock(m_pCountdownFlash.Get(), 1.0f - pRace->GetStateTimer() * 0.25f);
    }
    if (m_pVehicle == nullptr)
    {
        return 0;
    }
    const bool bFinished = m_pVehicle->m_bFinished;
    const bool bAlive = m_pVehicle->IsMotorAlive();
    SetVisible(m_pRaceRoot.Get(), bAlive && !bFinished);
    const bool bConfirmed = m_pRaceStats != nullptr && m_pRaceStats->IsDone();
    // A dead engine ends the race at once. A finished truck waits for its stats to be done, except
    // in an elimination, where finishing is enough.
    if (!bAlive || (bFinished && (bConfirmed || RaceMode() == s_iElimination)))
    {
        OnRaceEnd();
        return 0;
    }
    // A truck that has finished but is not confirmed yet comes here too, so its displays are shown
    // again and keep running until the confirmation arrives.
    SetVisible(m_pRaceRoot.Get(), true);
    UpdateRewardMessages();
    UpdateAnnouncements();
    UpdateReverseWarning();
    // Outside a time attack this also brings the lap display up to date, so UpdateLapCounter then
    // finds the lap unchanged and mainly decides whether the counter is visible.
    UpdateRaceClock();
    UpdateLapCounter();
    UpdatePosition();
    UpdateMiniMap();
    UpdateDashboard();
    return 0;
}

int HudPlayerPanel::UpdateRewardMessages()
{
    return HudEventMessages::UpdateRewards(*this);
}

int HudPlayerPanel::UpdateAnnouncements()
{
    return HudEventMessages::UpdateAnnouncements(*this);
}

void HudPlayerPanel::PlayHudSound(std::uint32_t uSound) const
{
    Audio::AudioDriver* pDriver = m_pOwner ? m_pOwner->m_pAudioDriver : nullptr;
    // s_uNoSound is what callers pass when there is no owner to take a sound from; it ends here
    // together with a missing driver.
    if (uSound == RcHUD::s_uNoSound || pDriver == nullptr)
    {
        return;
    }
    Audio::PlaySettings oSettings;
    oSettings.m_fVolume = 1.0f;
    oSettings.m_iGroup = pDriver->GetDefaultGroup();
    oSettings.m_fMinDistance = s_fHudSoundMinDistance;
    oSettings.m_fMaxDistance = s_fHudSoundMaxDistance;
    pDriver->Play(uSound, nullptr, oSettings);
}

void HudPlayerPanel::OnRaceEnd()
{
    // The end can be reached from UpdateRacing and from the entry into the race-over state. The
    // flag makes the second call do nothing, so the result is recorded once.
    if (m_bRaceEndHandled)
    {
        return;
    }
    m_bRaceEndHandled = true;
    // Counted even when the data needed for the place is missing. ResetRacingDisplays clears the
    // flag but leaves this count running.
    ++m_iRaceEnds;
    if (m_pRaceStats == nullptr || m_pVehicle == nullptr || g_pRcRaceManager == nullptr)
    {
        return;
    }
    const int iPlace = g_pRcRaceManager->GetRaceEndPlace(*m_pRaceStats);
    SetVisible(m_xPlaceDisplay.m_pRenderer.Get(), true);
    // A truck still running shows its place with the reward sound; one with a dead engine plays
    // "loose" with the game-over sound and shows no place.
    if (m_pVehicle->IsMotorAlive())
    {
        m_xPlaceDisplay.Show(iPlace);
        PlayHudSound(m_pOwner ? m_pOwner->m_uRewardSound : RcHUD::s_uNoSound);
    }
    else
    {
        AutoPlay(m_xPlaceDisplay.m_pRenderer.Get(), "loose");
        PlayHudSound(m_pOwner ? m_pOwner->m_uGameOverSound : RcHUD::s_uNoSound);
    }
    // Recorded before the results sequence starts, so that its first step finds this race already
    // counted.
    g_pRcRaceManager->RecordRaceEnd(m_uPlayerIndex, iPlace, *m_pVehicle);
    ResultsSequence(1);
}

// Like the forwards below, keeps the call on the panel while the helper does the work on the
// panel's own members.
void HudPlayerPanel::ResultsSequence(int iStep)
{
    HudResultsSequence::Enter(*this, iStep);
}

int HudPlayerPanel::UpdateRaceOver()
{
    return HudResultsSequence::UpdateRaceOver(*this);
}

int HudPlayerPanel::UpdateResults()
{
    return HudResultsSequence::UpdateResults(*this);
}

void HudPlayerPanel::UpdateColorRamp()
{
    HudResultsSequence::UpdateColorRamp(*this);
}

void HudPlayerPanel::SetResultLineRacer(int iLine, const RcVehicleRaceStats* pRacer)
{
    HudResultLines::SetRacer(*this, iLine, pRacer);
}

void HudPlayerPanel::SetResultLineContender(int iLine, const std::u16string& sName, bool bPlayer)
{
    HudResultLines::SetContender(*this, iLine, sName, bPlayer);
}

void HudPlayerPanel::SetResultLineScore(int iLine, int iPoints, int iPreviousPoints, bool bPlayer)
{
    HudResultLines::SetScore(*this, iLine, iPoints, iPreviousPoints, bPlayer);
}

// ---- the racing displays

int HudPlayerPanel::UpdateReverseWarning()
{
    const float fWrongWay = m_pVehicle ? m_pVehicle->m_fWrongWayTime : 0.0f;
    // The flag turns the duration into two events. At 1.9 s of wrong-way driving nothing happens,
    // at 2.0 s the clip starts once, and when the time drops below 2 s the warning goes. Without
    // the flag the clip would restart every frame.
    if (!m_bReverseShown && fWrongWay >= s_fReverseDelay)
    {
        m_xReverseLabels.SetText(HudNodes::GetText("INGAME_INFO_MSG_REVERSE"));
        SetVisible(m_pReverseSymbol, true);
        PlayThenPause(m_pReverseSymbol, "idle_start", "idle_end");
        m_bReverseShown = true;
    }
    else if (m_bReverseShown && fWrongWay < s_fReverseDelay)
    {
        SetVisible(m_pReverseSymbol, false);
        m_bReverseShown = false;
    }
    return 0;
}

// The race clock, and the player's best time: its record clip when it changes (a time attack takes only a
// better one), else the box shakes at each checkpoint passed.
int HudPlayerPanel::UpdateRaceClock()
{
    const int iMode = RaceMode();
    if (iMode == s_iLastTruckRunning)
    {
        SetVisible(m_pTimerSymbol, false);
        return 0;
    }
    if (m_pRaceStats == nullptr || g_pRcRaceManager == nullptr)
    {
        return 0;
    }
    // One buffer is used for both the race time and the best time, so the first text has to be
    // handed to its label before the second is formatted.
    QelUtils::FormatTime(m_pRaceStats->m_iRaceTime, m_sClockText);
    m_xTimeLabels.SetText(m_sClockText);
    const auto iBest = static_cast<int>(g_pRcRaceManager->GetPlayerBestTime(m_uPlayerIndex));
    const int iCheckpoint = m_pRaceStats->m_iCurrentCheckpoint;
    // Compares with the checkpoint of the last frame. Checkpoint 0 does not count as passed, so a
    // return to it causes no shake.
    const bool bCheckpointPassed = iCheckpoint != m_iCheckpoint && iCheckpoint != 0;
    if (iMode == s_iTimeAttack)
    {
        // With 83456 shown, a best of 84000 changes nothing and 82000 plays a record; with 0
        // shown, any positive time is the first record.
        if (iBest > 0 && (m_iBestTime == 0 || (m_iBestTime > 0 && iBest < m_iBestTime)))
        {
            // PlayRecord picks its clip from the old m_iBestTime, so the new value must be stored
            // after the call.
            PlayRecord(iBest);
            m_iBestTime = iBest;
        }
        else if (bCheckpointPassed)
        {
            PlayThenPause(m_pTimerSymbol, m_iBestTime == 0 ? "firstShake_start" : "shake_start",
                          m_iBestTime == 0 ? "firstShake_end" : "shake_end");
        }
    }
    else
    {
        // Here any difference counts, including a slower time.
        if (iBest != m_iBestTime)
        {
            PlayRecord(iBest);
        }
        else if (bCheckpointPassed)
        {
            PlayThenPause(m_pTimerSymbol, m_iBestTime == 0 ? "firstShake_start" : "shake_start",
                          m_iBestTime == 0 ? "firstShake_end" : "shake_end");
        }
        UpdateLapDisplay();
        m_iBestTime = iBest;
    }
    // Stored at the end, after the comparison above has used the old value.
    m_iCheckpoint = iCheckpoint;
    QelUtils::FormatTime(iBest, m_sClockText);
    m_xRecordLabels.SetText(m_sClockText);
    return 0;
}

// The first best time plays the first record's clip, a later one the new record's; the chosen race keeps it
// as its track's record.
void HudPlayerPanel::PlayRecord(int iBest)
{
    // An old best of 0 means that there was none yet. The caller has already checked the race
    // manager, which is used below without a test.
    PlayThenPause(m_pTimerSymbol, m_iBestTime == 0 ? "firstRecord_start" : "newRecord_start",
                  m_iBestTime == 0 ? "firstRecord_end" : "newRecord_end");
    std::uint32_t uRace = 0;
    std::uint32_t uPath = 0;
    std::uint32_t uLaps = 0;
    std::uint32_t uOpponents = 0;
    // The four outputs are not used; the call tells whether a race has been chosen, and without
    // one no track record is written.
    if (g_pRcRaceManager->GetSelectedRace(uRace, uPath, uLaps, uOpponents))
    {
        g_pRcRaceManager->SetCurrentTrackRecord(static_cast<std::uint32_t>(iBest));
    }
}

int HudPlayerPanel::UpdateLapCounter()
{
    UpdateLapDisplay();
    const int iMode = RaceMode();
    // A time attack has a lap counter just within a championship; last truck running has none, and
    // the other modes show it.
    const bool bShown = iMode == s_iTimeAttack ? g_pRcRaceManager->GetSessionType() == s_iChampionship
                                               : iMode != s_iLastTruckRunning;
    SetVisible(m_pLapSymbol, bShown);
    return 0;
}

// The lap's number and clip, on a change of lap.
void HudPlayerPanel::UpdateLapDisplay()
{
    // Without stats the shown lap stands in for the current one, so the test below finds no
    // change.
    const int iLap = m_pRaceStats ? m_pRaceStats->GetCurrentLap() : m_iLap;
    if (iLap == m_iLap)
    {
        return;
    }
    SetText(m_pLapCurrentLabel, WSprintf(u"%d", {iLap}));
    // Going from lap 9 to lap 10 switches to the clip for two digits; a change back below 10
    // restores "idle".
    PlayThenPause(m_pLapSymbol, iLap >= s_iTenthPlace ? "ten" : "idle");
    m_iLap = iLap;
}

// The position among the racers; in team racing the team's too; last truck running counts the trucks still
// running instead, an elimination the trucks still in the race.
int HudPlayerPanel::UpdatePosition()
{
    const int iMode = RaceMode();
    // These two modes show no position, and the widget's child for the team goes with it.
    if (iMode == s_iTimeAttack || iMode == s_iTutorial)
    {
        SetVisible(m_pPositionSymbol, false);
        return 0;
    }
    if (iMode == s_iTeamRacing)
    {
        ShowTeamPosition();
    }
    if (iMode == s_iLastTruckRunning)
    {
        // The count label carries the whole display in this mode, without the slash used in the
        // others, so the rank label is hidden.
        SetVisible(m_pPosCurrentLabel, false);
        m_xPosCountLabels.SetText(
            WSprintf(u"%d", {CountTrucks([](const RcVehicle& oTruck) { return oTruck.IsMotorAlive(); })}));
        return 0;
    }
    const int iPosition = m_pRaceStats ? m_pRaceStats->m_iRank + 1 : m_iPosition;
    // The label and clip are touched on a change alone, so the clip is not restarted every frame.
    if (iPosition != m_iPosition)
    {
        SetText(m_pPosCurrentLabel, WSprintf(u"%d", {iPosition}));
        PlayThenPause(m_pPositionSymbol, iPosition >= s_iTenthPlace ? "ten" : "idle");
    }
    m_iPosition = iPosition;
    if (iMode == s_iElimination)
    {
        // Written every frame, as the number falls while the race goes on: with five of eight
        // trucks not yet ghosts it reads "/5".
        m_xPosCountLabels.SetText(
            WSprintf(u"/%d", {CountTrucks([](const RcVehicle& oTruck) { return !oTruck.m_bGhost; })}));
    }
    return 0;
}

void HudPlayerPanel::ShowTeamPosition()
{
    const RcRace* pRace = CurrentRace();
    if (pRace == nullptr)
    {
        return;
    }
    m_xTeamPosCountLabels.SetText(WSprintf(u"/%d", {pRace->GetTeamCount()}));
    // The team's rank counts from 0, so the leading team shows 1.
    SetText(m_pTeamPosCurrentLabel, WSprintf(u"%d", {pRace->GetTeamRank(m_pVehicle) + 1}));
    AutoPlay(m_pTeamPosFlash.Get(), "idle");
}

// The player's truck and the opponents' that pass the test.
template <class Test> int HudPlayerPanel::CountTrucks(Test fnTest) const
{
    // TrackOpponents leaves the player's own truck out of the opponents, so it is added here and
    // no truck is counted twice.
    int iCount = m_pVehicle != nullptr && fnTest(*m_pVehicle) ? 1 : 0;
    for (std::uint32_t i = 0; i < m_uOpponentCount; ++i)
    {
        iCount += m_apOpponents[i] != nullptr && fnTest(*m_apOpponents[i]) ? 1 : 0;
    }
    return iCount;
}

int HudPlayerPanel::UpdateMiniMap()
{
    HudMiniMap::Update(*this);
    return 0;
}

// The speed as the dashboard shows it (65 % of it, in km/h, each product in single precision), the
// condition and nitro gauges with their graduations, and the nitro effect once per frame when the gauge
// fills past a tenth.
int HudPlayerPanel::UpdateDashboard()
{
    if (m_pVehicle == nullptr)
    {
        return 0;
    }
    const float fKmh = m_pVehicle->GetSpeed() * s_fKmhPerMetrePerSecond;
    const float fShown = fKmh * s_fShownSpeedFactor;
    // 20 m/s is 72 km/h, and 65 % of that is 46.8, shown as 46. The sign is dropped, so reversing
    // shows a positive speed, and the fraction is cut off.
    SetText(m_pSpeedLabel, WSprintf(u"%d", {static_cast<int>(std::fabs(fShown))}));
    const float fCondition = Share(m_pVehicle->m_fMotorLife, m_pVehicle->m_fMotorLifeMax);
    const float fNitro = Share(m_pVehicle->GetBoostRemaining(), m_pVehicle->GetBoostCapacity());
    if (m_pConditionGauge)
    {
        m_pConditionGauge->SetFillRatio(fCondition);
    }
    if (m_pNitroGauge)
    {
        m_pNitroGauge->SetFillRatio(fNitro);
    }
    // The graduations are movies run by their clock, so the same 0 to 1 share that fills the gauge
    // picks their frame.
    SetClock(m_pConditionGraduations, fCondition);
    SetClock(m_pNitroGraduations, fNitro);
    for (int iStep = 1; iStep <= s_iNitroSteps; ++iStep)
    {
        const float fStep = static_cast<float>(iStep) * 0.1f;
        // A rise from 0.35 to 0.62 passes 0.4, 0.5 and 0.6, but the break after the first match
        // plays the effect once. When the level falls no step can satisfy both tests.
        if (m_fLastNitroLevel < fStep && fStep <= fNitro)
        {
            PlayThenPause(m_pNitroFx, "fx_start", "fx_end");
            break;
        }
    }
    // Stored when the level falls too, so filling the same tenth again plays the effect again.
    m_fLastNitroLevel = fNitro;
    return 0;
}

// ---- the name tags

int HudPlayerPanel::ShowNameTags()
{
    // The flag stays set across a Reset, so a race restarted in place does not attach the same
    // tags twice; RemoveNameTags clears it.
    if (m_bNameTagsShown)
    {
        return 0;
    }
    QelGameContext& oContext = QelGameContext::GetInstance();
    Graphics::HudItemList* pList = oContext.GetHud3DItemList(m_uPlayerIndex);
    const Game::ViewContext* pView = oContext.GetRenderer()->GetViewContext(m_uPlayerIndex);
    // A field of view of 1.0472 radians becomes 60 degrees. Without a view it is 0.
    const float fFieldOfView = pView ? pView->m_fFieldOfView * s_fDegreesPerRadian : 0.0f;
    for (std::uint32_t i = 0; i < m_uOpponentCount; ++i)
    {
        const NameTag& oTag = m_axNameTags[i];
        if (!oTag.m_pList)
        {
            continue;
        }
        oTag.m_pList->SetFieldOfView(fFieldOfView);
        // Attached but hidden: UpdateNameTags decides each frame which tags show.
        SetVisible(oTag.m_pLabel.Get(), false);
        if (pList != nullptr)
        {
            pList->AddNode(oTag.m_pList);
        }
    }
    m_bNameTagsShown = true;
    return 0;
}

int HudPlayerPanel::UpdateNameTags()
{
    // Tags are shown when other people may be racing, in a network session or with two local
    // players. Against computer drivers alone they stay hidden.
    const bool bOtherHumans =
        g_pRcRaceManager != nullptr && (g_pRcRaceManager->GetSessionType() == s_iNetworkSession ||
                                        g_pRcRaceManager->GetLocalPlayerCount() == 2);
    if (!m_bNameTagsShown || !bOtherHumans)
    {
        return 0;
    }
    for (std::uint32_t i = 0; i < m_uOpponentCount; ++i)
    {
        const RcVehicle* pTruck = m_apOpponents[i];
        const NameTag& oTag = m_axNameTags[i];
        if (pTruck == nullptr || !oTag.m_pLabel)
        {
            continue;
        }
        oTag.SetWorldPosition(pTruck->GetOwner().GetWorldPos());
        const std::wstring& sName = pTruck->m_sRacerShortName;
        // The short name is held in wide characters, so it is copied character by character into
        // the UTF-16 text that the label takes.
        oTag.m_pLabel->SetText(PlainName(std::u16string(sName.begin(), sName.end())));
        // FollowRace calls this before it stores the state again, so m_iLastRaceState is still the
        // state that this frame began with.
        oTag.m_pLabel->SetVisible(!pTruck->m_bGhost && m_iLastRaceState == E_RACE_STATE_RACING &&
                                  pTruck->IsHumanDriven());
    }
    return 0;
}

// ---- at the end

void HudPlayerPanel::RemoveResultsTimedEvent()
{
    // An id of 0 means that nothing is pending. Setting it back after the removal keeps a second
    // call from removing the same event again.
    if (m_iResultsTimedEvent != 0)
    {
        QelScriptEventManager::GetInstance().RemoveTimedEvent(m_iResultsTimedEvent);
        m_iResultsTimedEvent = 0;
    }
}

// The results' pending step goes too: it would call a panel that is going.
void HudPlayerPanel::UnlinkNodes()
{
    RemoveResultsTimedEvent();
    Unlink(m_xIntroInfo.m_pRenderer);
    Unlink(m_xPlaceDisplay.m_pRenderer);
    Unlink(m_pValidatePrompt);
    Unlink(m_pSecondaryPrompt);
    Unlink(m_pNitroGauge);
    Unlink(m_pConditionGauge);
    Unlink(m_pMiniMapMap);
    Unlink(m_pMiniMap);
    Unlink(m_pHudFlash);
    Unlink(m_pCountdownFlash);
    // The two inner roots are taken out before m_pRoot, which holds them.
    for (const Node* pNode : {&m_pResultRoot, &m_pRaceRoot, &m_pRoot})
    {
        Unlink(*pNode);
    }
    Unlink(m_pResultsArray);
    Unlink(m_pResultsLap);
    // A raw pointer into the lap table's movie, cleared so that nothing plays a clip of a table
    // that is gone.
    m_pResultsLapArray = nullptr;
    Unlink(m_pResultsBackground);
    Unlink(m_pIntroWait);
    RemoveNameTags();
}

void HudPlayerPanel::RemoveNameTags()
{
    // Fetched from the same 3D item list, chosen by player index, that ShowNameTags added the tags
    // to.
    Graphics::HudItemList* pList = QelGameContext::GetInstance().GetHud3DItemList(m_uPlayerIndex);
    for (NameTag& oTag : m_axNameTags)
    {
        if (pList != nullptr && oTag.m_pList)
        {
            // The list has to let the tag go before m_pList is dropped below, because the removal
            // needs that pointer.
            pList->RemoveNode(oTag.m_pList.Get());
        }
        Unlink(oTag.m_pLabel);
        // ShowNameTags passes over a tag without a list, so the tags stay out until they are
        // created again.
        oTag.m_pList = nullptr;
    }
    m_bNameTagsShown = false;
}
