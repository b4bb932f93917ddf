/*
 * Adds race-mode rules, local-player records and in-race screens to the framework's race. Start
 * builds the screens. PrepareRace sets up the championship grid or the plain field, then the
 * player records. During racing, Manage applies the mode's rule and then measures each local
 * player. Line crossings arrive separately through OnStartLineCrossed and OnEndLineCrossed and
 * feed the best laps kept by the race manager. These paths share m_aPlayers, so RecordPlayers has
 * to fill it before ghosts, laps or statistics can find a player's truck. Stop lets the screens go
 * before the framework stops.
 */
#include "Sources/Race/GwRace.h"

#include "Common/Racing/Effects/RcGhostRecord.h"
#include "Common/Racing/Effects/RcVehicleGhost.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Common/Racing/Race/RcStartPos.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/FrontEnd/FlashMovieLoader.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwVehicle.h"

#include <algorithm>
#include <numeric>

using namespace Corvane;

namespace
{

constexpr const char* s_szExteriorReverb = "exterior_reverb01";
constexpr const char* s_szBackground = "DATA:/GUI/FLASH/INGAME/BACKGROUND.FLS";
constexpr const char* s_szPrompt = "DATA:/GUI/FLASH/INGAME/BOUTONS.FLS";
constexpr const char* s_szPromptLabel = "TXT_Continue";
constexpr float s_fPromptX = 250.0f; // the Validate prompt left of the middle, Back right of it
constexpr float s_fPromptY = -45.0f;
constexpr float s_fDriftAchievementTime = 5.0f; // s
// Compared with the racer's m_fRemainingDistance, inclusive: a wreck with exactly 50 left still
// counts as near the finish.
constexpr float s_fCloseToFinish = 50.0f;       // m of race left
constexpr int s_iTimeAttackMode = 2;
constexpr int s_iTutorialMode = 6;

// Achievements the race awards.
enum RaceAchievement
{
    // These values go unchanged to the engine's UnlockAchievement, so they are identifiers, not a
    // sequence: renumbering them would unlock different achievements.
    E_ACHIEVEMENT_WRECKED_NEAR_FINISH = 2,
    E_ACHIEVEMENT_DRIFT = 7,
    E_ACHIEVEMENT_FULL_BOOST = 11,
    E_ACHIEVEMENT_CLEAN_LAP = 12,
    E_ACHIEVEMENT_WRECKED = 16,
    E_ACHIEVEMENT_FOURTH_OR_WORSE = 18
};

// Without a game engine the award is dropped silently, so callers need no check of their own. The
// player index is narrowed to eight bits, which is enough for the two local players used here.
void Unlock(int iPlayer, int iAchievement)
{
    if (g_pGwGameEngine)
    {
        g_pGwGameEngine->UnlockAchievement(static_cast<std::uint8_t>(iPlayer), iAchievement);
    }
}

bool IsChampionship()
{
    return g_pGwRaceManager && g_pGwRaceManager->m_eSessionType == E_SESSION_TYPE_CHAMPIONSHIP;
}

// Without a race manager the mode is 0, which matches none of the modes tested here, so Manage
// applies no special rule and no ghosts are bound.
int GetRaceMode()
{
    return g_pGwRaceManager ? g_pGwRaceManager->m_iRaceMode : 0;
}

// The clamp keeps the count usable as a bound for m_aSurvivors and the sorting arrays, which hold
// s_iMaxRacers entries. Without it, a larger count would make the sorts run past their end.
int GetSessionRacerCount()
{
    const int iCount = g_pRcRaceManager ? static_cast<int>(g_pRcRaceManager->m_uRacerCount) : 0;
    return std::clamp(iCount, 0, RcRace::s_iMaxRacers);
}

// The result code comes back through iResult, so a caller must test it before using the returned
// renderer. BuildScreens and BuildPrompt both do so before adding it to the HUD list.
GwRace::Renderer LoadRenderer(const char* szPath, const char* szName, const Math::Vector2& vPosition,
                              int& iResult)
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId(szName);
    oDesc.m_vPosition = vPosition;
    GwRace::Renderer pRenderer;
    iResult = FlashMovieLoader::CreateRenderer(szPath, oDesc, pRenderer);
    return pRenderer;
}

// Accepts a null renderer, so Stop can run after a Start that failed halfway. Unlink has to come
// before the reset, because the pointer needed to take the node out of its HUD list is gone
// afterwards.
void Release(GwRace::Renderer& pRenderer)
{
    if (pRenderer)
    {
        pRenderer->Unlink();
        pRenderer = nullptr;
    }
}

// Does nothing while the engine's m_iReverbIndex is -1, or when the driver or the engine is
// absent.
void SetReverb(const char* szPreset)
{
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    if (pDriver && g_pGwGameEngine && g_pGwGameEngine->m_iReverbIndex != -1)
    {
        pDriver->SetReverbPreset(szPreset);
    }
}

} // namespace

GwRace::GwRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc) : RcRace(oOwner, oDesc)
{
}

void GwRace::SetPrompts(const Renderer& pValidate, const Renderer& pCancel)
{
    m_pValidatePrompt = pValidate;
    m_pCancelPrompt = pCancel;
}

GwRace::PlayerRecord* GwRace::GetPlayerRecord(int iPlayer)
{
    // The range test comes before the indexing, so an index such as -1 or 2 gives null instead of
    // an access outside m_aPlayers.
    return iPlayer >= 0 && iPlayer < s_iLocalPlayers ? &m_aPlayers[static_cast<std::size_t>(iPlayer)]
                                                     : nullptr;
}

int GwRace::SpawnRacers()
{
    return g_pGwRaceManager ? g_pGwRaceManager->SpawnRaceTrucks() : 0;
}

// ---- the screens

int GwRace::Start(Game::GameContext& oContext)
{
    // A nonzero result is a failure and ends the start at once, before any reverb or screen is
    // touched.
    if (const int iResult = RcRace::Start(oContext))
    {
        return iResult;
    }
    SetReverb(s_szExteriorReverb);
    if (const int iResult = BuildScreens())
    {
        return iResult;
    }
    m_bAchievementsBlocked = IsChampionship() && g_pGwChampionshipManager &&
                             g_pGwChampionshipManager->GetCurrentChampionshipId() == 0;
    return 0;
}

int GwRace::BuildScreens()
{
    // The popup is built in a local pointer and handed to the member only on success, so a failed
    // Build leaves m_pHowToPlayPopup as it was. Screens built before a later failure stay in their
    // members until Stop releases them.
    auto pPopup = std::make_unique<GwHowToPlayPopup>();
    if (const int iResult = pPopup->Build())
    {
        return iResult;
    }
    m_pHowToPlayPopup = std::move(pPopup);
    int iResult = 0;
    m_pBackground = LoadRenderer(s_szBackground, "Background", Math::Vector2(), iResult);
    if (iResult != 0)
    {
        return iResult;
    }
    QelGameContext::GetInstance().GetHudItemList(-1)->AddNode(m_pBackground);
    // The same offset with opposite signs puts the prompts on either side of the middle: Validate
    // at x = -250, Cancel at x = 250, both at y = -45.
    if ((iResult =
             BuildPrompt(m_pValidatePrompt, m_xValidateLabel, -s_fPromptX, u"%%Validate%% ", "GUI_VALIDATE")))
    {
        return iResult;
    }
    return BuildPrompt(m_pCancelPrompt, m_xCancelLabel, s_fPromptX, u"%%Cancel%% ", "GUI_BACK");
}

// szTextKey serves twice, as the HUD node's name and as the key of the localized text. The label
// can be bound only once the movie is loaded, and text can be set only once the label is bound,
// which fixes the order of the steps.
int GwRace::BuildPrompt(Renderer& pPrompt, ShadowedLabel& xLabel, float fX, const char16_t* szGlyph,
                        const char* szTextKey)
{
    int iResult = 0;
    pPrompt = LoadRenderer(s_szPrompt, szTextKey, Math::Vector2(fX, s_fPromptY), iResult);
    if (iResult != 0)
    {
        return iResult;
    }
    QelGameContext::GetInstance().GetHudItemList(-1)->AddNode(pPrompt);
    if ((iResult = xLabel.Bind(pPrompt.Get(), s_szPromptLabel)))
    {
        return iResult;
    }
    const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    // The button token comes first and ends in a space, so the label reads as the token followed
    // by the translated word. The text is looked up once here, so a later change of language does
    // not reach a prompt already built.
    xLabel.SetText(szGlyph + oTexts.GetString16(oTexts.GetLocaId(Core::StringId(szTextKey))));
    // The prompt is already in the HUD list at this point, so it is hidden here until something
    // shows it.
    pPrompt->SetVisible(false);
    return 0;
}

int GwRace::Stop(Game::GameContext& oContext)
{
    SetReverb("");
    m_pHowToPlayPopup.reset();
    Release(m_pBackground);
    Release(m_pValidatePrompt);
    Release(m_pCancelPrompt);
    return RcRace::Stop(oContext);
}

// ---- preparation

bool GwRace::PrepareRace()
{
    RcRace::PrepareRace();
    // A championship race in a level without start positions has nowhere to place a grid, so it is
    // prepared like any other race.
    if (IsChampionship() && GetStartPositionCount() > 0)
    {
        PlaceChampionshipGrid();
    }
    else
    {
        PrepareField();
    }
    // This has to run before RecordPlayers, which sets m_iFinalPlace back to -1. Until then the
    // field still holds the place written for the race run before this preparation. Places count
    // from 0, so a value above 2 means fourth or worse; a first preparation sees -1 and awards
    // nothing.
    for (int iPlayer = 0; g_pRcRaceManager && iPlayer < std::min(g_pRcRaceManager->GetLocalPlayerCount(), 2);
         ++iPlayer)
    {
        if (m_aPlayers[static_cast<std::size_t>(iPlayer)].m_iFinalPlace > 2)
        {
            Unlock(iPlayer, E_ACHIEVEMENT_FOURTH_OR_WORSE);
        }
    }
    RecordPlayers();
    // Needs the racer that RecordPlayers has just stored for player 0; called earlier, it would
    // find none or an outdated one.
    BindGhosts();
    return true;
}

// A time attack races the player's own best lap: the level's ghosts, made before the race spawned the
// player's truck, follow that truck's laps and its record.
void GwRace::BindGhosts()
{
    // Solo means exactly one local player and no network session, so split screen and online time
    // attacks leave the ghosts unbound.
    const bool bSolo = g_pRcRaceManager && g_pRcRaceManager->GetLocalPlayerCount() == 1 &&
                       !RakNetNetworkManager::GetSession();
    RcVehicleRaceStats* pRacer = m_aPlayers[0].m_pRacer;
    RcGhostRecord* pRecord = pRacer ? pRacer->GetOwner().GetComponent<RcGhostRecord>() : nullptr;
    // pRecord is null whenever pRacer is, so this one test also covers a missing racer and makes
    // the dereferences in the loop below valid.
    if (GetRaceMode() != s_iTimeAttackMode || !bSolo || !pRecord)
    {
        return;
    }
    for (GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        if (RcVehicleGhost* pGhost = pActor->GetComponent<RcVehicleGhost>())
        {
            pGhost->Follow(*pRacer, *pRecord);
        }
    }
}

// Each contender starts from its place in the championship's grid (time attacks and tutorials from the
// first place) with its handicap; a contender the grid lacks stays where the framework put it.
void GwRace::PlaceChampionshipGrid()
{
    const GwChampionshipManager::Grid aGrid = g_pGwChampionshipManager
                                                  ? g_pGwChampionshipManager->GetCurrentRaceGrid()
                                                  : GwChampionshipManager::Grid{};
    const bool bFirstPlace = GetRaceMode() == s_iTimeAttackMode || GetRaceMode() == s_iTutorialMode;
    for (RcVehicle* pVehicle : g_pRcRaceManager->m_lRaceVehicles)
    {
        const int iContender = g_pGwChampionshipManager
                                   ? g_pGwChampionshipManager->GetCurrentRaceContender(pVehicle->m_iVehicleId)
                                   : -1;
        // The grid lists contender numbers in starting order, so a contender's index is its place.
        // With a grid of 7, 2, 0, contender 2 is found at index 1 and takes start position 1. A
        // contender not found yields the end iterator, which the condition below rejects.
        const auto itPlace = std::find(aGrid.begin(), aGrid.end(), iContender);
        const int iGridIndex = static_cast<int>(itPlace - aGrid.begin());
        const RcStartPos* pPosition = GetStartPosition(bFirstPlace ? 0 : iGridIndex);
        // The test for a negative contender is needed besides the search: -1 stands for no
        // contender here, and an entry of -1 in the grid would otherwise match it.
        if (iContender >= 0 && itPlace != aGrid.end() && pPosition)
        {
            // The vehicle keeps its own grid index even when bFirstPlace sends it to position 0.
            // RecordPlayers copies this index later, so the placing has to come first.
            pVehicle->m_iGridIndex = iGridIndex;
            const Math::Matrix34 oPlace = pPosition->GetOwner().GetWorldMatrix();
            pVehicle->Teleport(oPlace.GetTranslation(), oPlace.GetQuaternion());
        }
        const float fHandicap =
            g_pGwChampionshipManager ? g_pGwChampionshipManager->GetContenderHandicap(iContender) : 0.0f;
        // Handicaps are kept in hundredths: a contender value of 15 reaches the vehicle as 0.15.
        pVehicle->SetUsualHandicap(fHandicap / 100.0f);
    }
}

// Outside a championship grid: every racer back in the race, the computer drivers' handicaps and, in team
// racing, each odd vehicle with the one before it.
void GwRace::PrepareField()
{
    // Teams, survivors and the local player count carry over from a previous run of the same race
    // object, so they are cleared before the field is walked again.
    m_iTeamCount = 0;
    m_aTeams.fill(Team());
    m_aSurvivors.fill(Survivor());
    m_iLocalPlayersInRace = 0;
    RcVehicle* pPrevious = nullptr;
    std::uint32_t k = 0;
    for (RcVehicle* pVehicle : g_pRcRaceManager->m_lRaceVehicles)
    {
        float fHandicap = 0.0f;
        if (pVehicle->IsLocalPlayer())
        {
            ++m_iLocalPlayersInRace;
        }
        else if (g_pGwRaceManager && g_pGwChampionshipManager)
        {
            // k counts every vehicle, local players included. With one local player at the front
            // of the list, the first computer driver therefore asks for driver 1, not 0.
            const std::uint32_t uDriver =
                g_pGwRaceManager->GetAiDriverId(g_pGwRaceManager->GetAiDifficulty(), k);
            fHandicap = g_pGwChampionshipManager->GetContenderHandicap(static_cast<int>(uDriver));
        }
        pVehicle->SetUsualHandicap(fHandicap / 100.0f);
        // An odd k guarantees that pPrevious is set. Five vehicles give the teams (0, 1) and (2,
        // 3); the fifth has no partner and joins no team. Pairs beyond s_iMaxTeams are left out,
        // which keeps the index inside m_aTeams.
        if (GetRaceMode() == s_iRaceModeTeams && k % 2 == 1 && m_iTeamCount < s_iMaxTeams)
        {
            m_aTeams[static_cast<std::size_t>(m_iTeamCount++)] =
                Team{pPrevious, pVehicle, pPrevious->m_pRaceStats, pVehicle->m_pRaceStats, 0};
        }
        pPrevious = pVehicle;
        ++k;
    }
}

// Online the record follows this peer's player slot; offline each local player's slot.
void GwRace::RecordPlayers()
{
    const RakNetNetworkManager* pNetwork = RakNetNetworkManager::GetSession();
    // A network peer owns a single record, always entry 0, whatever its slot in the session. The
    // slot only selects the vehicle, the racer and the new-record flag.
    const int iPlayers =
        pNetwork ? 1 : std::min(g_pRcRaceManager ? g_pRcRaceManager->GetLocalPlayerCount() : 0, 2);
    for (int iPlayer = 0; iPlayer < iPlayers; ++iPlayer)
    {
        const int iSlot = pNetwork ? pNetwork->GetLocalPlayerSlot() : iPlayer;
        // Skipping leaves this player's record exactly as it was before the preparation.
        if (iSlot == 255)
        {
            continue;
        }
        PlayerRecord& oRecord = m_aPlayers[static_cast<std::size_t>(iPlayer)];
        oRecord.m_pVehicle = GetVehicle(iSlot);
        oRecord.m_pRacer = GetRacer(iSlot);
        oRecord.m_uPlayerIndex = static_cast<std::uint8_t>(iPlayer);
        oRecord.m_iGridIndex = oRecord.m_pVehicle ? oRecord.m_pVehicle->m_iGridIndex : 0;
        oRecord.m_iFinalPlace = -1;
        oRecord.m_bMotorAlive = true;
        // Makes the first racing frame only note the position. Otherwise the jump from the
        // previous position to the grid would count as distance driven.
        oRecord.m_bPreviousPositionKnown = false;
        if (g_pGwRaceManager)
        {
            g_pGwRaceManager->m_abNewLapRecord[static_cast<std::size_t>(iSlot)] = false;
        }
    }
}

// ---- passages

void GwRace::OnStartLineCrossed(RcVehicleRaceStats* pRacer, bool bReverse, int iClock)
{
    // The framework's passage runs first, and the lap counter is read only afterwards, here and in
    // the best-lap record below.
    RcRace::OnStartLineCrossed(pRacer, bReverse, iClock);
    for (int iPlayer = 0; iPlayer < s_iLocalPlayers; ++iPlayer)
    {
        PlayerRecord& oRecord = m_aPlayers[static_cast<std::size_t>(iPlayer)];
        if (oRecord.m_pRacer != pRacer || !pRacer)
        {
            continue;
        }
        // A counter of 1 awards nothing and only clears the hit flag. After that, a lap with a hit
        // ends in the else branch, which clears the flag for the next lap, and a lap without one
        // earns the achievement. Exactly one of the two happens per crossing.
        if (!oRecord.m_bHitThisLap && pRacer->m_iLaps > 1)
        {
            Unlock(iPlayer, E_ACHIEVEMENT_CLEAN_LAP);
        }
        else
        {
            oRecord.m_bHitThisLap = false;
        }
        if (pRacer->m_iLaps > 1)
        {
            RecordBestLap(iPlayer, *pRacer);
        }
    }
}

// A point-to-point run is its racer's one lap, timed from the start signal to the end line.
void GwRace::OnEndLineCrossed(RcVehicleRaceStats* pRacer, int iClock)
{
    RcRace::OnEndLineCrossed(pRacer, iClock);
    for (int iPlayer = 0; iPlayer < s_iLocalPlayers; ++iPlayer)
    {
        if (pRacer != nullptr && m_aPlayers[static_cast<std::size_t>(iPlayer)].m_pRacer == pRacer)
        {
            RecordBestLap(iPlayer, *pRacer);
        }
    }
}

// A racer without a timed lap yet has no best lap to keep.
void GwRace::RecordBestLap(int iPlayer, const RcVehicleRaceStats& oRacer)
{
    std::uint32_t uRace = 0;
    std::uint32_t uPath = 0;
    std::uint32_t uLaps = 0;
    std::uint32_t uOpponents = 0;
    // Only the race and path numbers matter here. When no race is selected both are set to 0
    // again, so whatever the call left in them is not used and the time goes to the first race's
    // first path.
    if (!g_pGwRaceManager || !g_pGwRaceManager->GetSelectedRace(uRace, uPath, uLaps, uOpponents))
    {
        uRace = 0;
        uPath = 0;
    }
    const int iBest = oRacer.m_iBestLap;
    // Both limits are checked before the table is indexed. A best lap of zero or less, or the
    // framework's no-lap value, must not be stored, since the comparison below would take it for a
    // real time.
    if (iBest <= 0 || iBest == RcVehicleRaceStats::s_iNoBestLap || !g_pGwRaceManager ||
        uRace >= GwRaceManager::s_uMaxRaces || uPath >= GwRaceManager::s_uMaxPaths)
    {
        return;
    }
    // A reference into the race manager's table, so the assignment below updates the stored record
    // itself. Zero means no time yet. With 65000 stored, a lap of 64200 replaces it and raises the
    // flag, while a lap of 65000 changes nothing.
    std::uint32_t& uStored = g_pGwRaceManager->m_aBestLapTimes[iPlayer][uRace][uPath];
    if (uStored == 0 || uStored > static_cast<std::uint32_t>(iBest))
    {
        const RcVehicle* pTruck = oRacer.GetVehicle();
        // The flag is kept per racer slot, not per local player, to match the one RecordPlayers
        // clears; online the two numbers can differ.
        const int iSlot = pTruck ? pTruck->m_iVehicleId : iPlayer;
        if (iSlot >= 0 && static_cast<std::uint32_t>(iSlot) < RcRaceManager::s_uMaxRacerSlots)
        {
            g_pGwRaceManager->m_abNewLapRecord[static_cast<std::size_t>(iSlot)] = true;
        }
        uStored = static_cast<std::uint32_t>(iBest);
    }
}

// ---- the racing frame

int GwRace::Manage(Game::GameContext& oContext)
{
    RcRace::Manage(oContext);
    // The mode rules end racers and can finish the race, so they are held back in the editor and
    // in every state but racing.
    if (oContext.IsEditorMode() || GetState() != E_RACE_STATE_RACING)
    {
        return 0;
    }
    // The mode's rule runs before the players are measured, so UpdatePlayer sees trucks already
    // retired or ghosted in this frame.
    switch (GetRaceMode())
    {
    case s_iRaceModeLastTruck:
        UpdateLastTruckRunning();
        break;
    case s_iRaceModeTeams:
        UpdateTeams();
        break;
    case s_iRaceModeElimination:
        UpdateElimination();
        break;
    default:
        break;
    }
    const int iPlayers = g_pRcRaceManager ? std::min(g_pRcRaceManager->GetLocalPlayerCount(), 2) : 0;
    for (int iPlayer = 0; iPlayer < iPlayers; ++iPlayer)
    {
        UpdatePlayer(iPlayer, oContext.GetFrameTime());
    }
    return 0;
}

// A wrecked truck leaves the race; the standings order the racers by how long they lasted. The race ends
// once no local player or fewer than two trucks are left.
int GwRace::GetEliminationPlace(const RcVehicleRaceStats& oRacer) const
{
    // Finds the slot by comparing addresses, because survivors are stored by slot. The position is
    // rewritten every racing frame, so for a truck still running it is only provisional.
    for (int i = 0; i < s_iMaxRacers; ++i)
    {
        if (GetRacer(i) == &oRacer)
        {
            return m_aSurvivors[static_cast<std::size_t>(i)].m_iPosition;
        }
    }
    return -1;
}

void GwRace::UpdateLastTruckRunning()
{
    const int iRacers = GetSessionRacerCount();
    int iAlive = 0;
    for (int i = 0; i < iRacers; ++i)
    {
        Survivor& oSurvivor = m_aSurvivors[static_cast<std::size_t>(i)];
        RcVehicleRaceStats* pRacer = GetRacer(i);
        RcVehicle* pVehicle = pRacer ? pRacer->GetVehicle() : nullptr;
        // A truck already out is skipped, which freezes its survival time at the frame of its
        // wreck and keeps Finish and the local player count from being applied twice.
        if (!pVehicle || !oSurvivor.m_bInRace)
        {
            continue;
        }
        oSurvivor.m_iSurvivalTime = std::max(pRacer->m_iRaceTime, 0);
        if (pVehicle->IsMotorAlive())
        {
            ++iAlive;
            continue;
        }
        oSurvivor.m_bInRace = false;
        pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = true;
        pRacer->Finish(true);
        if (pVehicle->IsLocalPlayer())
        {
            --m_iLocalPlayersInRace;
        }
    }
    std::array<int, s_iMaxRacers> aiOrder{};
    std::iota(aiOrder.begin(), aiOrder.begin() + iRacers, 0);
    // Longest survival first. Times of 90000, 45000 and 90000 in slots 0, 1 and 2 give positions
    // 0, 2 and 1: the stable sort leaves equal times in slot order, so the places of trucks still
    // running do not flicker between frames.
    std::stable_sort(aiOrder.begin(), aiOrder.begin() + iRacers,
                     [&](int a, int b)
                     {
                         return m_aSurvivors[static_cast<std::size_t>(a)].m_iSurvivalTime >
                                m_aSurvivors[static_cast<std::size_t>(b)].m_iSurvivalTime;
                     });
    for (int iPosition = 0; iPosition < iRacers; ++iPosition)
    {
        m_aSurvivors[static_cast<std::size_t>(aiOrder[static_cast<std::size_t>(iPosition)])].m_iPosition =
            iPosition;
    }
    // Checked after the places are written, so the standings already include the wreck that ends
    // the race.
    if (m_iLocalPlayersInRace <= 0 || iAlive < 2)
    {
        FinishRace();
    }
}

// The smaller sum of the team-mates' ranks first; on equal sums the team with the better racer.
void GwRace::UpdateTeams()
{
    // A missing racer ranks as s_iMaxRacers, which puts its team behind comparable complete ones.
    const auto Rank = [](const RcVehicleRaceStats* pRacer)
    { return pRacer ? pRacer->m_iRank : s_iMaxRacers; };
    std::array<int, s_iMaxTeams> aiOrder{};
    std::iota(aiOrder.begin(), aiOrder.begin() + m_iTeamCount, 0);
    std::stable_sort(aiOrder.begin(), aiOrder.begin() + m_iTeamCount,
                     [&](int a, int b)
                     {
                         const Team& oA = m_aTeams[static_cast<std::size_t>(a)];
                         const Team& oB = m_aTeams[static_cast<std::size_t>(b)];
                         const int iSumA = Rank(oA.m_pRacer0) + Rank(oA.m_pRacer1);
                         const int iSumB = Rank(oB.m_pRacer0) + Rank(oB.m_pRacer1);
                         // Ranks 0 and 3 against 1 and 2 both add up to 3; the better single rank,
                         // 0 against 1, then puts the first team ahead.
                         if (iSumA != iSumB)
                         {
                             return iSumA < iSumB;
                         }
                         return std::min(Rank(oA.m_pRacer0), Rank(oA.m_pRacer1)) <
                                std::min(Rank(oB.m_pRacer0), Rank(oB.m_pRacer1));
                     });
    for (int iPosition = 0; iPosition < m_iTeamCount; ++iPosition)
    {
        m_aTeams[static_cast<std::size_t>(aiOrder[static_cast<std::size_t>(iPosition)])].m_iRank = iPosition;
    }
}

// Racers by their passes of the progress path, most first: the first racer with passes p at index i
// where p + i is the racer count marks the cut, and everyone behind it who still runs is out.
void GwRace::UpdateElimination()
{
    const int iRacers = GetSessionRacerCount();
    std::array<RcVehicleRaceStats*, s_iMaxRacers> apSorted{};
    int iCount = 0;
    for (int i = 0; i < iRacers; ++i)
    {
        if (RcVehicleRaceStats* pRacer = GetRacer(i))
        {
            apSorted[static_cast<std::size_t>(iCount++)] = pRacer;
        }
    }
    std::stable_sort(apSorted.begin(), apSorted.begin() + iCount,
                     [](const RcVehicleRaceStats* pA, const RcVehicleRaceStats* pB)
                     { return pA->m_iPathPasses > pB->m_iPathPasses; });
    // With four racers whose passes are 3, 3, 2 and 1, index 0 gives 3 + 0 and index 1 gives 3 + 1
    // = 4. The cut falls at index 1, and the racers at indices 2 and 3 go out. With passes of 1,
    // 1, 1 and 1 the cut is the last racer and nobody is eliminated.
    int iCut = -1;
    for (int i = 0; i < iCount && iCut < 0; ++i)
    {
        const int iPasses = apSorted[static_cast<std::size_t>(i)]->m_iPathPasses;
        iCut = iPasses > 0 && iPasses + i == iRacers ? i : -1;
    }
    for (int i = iCut + 1; iCut >= 0 && i < iCount; ++i)
    {
        RcVehicleRaceStats& oRacer = *apSorted[static_cast<std::size_t>(i)];
        RcVehicle* pVehicle = oRacer.GetVehicle();
        // The cut can stay in place for many frames, so vehicles that are already ghosts, or
        // wrecked, are passed over instead of being finished again.
        if (pVehicle && !pVehicle->m_bGhost && pVehicle->IsMotorAlive())
        {
            pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = true;
            pVehicle->SetGhost(true);
            oRacer.Finish(true);
        }
    }
}

// ---- a local player's statistics and achievements

void GwRace::UpdatePlayer(int iPlayer, float fFrameTime)
{
    PlayerRecord& oRecord = m_aPlayers[static_cast<std::size_t>(iPlayer)];
    RcVehicle* pVehicle = oRecord.m_pVehicle;
    if (!pVehicle || !g_pGwGameEngine)
    {
        return;
    }
    PlayerStatistics& oStats = g_pGwGameEngine->m_aPlayerStats[iPlayer];
    const Math::Vector3 vPosition = pVehicle->GetOwner().GetWorldPos();
    // Adds the straight line between two frames' positions, so the total sums short segments.
    if (oRecord.m_bPreviousPositionKnown)
    {
        oStats.m_fDistanceDriven += (vPosition - oRecord.m_vPreviousPosition).Length();
    }
    oRecord.m_vPreviousPosition = vPosition;
    oRecord.m_bPreviousPositionKnown = true;
    const bool bAlive = pVehicle->IsMotorAlive();
    if (!bAlive)
    {
        // One death per wreck, however long the wreck stays on the track.
        if (oRecord.m_bMotorAlive)
        {
            ++oStats.m_uDeaths;
        }
        Unlock(iPlayer, E_ACHIEVEMENT_WRECKED);
        if (oRecord.m_pRacer && oRecord.m_pRacer->m_fRemainingDistance <= s_fCloseToFinish)
        {
            Unlock(iPlayer, E_ACHIEVEMENT_WRECKED_NEAR_FINISH);
        }
    }
    // Stored only after the comparison above, which needs the state of the previous frame to
    // recognise a new wreck.
    oRecord.m_bMotorAlive = bAlive;
    UpdateBoost(oRecord, iPlayer);
    UpdateDrift(oRecord, iPlayer, fFrameTime);
}

// A boost started on a full gauge and run dry without a knock.
void GwRace::UpdateBoost(PlayerRecord& oRecord, int iPlayer)
{
    const GwVehicle* pTruck = oRecord.m_pVehicle->GetOwner().GetComponent<GwVehicle>();
    if (!pTruck)
    {
        return;
    }
    if (!oRecord.m_bBoostingFromFull)
    {
        // Taken before the gauge is looked at, so a boost counts only when the gauge was seen full
        // in an earlier frame. By the time boosting shows, the gauge may already have dropped:
        // full in one frame, then boosting at slightly less in the next, still starts a run.
        const bool bSeenBefore = oRecord.m_bFullBoostSeen;
        if (pTruck->m_fBoostTime == pTruck->m_fBoostMaxTime)
        {
            oRecord.m_bFullBoostSeen = true;
        }
        if (bSeenBefore && pTruck->IsBoosting())
        {
            oRecord.m_bFullBoostSeen = false;
            oRecord.m_bBoostingFromFull = true;
            oRecord.m_bHitWhileBoostingFromFull = false;
        }
        return;
    }
    // Releasing the boost early ends the run without an award. After a knock the run stays open
    // but cannot be awarded, until the boost stops. An award closes the run too, so one emptied
    // gauge unlocks only once.
    if (!pTruck->IsBoosting())
    {
        oRecord.m_bBoostingFromFull = false;
    }
    else if (pTruck->m_fBoostTime <= 0.0f && !oRecord.m_bHitWhileBoostingFromFull)
    {
        Unlock(iPlayer, E_ACHIEVEMENT_FULL_BOOST);
        oRecord.m_bBoostingFromFull = false;
    }
}

void GwRace::UpdateDrift(PlayerRecord& oRecord, int iPlayer, float fFrameTime)
{
    const RcVehicle& oVehicle = *oRecord.m_pVehicle;
    const RcVehiclePhysic* pPhysic = oVehicle.m_pVehiclePhysic;
    bool bGrounded = false;
    for (int i = 0; pPhysic && i < oVehicle.GetWheelCount(); ++i)
    {
        // One wheel on the ground is enough to count as grounded.
        bGrounded = bGrounded || pPhysic->GetWheels()[i]->m_bOnGround;
    }
    // Without a physics object the loop never runs and bGrounded stays false, so the first half of
    // the test also protects the pointer used in the second. Leaving the ground or ceasing to
    // drift for a single frame loses the time gathered so far.
    if (!bGrounded || pPhysic->GetDriftAmount() == 0.0f)
    {
        oRecord.m_fDriftTimer = 0.0f;
        return;
    }
    oRecord.m_fDriftTimer += fFrameTime;
    if (oRecord.m_fDriftTimer >= s_fDriftAchievementTime)
    {
        Unlock(iPlayer, E_ACHIEVEMENT_DRIFT);
        // Starting again from zero makes a drift that goes on need another full five seconds
        // before the next unlock call.
        oRecord.m_fDriftTimer = 0.0f;
    }
}

int GwRace::GetTeamRank(const RcVehicle* pVehicle) const
{
    for (int i = 0; i < m_iTeamCount; ++i)
    {
        const Team& oTeam = m_aTeams[static_cast<std::size_t>(i)];
        if (oTeam.m_pVehicle0 == pVehicle || oTeam.m_pVehicle1 == pVehicle)
        {
            return oTeam.m_iRank;
        }
    }
    // A vehicle left without a partner shares the last team's rank: with two teams it gets 1. With
    // no teams at all the result is -1, so callers must not use it as an index unchecked.
    return m_iTeamCount - 1;
}
