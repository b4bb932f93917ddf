/*
 * Runs a race from the grid to its results. PrepareRace puts the race manager's vehicles on the
 * grid and opens the intro, StartCountdown starts the timer that Manage runs down to StartRacing,
 * and FinishRace closes the race. While racing, each frame advances the clock, the racers'
 * progress and the ranking, and gate passages, from local gates or from peers, go through
 * OnGateCrossed into the racer's statistics. UpdateRanking also decides when everybody who matters
 * is done. m_apRacers is indexed by vehicle id, m_apRanking by place.
 */
#include "Common/Racing/Race/RcRace.h"

#include "Common/Racing/Ai/AiPilot.h"
#include "Common/Racing/Ai/RcAiMgr.h"
#include "Common/Racing/Ai/RcForeCaster.h"
#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Controller/RcHumanController.h"
#include "Common/Racing/Hud/RcBaseHUD.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Common/Racing/Race/RcCatchUp.h"
#include "Common/Racing/Race/RcMultiPath.h"
#include "Common/Racing/Race/RcPortalTrigger.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcRacePath.h"
#include "Common/Racing/Race/RcStartPos.h"
#include "Common/Racing/Race/RcStartRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/BankSound.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Corvane;

RcRace* g_pRcRace = nullptr;
// While set, Manage labels every ranked vehicle with its control type, place, laps and checkpoint.
bool g_bShowControlTypes = false;

namespace
{

constexpr float s_fMusicMinDistance = 50.0f;  // m
constexpr float s_fMusicMaxDistance = 500.0f; // m
// The devices of a race started without the menus, and the one the menus bind for themselves.
constexpr int s_iFirstPlayerDevice = 0;
constexpr int s_iSecondPlayerDevice = 1;
constexpr int s_iMenuDevice = 5;
constexpr float s_fLabelHeight = 3.0f;    // m above the vehicle: the control line
constexpr float s_fLapLabelHeight = 2.0f; // m above the vehicle: the lap line

// Tested before an id is cast to an index, as a negative one would turn into a huge unsigned
// number.
bool IsSlot(int iSlot)
{
    return iSlot >= 0 && iSlot < RcRace::s_iMaxRacers;
}

bool IsNetworkSession()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    return pEngine && pEngine->IsInNetworkSession();
}

// The racer still takes part in the race's end: on track, or not known to be done by everybody.
bool IsStillRacing(const RcVehicleRaceStats& oRacer, bool bAlive)
{
    // A racer stops counting as racing when two things hold: it is off the track (finished by its
    // statistics or its vehicle, or its motor dead) and IsDone() agrees. One that has crossed the
    // line but is not done yet still counts.
    const RcVehicle* pVehicle = oRacer.GetVehicle();
    return (!oRacer.m_bFinished && bAlive && !(pVehicle && pVehicle->m_bFinished)) || !oRacer.IsDone();
}

bool IsAlive(const RcVehicleRaceStats& oRacer)
{
    // A racer without a vehicle counts as not alive.
    return oRacer.GetVehicle() && oRacer.GetVehicle()->IsMotorAlive();
}

bool IsLocal(const RcVehicleRaceStats& oRacer)
{
    return oRacer.GetVehicle() && oRacer.GetVehicle()->IsLocalPlayer();
}

// Races started without the menus have no devices bound: the first player takes device 0, a second one
// configured on this machine device 1.
void BindFallbackDevices()
{
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    // A first device that is already bound means the bindings are made, and they stay as they are.
    if (oInput.HasDevice(s_iFirstPlayerDevice))
    {
        return;
    }
    oInput.ClearDeviceBindings(s_iMenuDevice);
    oInput.BindDevice(s_iFirstPlayerDevice, 0);
    if (oInput.IsSecondPlayerConfigured())
    {
        oInput.BindDevice(s_iSecondPlayerDevice, 1);
    }
}

} // namespace

RcRace::RcRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
    g_pRcRace = this;
    // The gates hold the race by its weak link: made now, their first crossing in the race allocates nothing.
    GetWeakLink();
}

RcRace::~RcRace()
{
    // A race constructed after this one has taken the pointer over and must keep it.
    if (g_pRcRace == this)
    {
        g_pRcRace = nullptr;
    }
    // Manage sets the block every frame; without this the last value would outlive the race and
    // could keep the menu shut.
    QelGuiManager::GetInstance().SetBlockInGameMenu(false);
}

void RcRace::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<int>("NbLaps", &RcRace::m_iNbLaps));
    pMap->Add(new Core::FieldMember<int>("NbCheckPoints", &RcRace::m_iNbCheckPoints));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Path", &RcRace::m_oPath));
    pMap->Add(new Core::FieldMember<Core::HandleResource>("Music", &RcRace::m_oMusic));
    pMap->Add(new Core::FieldMember<float>("Music gain", &RcRace::m_fMusicGain));
    pMap->Add(new Core::FieldMember<bool>("(Editor) Play Alone", &RcRace::m_bPlayAlone));
    pMap->Add(new Core::FieldMember<bool>("(Editor) Config IA", &RcRace::m_bConfigIA));
    pMap->Add(new Core::FieldMember<bool>("(Editor) No Reverse", &RcRace::m_bNoReverse));
}

// ---- the level's life

int RcRace::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    if (const auto* pBank = GetOwner().GetComponent<GameServices::BankSound>())
    {
        m_iBeepSound = pBank->GetResource(static_cast<int>(s_uBeepSound));
        m_iStartSound = pBank->GetResource(static_cast<int>(s_uStartSound));
    }
    const GameServices::Actor* pPathActor = m_oPath.GetActor();
    m_pRacePath = pPathActor ? pPathActor->GetComponent<RcRacePath>() : nullptr;
    // The editor's test options are for test runs from the editor alone.
    if (!oContext.IsPlayFromEditor())
    {
        // Left set, m_bConfigIA would also give a normal race the editor's intro length in
        // PrepareRace.
        m_bPlayAlone = false;
        m_bConfigIA = false;
        m_bNoReverse = false;
    }
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    if ((m_bPlayAlone || m_bConfigIA) && g_pRcRaceManager)
    {
        g_pRcRaceManager->SetupEditorRace();
    }
    SpawnRacers();
    return 0;
}

int RcRace::Start(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    m_pCatchUp = GetOwner().GetComponent<RcCatchUp>();
    // A freshly loaded level knows no start position yet: this places nobody. The race session prepares
    // again once the level is ready.
    PrepareRace();
    BindFallbackDevices();
    PlayRaceSound();
    // The grid search gives Start its result, so a level without a race path or a start race makes
    // Start fail.
    return FindStartGrid();
}

int RcRace::FindStartGrid()
{
    // Emptied first, so that a search that fails leaves a count of 0 and PlaceRacer moves nobody
    // to an old place.
    m_iStartPositionCount = 0;
    m_apStartPositions.fill(nullptr);
    RcStartRace* pGrid = m_pRacePath ? m_pRacePath->GetStartRace() : nullptr;
    if (!pGrid)
    {
        return CV_E_FAILED;
    }
    m_pMultiPath = m_pRacePath->GetMultiPath();
    // The race path's own progress path comes first, then the actor of this name. With neither,
    // racing frames skip progress, racer times and catch-up but still rank.
    if (!m_pMultiPath)
    {
        const GameServices::Actor* pActor = GameServices::ObjectFactory::GetActorByName("Multipath");
        m_pMultiPath = pActor ? pActor->GetComponent<RcMultiPath>() : nullptr;
    }
    if (const int iResult = pGrid->TakeLevelGrid(GetOwner().GetLevel()))
    {
        return iResult;
    }
    m_iStartPositionCount = pGrid->CollectStartPositions(m_apStartPositions);
    return CV_OK;
}

int RcRace::Stop(Game::GameContext& oContext)
{
    if (!oContext.IsEditorMode())
    {
        m_apRacers.fill(nullptr);
    }
    return 0;
}

int RcRace::SpawnRacers()
{
    return 0;
}

// ---- preparation and start

bool RcRace::PrepareRace()
{
    if (!QelGameContext::GetInstance().IsEditorMode() && m_pRacePath)
    {
        const int iCheckpoints = m_pRacePath->PrepareCheckPoints();
        // -1 leaves the level's own NbCheckPoints in force. The count has to be settled before
        // PlaceRacers, which copies it into every racer.
        if (iCheckpoints != -1)
        {
            m_iNbCheckPoints = iCheckpoints;
        }
        m_pRacePath->Reset();
    }
    m_fIntroValue = m_bConfigIA ? s_fEditorIntroValue : s_fIntroValue;
    PlaceRacers();
    m_eState = E_RACE_STATE_INTRO;
    // Manage does not run this timer down during the intro: the race stays there until
    // StartCountdown is called.
    m_fStateTimer = m_fIntroValue;
    SetRaceClock(0);
    ResetComputerDrivers();
    if (g_pCurrentHUD)
    {
        g_pCurrentHUD->Reset();
    }
    PrepareCameras();
    return true;
}

// The racers were put back on the grid: the drivers look for their place on their paths again.
void RcRace::ResetComputerDrivers() const
{
    if (!g_pRcAiMgr)
    {
        return;
    }
    if (g_pRcAiMgr->m_pForeCaster)
    {
        g_pRcAiMgr->m_pForeCaster->ResetBorderCursors();
    }
    for (int i = 0; i < g_pRcAiMgr->GetPilotCount(); ++i)
    {
        g_pRcAiMgr->GetPilot(i)->Reset();
    }
}

void RcRace::PlaceRacers()
{
    m_uRacerCount = 0;
    int iGridIndex = 0;
    if (!g_pRcRaceManager)
    {
        return;
    }
    const std::list<RcVehicle*>& lVehicles = g_pRcRaceManager->m_lRaceVehicles;
    // From the back of the list: with vehicles A, B and C and three start positions, C gets grid
    // place 0, B gets 1 and A gets 2.
    for (auto it = lVehicles.rbegin(); it != lVehicles.rend(); ++it)
    {
        // A vehicle whose id is no slot is neither placed nor counted.
        if (IsSlot((*it)->m_iVehicleId))
        {
            PlaceRacer(**it, iGridIndex);
        }
    }
}

void RcRace::PlaceRacer(RcVehicle& oVehicle, int& iGridIndex)
{
    const auto uSlot = static_cast<std::size_t>(oVehicle.m_iVehicleId);
    RcVehicleRaceStats* pRacer = oVehicle.m_pRaceStats;
    m_apRacers[uSlot] = pRacer;
    if (pRacer)
    {
        pRacer->Reset();
        // Checkpoints are numbered from 0, so this is one past the last number: 8 in a race with
        // checkpoints 0 to 7.
        pRacer->m_iStartCheckpoint = m_iNbCheckPoints;
        pRacer->m_iCurrentCheckpoint = m_iNbCheckPoints;
        pRacer->m_iLapTarget = m_iNbLaps;
    }
    oVehicle.Reset();
    // Comes after the vehicle's reset. The vehicle waits on the grid with gravity off until
    // StartRacing undoes both.
    oVehicle.m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = true;
    oVehicle.SetDisableGravity(true);
    // The racer count and iGridIndex rise together while places last, so the index stays within
    // the start positions. With two positions and three vehicles, the third finds 2 + 1 > 2 and is
    // not moved to the grid.
    if (static_cast<int>(m_uRacerCount) + 1 <= m_iStartPositionCount)
    {
        const Math::Matrix34 oPlace =
            m_apStartPositions[static_cast<std::size_t>(iGridIndex)]->GetOwner().GetWorldMatrix();
        oVehicle.m_iGridIndex = iGridIndex++;
        oVehicle.Teleport(oPlace.GetTranslation(), oPlace.GetQuaternion());
        // The reset left the respawn point at the origin: a truck that falls before its progress gives it
        // one (in the intro, before the first gate) comes back to its grid place instead.
        oVehicle.SetRespawnPoint(oPlace.GetTranslation(), oPlace.GetQuaternion());
    }
    if (oVehicle.m_bFinished)
    {
        oVehicle.SetFinished(false);
    }
    if (oVehicle.IsHuman())
    {
        // Cleared before the event goes out, so that whoever hears of the control change finds the
        // flag already down.
        oVehicle.m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING] = false;
        oVehicle.DispatchEvent(E_VEHICLE_EVENT_CONTROL_CHANGED, &oVehicle);
        if (RcHumanController* pController = oVehicle.GetOwner().GetComponent<RcHumanController>())
        {
            pController->Reset();
            pController->SetEnabled(true);
        }
    }
    if (oVehicle.m_bGhost)
    {
        oVehicle.SetGhost(false);
    }
    m_apVehicles[uSlot] = &oVehicle;
    // Counts placed vehicles, those without racer statistics included.
    ++m_uRacerCount;
}

void RcRace::PrepareCameras() const
{
    if (!QelGameContext::GetInstance().IsEditorMode() && g_pRcCameraModeMgr)
    {
        g_pRcCameraModeMgr->PrepareRaceCameras();
    }
}

// Gives the first beep; RunCountdown adds one at two seconds and one at one second left, and
// StartRacing the start sound.
void RcRace::StartCountdown()
{
    m_fStateTimer = s_fCountdown;
    m_eState = E_RACE_STATE_COUNTDOWN;
    if (g_pRcCameraModeMgr)
    {
        g_pRcCameraModeMgr->StartCountdownCameras();
    }
    PlayCountdownSound(s_uBeepSound);
}

void RcRace::StartRacing()
{
    for (RcVehicleRaceStats* pRacer : m_apRacers)
    {
        RcVehicle* pVehicle = pRacer ? pRacer->GetVehicle() : nullptr;
        if (!pVehicle)
        {
            continue;
        }
        pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = false;
        // A negative race time marks a racer that has not started, and RunRacingFrame leaves such
        // a racer's times alone. Zero sets them going.
        if (pRacer->m_iRaceTime < 0)
        {
            pRacer->m_iRaceTime = 0;
            pRacer->m_iLapStart = 0;
        }
        pRacer->m_iCurrentLapTime = 0;
        pVehicle->DispatchEvent(E_VEHICLE_EVENT_RACE_STARTED, pVehicle);
        pVehicle->SetDisableGravity(false);
    }
    // From here the timer measures the start animation, and racing frames run it down.
    m_fStateTimer = s_fStartAnimation;
    m_eState = E_RACE_STATE_RACING;
    PlayCountdownSound(s_uStartSound);
    // Has to follow the change of state: OnGateCrossed drops all but the note of a line passage
    // while the race is not in the racing state.
    ApplyHeldPassages();
}

void RcRace::ApplyHeldPassages()
{
    // Replayed in the order they came in. Should one of them end the race, those after it are
    // still noted as line passages but count no more.
    for (int i = 0; i < m_iHeldPassages; ++i)
    {
        const HeldPassage& oPassage = m_aHeldPassages[static_cast<std::size_t>(i)];
        OnGateCrossed(oPassage.m_pRacer, oPassage.m_eType, oPassage.m_iCode, oPassage.m_iCheckpoint,
                      oPassage.m_iClock);
    }
    m_iHeldPassages = 0;
}

// ---- the frame

int RcRace::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    UpdateInGameMenuBlock();
    if (g_bShowControlTypes)
    {
        DrawControlTypes();
    }
    // The frame that ends the countdown does not race as well, so the clock is still 0 until the
    // next frame.
    if (m_eState == E_RACE_STATE_RACING)
    {
        RunRacingFrame(oContext.GetFrameTime());
    }
    else if (m_eState == E_RACE_STATE_COUNTDOWN)
    {
        RunCountdown(oContext.GetFrameTime());
    }
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    // The stream is resumed once, in the first frame that is not paused, and not again until
    // PlayRaceSound starts another.
    if (m_bMusicPending && !oContext.IsPaused() && pDriver)
    {
        pDriver->SetStreamState(m_hMusic, Audio::AudioDriver::s_iStreamResume);
        m_bMusicPending = false;
    }
    return 0;
}

void RcRace::RunRacingFrame(float fFrameTime)
{
    if (m_fStateTimer > 0.0f)
    {
        m_fStateTimer -= fFrameTime;
    }
    // Seconds are summed in a double and the clock is rounded from the sum, so rounding errors do
    // not add up. At 60 frames a second, adding a rounded 17 ms each frame would gain 20 ms every
    // second.
    m_dRaceTime += static_cast<double>(fFrameTime);
    m_iRaceClock = static_cast<int>(std::lround(m_dRaceTime * 1000.0));
    if (m_pMultiPath)
    {
        // -1 stands for no local player in that place. Both distances are read before the loop
        // changes any, so every vehicle is measured against the same standings.
        float fLeader = -1.0f;
        float fLast = -1.0f;
        FindCatchUpDistances(fLeader, fLast);
        for (RcVehicleRaceStats* pRacer : m_apRacers)
        {
            if (!pRacer)
            {
                continue;
            }
            m_pMultiPath->UpdateRacerProgress(*pRacer);
            // A finished racer keeps the time it finished with.
            if (!pRacer->m_bFinished && pRacer->m_iRaceTime >= 0)
            {
                pRacer->m_iRaceTime = m_iRaceClock;
                // Milliseconds: a lap begun at 61200 stands at 13800 when the clock shows 75000.
                pRacer->m_iCurrentLapTime = pRacer->m_iRaceTime - pRacer->m_iLapStart;
            }
            if (m_pCatchUp && pRacer->GetVehicle())
            {
                m_pCatchUp->UpdateVehicleFactor(*pRacer->GetVehicle(), pRacer->m_fRemainingDistance, fLeader,
                                                fLast);
            }
        }
    }
    // Last, so that the racers are ranked by this frame's distances.
    UpdateRanking();
}

// Last frame's ranking: the leader's distance when the leader is a local player, and that of the last
// place of the race when a local player holds it.
void RcRace::FindCatchUpDistances(float& fLeader, float& fLast) const
{
    // Ranks start at 0, so the last of six racers has rank 5. A local player racing alone holds
    // both places and sets both distances.
    const int iLast = g_pRcRaceManager ? static_cast<int>(g_pRcRaceManager->m_uRacerCount) - 1 : -1;
    for (const RcVehicleRaceStats* pRacer : m_apRacers)
    {
        if (!pRacer || !IsLocal(*pRacer))
        {
            continue;
        }
        if (pRacer->m_iRank == 0)
        {
            fLeader = pRacer->m_fRemainingDistance;
        }
        if (pRacer->m_iRank == iLast)
        {
            fLast = pRacer->m_fRemainingDistance;
        }
    }
}

// A frame that takes the timer past both marks at once beeps once, for the first.
void RcRace::RunCountdown(float fFrameTime)
{
    const float fOld = m_fStateTimer;
    m_fStateTimer -= fFrameTime;
    if (m_fStateTimer <= 0.0f)
    {
        StartRacing();
    }
    else if ((fOld > 2.0f && m_fStateTimer <= 2.0f) || (fOld > 1.0f && m_fStateTimer <= 1.0f))
    {
        PlayCountdownSound(s_uBeepSound);
    }
}

void RcRace::DrawControlTypes() const
{
    const Math::Color oColor(1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < m_iRankedCount; ++i)
    {
        const RcVehicleRaceStats& oRacer = *m_apRanking[static_cast<std::size_t>(i)];
        const RcVehicle* pVehicle = oRacer.GetVehicle();
        if (!pVehicle)
        {
            continue;
        }
        const GameServices::Actor& oActor = pVehicle->GetOwner();
        const Math::Vector3 vPosition = oActor.GetWorldPos();
        const Math::Vector3 vControl =
            vPosition - oActor.GetWorldMatrix().GetAxisY() + Math::Vector3(0.0f, 0.0f, s_fLabelHeight);
        Graphics::RenderUtils::Printf3D(vControl, oColor, "%d %s %d / %d", i,
                                        pVehicle->GetControl().GetName().c_str(), oRacer.m_iRank + 1,
                                        static_cast<int>(m_uRacerCount));
        Graphics::RenderUtils::Printf3D(vPosition + Math::Vector3(0.0f, 0.0f, s_fLapLabelHeight), oColor,
                                        "Lap %d Checkpoint %d", oRacer.m_iLaps, oRacer.m_iCurrentCheckpoint);
    }
}

// The menu can be opened while racing and, in a network session, during the intro as well; the
// countdown and the end of the race keep it shut.
void RcRace::UpdateInGameMenuBlock()
{
    const bool bOpen =
        m_eState == E_RACE_STATE_RACING || (m_eState == E_RACE_STATE_INTRO && IsNetworkSession());
    QelGuiManager::GetInstance().SetBlockInGameMenu(!bOpen);
}

// ---- gates, ranking and the finish

namespace
{

// A passage that may finish a racer: a start or end line crossed along the gate.
bool IsLinePassage(int iType, int iCode)
{
    // Crossing a line against the gate's direction does not qualify.
    return (iType == PortalType::START_LINE || iType == PortalType::END_LINE) &&
           iCode == RcPortalTrigger::s_iCrossingNormal;
}

} // namespace

void RcRace::OnGateCrossed(RcVehicleRaceStats* pRacer, PortalType::Type eType, int iCode, int iCheckpoint,
                           int iClock)
{
    if (!pRacer)
    {
        return;
    }
    // Noted before the state is looked at, so a line passage that arrives after the end of the
    // race is still on record for the racer.
    if (IsLinePassage(eType, iCode))
    {
        pRacer->NoteLinePassage(iClock);
    }
    if (m_eState != E_RACE_STATE_RACING)
    {
        return;
    }
    switch (eType)
    {
    case PortalType::START_LINE:
        OnStartLineCrossed(pRacer, iCode == RcPortalTrigger::s_iCrossingReverse, iClock);
        break;
    case PortalType::END_LINE:
        // An end line crossed backwards has no effect, whereas the start line passes the direction
        // on to the racer.
        if (iCode == RcPortalTrigger::s_iCrossingNormal)
        {
            OnEndLineCrossed(pRacer, iClock);
        }
        break;
    case PortalType::CHECK_POINT:
        // The code is not looked at, so a checkpoint counts in both directions. The ranking waits
        // for the end of the next racing frame.
        pRacer->OnCheckPoint(iClock, iCheckpoint);
        break;
    }
}

void RcRace::OnStartLineCrossed(RcVehicleRaceStats* pRacer, bool bReverse, int iClock)
{
    pRacer->OnStartLine(bReverse, iClock);
    if (!bReverse)
    {
        // Ranked at once, as this passage may be the racer's finish and so end the race. A reverse
        // passage waits for the frame's own ranking.
        UpdateRanking();
    }
}

void RcRace::OnEndLineCrossed(RcVehicleRaceStats* pRacer, int iClock)
{
    pRacer->OnEndLine(iClock);
    UpdateRanking();
}

void RcRace::UpdateRanking()
{
    RankRacers();
    const RakNetNetworkManager* pNetwork = RakNetNetworkManager::GetSession();
    // The chain exists in network sessions alone; elsewhere it starts broken.
    bool bChain = IsNetworkSession();
    const std::uint32_t uMask = pNetwork ? pNetwork->GetOccupiedSlotMask() : 0u;
    bool bAllDone = true;
    for (int i = 0; i < m_iRankedCount; ++i)
    {
        // The call stands left of the && so that it runs for every racer, even after one that is
        // not done: it sets flags and hands the chain on to the next place.
        bAllDone = IsRankedRacerDone(i, bChain, uMask) && bAllDone;
    }
    // IsRankedRacerDone read the previous ranking's value during the loop; the new one counts from
    // the next ranking on.
    m_bLocalPlayersDone = bAllDone;
    // With nobody ranked the loop does not run, and this counts as everybody done.
    if (bAllDone)
    {
        FinishRace();
    }
}

// The ranking is made from the racers in slot order every time, so that the same standings rank the same.
void RcRace::RankRacers()
{
    ListRacers();
    // qsort hands over the addresses of the array's entries, so CompareRacers receives pointers to
    // racer pointers.
    std::qsort(m_apRanking.data(), static_cast<std::size_t>(m_iRankedCount), sizeof(RcVehicleRaceStats*),
               &CompareRacers);
    LinkRanking();
}

void RcRace::ListRacers()
{
    m_iRankedCount = 0;
    for (RcVehicleRaceStats* pRacer : m_apRacers)
    {
        if (pRacer)
        {
            m_apRanking[static_cast<std::size_t>(m_iRankedCount++)] = pRacer;
        }
    }
}

// Positions and the neighbours ahead and behind as the ranking stands.
void RcRace::LinkRanking()
{
    for (int i = 0; i < m_iRankedCount; ++i)
    {
        RcVehicleRaceStats& oRacer = *m_apRanking[static_cast<std::size_t>(i)];
        // The ranking is a ring. With four racers the one ahead of the leader is (-1 + 4) % 4 = 3,
        // the last, and the one behind the last is (4 + 4) % 4 = 0, the leader. A lone racer is
        // its own neighbour on both sides.
        const auto Neighbour = [&](int iPosition)
        { return m_apRanking[static_cast<std::size_t>((iPosition + m_iRankedCount) % m_iRankedCount)]; };
        oRacer.m_iRank = i;
        oRacer.m_pVehicleAhead = Neighbour(i - 1)->GetVehicle();
        oRacer.m_pVehicleBehind = Neighbour(i + 1)->GetVehicle();
    }
}

// Orders the racers by the ranks they already carry, not by CompareRacers, which suits ranks set
// from outside the ranking.
void RcRace::RankByPositions()
{
    if (m_iRankedCount == 0)
    {
        ListRacers();
    }
    // As unsigned numbers negative ranks become the largest and sort last. Equal ranks keep their
    // order, and LinkRanking then closes gaps: 0, 2, 5 become 0, 1, 2.
    std::stable_sort(m_apRanking.begin(), m_apRanking.begin() + m_iRankedCount,
                     [](const RcVehicleRaceStats* pA, const RcVehicleRaceStats* pB)
                     { return static_cast<unsigned>(pA->m_iRank) < static_cast<unsigned>(pB->m_iRank); });
    LinkRanking();
}

// In a network race a racer is done once every peer has seen it finish; the chain of done racers from the
// leader down lets a racer count as done on the peers' word alone.
bool RcRace::IsRankedRacerDone(int iPosition, bool& bChain, std::uint32_t uMask)
{
    RcVehicleRaceStats& oRacer = *m_apRanking[static_cast<std::size_t>(iPosition)];
    RcVehicle* pVehicle = oRacer.GetVehicle();
    const bool bAlive = IsAlive(oRacer);
    // Each peer has the flag bit of its slot, and uMask holds the occupied slots: with slots 0 and
    // 2 taken, uMask is 5 and a racer flagged by slot 2 (4) passes. This needs an unbroken chain
    // or a dead motor; a finished racer also passes once the previous ranking found the local
    // players done.
    if (((bChain || !bAlive) && (oRacer.m_uFlags & uMask) != 0) ||
        (m_bLocalPlayersDone && oRacer.m_bFinished))
    {
        oRacer.m_uFlags |= RcVehicleRaceStats::s_uFlagDone;
    }
    else
    {
        // From here down the ranking, the peers' flags help dead vehicles alone.
        bChain = false;
    }
    if (!IsStillRacing(oRacer, bAlive))
    {
        return true;
    }
    if (!bAlive)
    {
        RakNetNetworkManager* pNetwork = RakNetNetworkManager::GetSession();
        // Without a session no peer has to confirm a dead vehicle, so it gets the done flag
        // straight away.
        if (!pNetwork)
        {
            oRacer.m_uFlags |= RcVehicleRaceStats::s_uFlagDone;
        }
        else if (pVehicle &&
                 !(pVehicle->GetControl() == VehicleControl::E_CONTROL_NETWORK && oRacer.m_uFlags == 0))
        {
            oRacer.m_uFlags |= static_cast<std::uint8_t>(1u << pNetwork->GetLocalPlayerSlot());
            pNetwork->SendVehicleFinished(static_cast<std::uint32_t>(pVehicle->m_iVehicleId));
        }
    }
    // Of the racers still racing, the local ones hold the race open. The others do not, and
    // FinishRace estimates results for those still alive.
    return !IsLocal(oRacer);
}

void RcRace::FinishRace()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    // A network client leaves the state as it is: the results are worked out by the host, or by a
    // game without a session.
    if (pEngine && pEngine->IsNetworkSessionClient())
    {
        return;
    }
    // Ended from outside the ranking (the developer's "End Race" in the first racing frame), the race may
    // not have ranked its racers yet: the estimates go in rank order, and the results are listed by it.
    RankRacers();
    int iSlowestLap = 0;
    int iLatestFinish = 0;
    std::array<RcVehicleRaceStats*, s_iMaxRacers> apByRank{};
    for (RcVehicleRaceStats* pRacer : m_apRacers)
    {
        if (!pRacer)
        {
            continue;
        }
        // The lap target comes from the level's NbLaps, so it is clamped before it bounds the walk
        // through the lap times.
        const int iLaps = std::clamp(pRacer->m_iLapTarget, 0, RcVehicleRaceStats::s_iMaxLaps);
        for (int i = 0; i < iLaps; ++i)
        {
            iSlowestLap = std::max(iSlowestLap, pRacer->m_aiLapTimes[static_cast<std::size_t>(i)]);
        }
        if (pRacer->m_bFinished)
        {
            iLatestFinish = std::max(iLatestFinish, std::max(pRacer->m_iRaceTime, 0));
        }
        if (IsSlot(pRacer->m_iRank))
        {
            apByRank[static_cast<std::size_t>(pRacer->m_iRank)] = pRacer;
        }
    }
    // Nobody has a finish time, so one is made up from the slowest lap: three laps with a slowest
    // of 62000 ms give 186000 ms. It stays 0 if no lap time is known either.
    if (iLatestFinish == 0)
    {
        iLatestFinish = m_iNbLaps * iSlowestLap;
    }
    for (RcVehicleRaceStats* pRacer : apByRank)
    {
        const bool bAlive = pRacer && IsAlive(*pRacer);
        if (bAlive && IsStillRacing(*pRacer, bAlive))
        {
            // Each estimate becomes the base of the next one, which is why the walk has to go in
            // rank order.
            iLatestFinish = pRacer->EstimateResult(iSlowestLap, iLatestFinish);
        }
    }
    if (RakNetNetworkManager* pNetwork = RakNetNetworkManager::GetSession())
    {
        // Sent after the estimates, so that the racers' results are settled by then.
        pNetwork->SendRaceResults();
    }
    m_eState = E_RACE_STATE_RACE_OVER;
}

// ---- sound

void RcRace::PlayRaceSound()
{
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    if (m_oMusic.GetPath().IsEmpty() || !pDriver)
    {
        return;
    }
    // The handle is about to be overwritten; a stream still playing could not be stopped through
    // it afterwards.
    if (pDriver->IsStreamPlaying(m_hMusic))
    {
        pDriver->SetStreamState(m_hMusic, Audio::AudioDriver::s_iStreamStop);
    }
    m_hMusic =
        pDriver->CreateStream(m_oMusic.GetPath(), m_fMusicGain, s_fMusicMinDistance, s_fMusicMaxDistance);
    // A handle of 0 means there is no stream, so there is nothing to start or resume.
    if (m_hMusic != 0)
    {
        pDriver->SetStreamState(m_hMusic, Audio::AudioDriver::s_iStreamStart);
        m_bMusicPending = true;
    }
}

void RcRace::PlayCountdownSound(unsigned uIndex)
{
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    // An index that is neither of the two sounds gives -1 and stays silent, like a sound the
    // level's bank did not supply.
    const int iSound = uIndex == s_uBeepSound ? m_iBeepSound : (uIndex == s_uStartSound ? m_iStartSound : -1);
    if (iSound < 0 || !pDriver)
    {
        return;
    }
    // A sound still playing is cut off, so the new one starts on its mark and the one handle is
    // enough for both.
    if (pDriver->IsEventPlaying(m_hCountdownSound))
    {
        pDriver->StopEvent(m_hCountdownSound, Audio::AudioDriver::s_iStopImmediate);
    }
    m_hCountdownSound =
        pDriver->PlayEventAt(iSound, GetOwner().GetWorldPos(), Audio::AudioDriver::EventSettings());
}

// ---- network passages

namespace
{

// The peer that drives a racer: the one in the racer's owner slot, or the host when that slot is empty.
bool IsDrivenBy(std::uint32_t uRacerSlot, std::uint8_t uSenderSlot)
{
    const RakNetNetworkManager* pNetwork = RakNetNetworkManager::GetSession();
    if (!pNetwork)
    {
        return false;
    }
    // Slots repeat over the racers: if there were four, racer 6 would belong to slot 2. The
    // remainder also keeps the shift below within the slot count.
    const std::uint32_t uOwnerSlot =
        uRacerSlot % static_cast<std::uint32_t>(RakNetNetworkManager::s_iSlotCount);
    const bool bOwnerPresent = (pNetwork->GetOccupiedSlotMask() & (1u << uOwnerSlot)) != 0;
    return bOwnerPresent ? uSenderSlot == uOwnerSlot
                         : static_cast<int>(uSenderSlot) == pNetwork->GetHostSlot();
}

} // namespace

// A peer reports only the passages of the racers it drives: anything else would let it add or take laps,
// or finish, any racer of the race, this machine's players included.
bool RcRace::OnPeerGateCrossed(std::uint8_t uSenderSlot, std::uint8_t uGateType, std::uint8_t uCrossingCode,
                               std::uint32_t uGateId, std::uint32_t uRacerSlot, std::uint32_t uRaceClock)
{
    // The values come from the network, so they are checked before one is cast to a PortalType and
    // another is used to look up a vehicle.
    const bool bWellFormed = uRacerSlot < RcRaceManager::s_uMaxRacerSlots &&
                             uGateType <= PortalType::CHECK_POINT &&
                             (uCrossingCode == RcPortalTrigger::s_iCrossingNormal ||
                              uCrossingCode == RcPortalTrigger::s_iCrossingReverse);
    RcVehicle* pVehicle =
        bWellFormed && g_pRcRaceManager ? g_pRcRaceManager->FindRaceVehicle(uRacerSlot) : nullptr;
    // Once the race is over every truck is the computer's here, but a passage its driver sent before may
    // still come in: it only shows whether a result was the racer's finish.
    const bool bOver = m_eState >= E_RACE_STATE_RACE_OVER;
    // While the race is on, passages are taken for network vehicles alone: a truck driven on this
    // machine reports through its own gates. False tells the caller that the passage was refused.
    if (!pVehicle || !pVehicle->m_pRaceStats ||
        (!bOver && pVehicle->GetControl() != VehicleControl::E_CONTROL_NETWORK) ||
        !IsDrivenBy(uRacerSlot, uSenderSlot))
    {
        return false;
    }
    const HeldPassage oPassage{pVehicle->m_pRaceStats, static_cast<PortalType::Type>(uGateType),
                               uCrossingCode, static_cast<int>(uGateId), static_cast<int>(uRaceClock)};
    // The peers' starts differ by a frame or more: a truck at the front of the grid may cross the line
    // before this race has released its racers, and that lap must count here too.
    if (m_eState < E_RACE_STATE_RACING)
    {
        // Past s_iMaxHeldPassages a passage is dropped, and the answer is true all the same.
        if (m_iHeldPassages < s_iMaxHeldPassages)
        {
            m_aHeldPassages[static_cast<std::size_t>(m_iHeldPassages++)] = oPassage;
        }
        return true;
    }
    // Carries the sender's clock, not this machine's, so the racer is timed where it is driven and
    // the delay of the message does not lengthen its lap.
    OnGateCrossed(oPassage.m_pRacer, oPassage.m_eType, oPassage.m_iCode, oPassage.m_iCheckpoint,
                  oPassage.m_iClock);
    return true;
}

void RcRace::NoteHostPassage(std::uint8_t uGateType, std::uint8_t uCrossingCode, std::uint32_t uRacerSlot,
                             std::uint32_t uRaceClock)
{
    RcVehicle* pVehicle = uRacerSlot < RcRaceManager::s_uMaxRacerSlots && g_pRcRaceManager
                              ? g_pRcRaceManager->FindRaceVehicle(uRacerSlot)
                              : nullptr;
    // Takes note of the line passage without going through OnGateCrossed, so neither the racer's
    // line handling nor the ranking runs, whatever the state of the race.
    if (pVehicle && pVehicle->m_pRaceStats && IsLinePassage(uGateType, uCrossingCode))
    {
        pVehicle->m_pRaceStats->NoteLinePassage(static_cast<int>(uRaceClock));
    }
}

bool RcRace::AwaitsDriverPassages() const
{
    const RakNetNetworkManager* pNetwork = RakNetNetworkManager::GetSession();
    if (!pNetwork)
    {
        return false;
    }
    const std::uint8_t uLocalSlot = pNetwork->GetLocalPlayerSlot();
    return std::any_of(m_apRacers.begin(), m_apRacers.end(),
                       [uLocalSlot](const RcVehicleRaceStats* pRacer)
                       {
                           // A racer counts here when its host result is open and another machine
                           // drives it. If its owner has left, the host is the driver, so on the
                           // host such a racer is not waited for.
                           return pRacer && pRacer->IsHostResultOpen() && pRacer->GetVehicle() &&
                                  !IsDrivenBy(static_cast<std::uint32_t>(pRacer->GetVehicle()->m_iVehicleId),
                                              uLocalSlot);
                       });
}

// ---- queries

void RcRace::SetRaceClock(int iClock)
{
    // Both clocks are set, because the next racing frame works the whole milliseconds out from
    // m_dRaceTime and would overwrite a change made to m_iRaceClock alone.
    m_iRaceClock = iClock;
    m_dRaceTime = static_cast<double>(iClock) / 1000.0;
}

RcVehicleRaceStats* RcRace::GetRacer(int iSlot) const
{
    // Null for a slot out of range as well as for one without a racer.
    return IsSlot(iSlot) ? m_apRacers[static_cast<std::size_t>(iSlot)] : nullptr;
}

RcVehicle* RcRace::GetVehicle(int iSlot) const
{
    return IsSlot(iSlot) ? m_apVehicles[static_cast<std::size_t>(iSlot)] : nullptr;
}

RcVehicleRaceStats* RcRace::GetRanked(int iPosition) const
{
    // Bounded by the ranked count, not the array's size, since entries past the count may be left
    // from an earlier ranking.
    return iPosition >= 0 && iPosition < m_iRankedCount ? m_apRanking[static_cast<std::size_t>(iPosition)]
                                                        : nullptr;
}

RcStartPos* RcRace::GetStartPosition(int i) const
{
    return i >= 0 && i < m_iStartPositionCount ? m_apStartPositions[static_cast<std::size_t>(i)] : nullptr;
}
