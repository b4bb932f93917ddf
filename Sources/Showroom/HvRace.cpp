/*
 * Runs the showroom's test drive as a race on the framework's rules, passing over the truck race
 * layer for per-frame management and preparation. Manage holds the cars through the intro and
 * countdown, drives the first screen and brings the music in line with the mute flag. PrepareRace
 * first gives a computer-driven first car back to the player, then prepares the race and starts
 * the fade. The music handle ties PlayRaceSound, which replaces the sound, to ApplyMute, which
 * pauses it. AppendGuiDump writes the state of cars, music, clock, fade and camera as text lines.
 */
#include "Sources/Showroom/HvRace.h"

#include "Common/Racing/Camera/RcCameraMode.h"
#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Vehicle/RcSimuGearBox.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/PostProcessManager.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelFadeToColor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelTime.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Showroom/HvCamModeMgr.h"
#include "Sources/Showroom/HvCarModelAnim.h"
#include "Sources/Showroom/HvCloseUpState.h"
#include "Sources/Showroom/HvShowRoomChoices.h"
#include "Sources/Showroom/HvVehicle.h"

#include <cstdio>

using namespace Corvane;

namespace
{

constexpr float MUSIC_MIN_DISTANCE = 50.0f;  // m
constexpr float MUSIC_MAX_DISTANCE = 500.0f; // m

} // namespace

HvRace::HvRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc) : GwRace(oOwner, oDesc)
{
}

HvRace::~HvRace()
{
    m_oFirstScreen.Destroy();
}

int HvRace::PostObjectInit(Game::GameContext& oContext)
{
    // The base's result is kept and returned after the test drive's own setup, which the editor
    // skips.
    const int iResult = GwRace::PostObjectInit(oContext);
    if (!oContext.IsEditorMode())
    {
        // The test drive never counts a lap.
        SetLapCount(0);
        m_oFirstScreen.Create();
    }
    return iResult;
}

int HvRace::SpawnRacers()
{
    // The race manager spawns the cars; without one the result is 0, the same as success.
    return g_pGwRaceManager ? g_pGwRaceManager->SpawnShowroomCars() : 0;
}

int HvRace::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    // The framework's rules alone: the truck races' modes have nothing to do here.
    if (const int iResult = RcRace::Manage(oContext))
    {
        return iResult;
    }
    // Read after the framework's step, so a state it has just changed to is the one acted on.
    const RaceState eState = GetState();
    if (eState == E_RACE_STATE_INTRO || eState == E_RACE_STATE_COUNTDOWN)
    {
        HoldCars(eState == E_RACE_STATE_COUNTDOWN);
    }
    // The first screen's time runs in the intro alone; the countdown hides its root but does not
    // destroy it.
    if (eState == E_RACE_STATE_INTRO)
    {
        m_oFirstScreen.Update(oContext.GetFrameTime());
    }
    else if (eState == E_RACE_STATE_COUNTDOWN && m_oFirstScreen.GetRoot())
    {
        m_oFirstScreen.GetRoot()->SetVisible(false);
    }
    // Runs in each state, so a change of the mute flag reaches the music at the next completed
    // step.
    ApplyMute();
    return 0;
}

void HvRace::HoldCars(bool bCountdown)
{
    if (!g_pRcRaceManager)
    {
        return;
    }
    // Null entries and inactive owners are skipped. Both held states cancel a close-up, while
    // velocities are cleared in the countdown alone.
    for (RcVehicle* pVehicle : g_pRcRaceManager->m_lRaceVehicles)
    {
        if (!pVehicle || pVehicle->GetOwner().IsInactive())
        {
            continue;
        }
        if (HvVehicle* pCar = pVehicle->GetOwner().GetComponent<HvVehicle>())
        {
            pCar->CancelCloseUp();
        }
        // Stays null in the intro or without a rigid body, which leaves the car's motion alone.
        Physics::Actor* pBody =
            bCountdown && pVehicle->m_pRigidBody ? pVehicle->m_pRigidBody->GetPhysicActor(0) : nullptr;
        if (pBody)
        {
            // Cleared again on each step of the countdown, so speed gained between steps does not
            // build up.
            pBody->SetLinearVelocity(Math::Vector3());
            pBody->SetAngularVelocity(Math::Vector3());
        }
    }
}

void HvRace::ApplyMute()
{
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    // Before any music has started, or once its handle is no longer valid, there is nothing to
    // pause.
    if (!pDriver || !pDriver->GetBusSounds().IsValid(m_hMusic))
    {
        return;
    }
    Audio::BusSounds& oBuses = pDriver->GetBusSounds();
    const bool bPaused = oBuses.GetState(m_hMusic) == Audio::BusSounds::s_iStatePaused;
    // The bus is touched only when its paused state differs from the flag. An unmuted sound that
    // has stopped does not count as paused, so this does not start it again.
    if (m_bMusicMuted != bPaused)
    {
        oBuses.SetState(m_hMusic,
                        m_bMusicMuted ? Audio::BusSounds::s_iStatePaused : Audio::BusSounds::s_iStatePlaying);
    }
}

void HvRace::PlayRaceSound()
{
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    // Without a music path or an audio driver, a sound already playing is left as it is.
    if (GetMusicPath().IsEmpty() || !pDriver)
    {
        return;
    }
    Audio::BusSounds& oBuses = pDriver->GetBusSounds();
    // Stopped before the handle is overwritten below, since afterwards this class could no longer
    // reach the old sound.
    oBuses.SetState(m_hMusic, Audio::BusSounds::s_iStateStopped);
    const int iEvent = pDriver->RegisterEvent(GetMusicPath().GetString());
    m_hMusic = pDriver->PlayOnBus(s_iMusicBus, iEvent,
                                  {GetMusicGain(), MUSIC_MIN_DISTANCE, MUSIC_MAX_DISTANCE, true});
    oBuses.SetState(m_hMusic, Audio::BusSounds::s_iStatePlaying);
}

bool HvRace::PrepareRace()
{
    // Comes before the framework's preparation, so the car is handed back even when that
    // preparation then fails.
    HandBackFirstCar();
    // The framework's preparation: the truck races' grids and records have nothing to do here.
    if (!RcRace::PrepareRace())
    {
        return false;
    }
    // The drive opens out of white.
    QelFadeToColor::Activate(0, 0.3f, 0.1f, Math::Vector3(1.0f, 1.0f, 1.0f), 1);
    return true;
}

// A race prepared again while the computer drives the first car, once its configuration is applied, gives
// the car back to the player.
void HvRace::HandBackFirstCar()
{
    // An empty vehicle list must be caught before front() is called, which is undefined on an
    // empty list.
    RcVehicle* pFirst = g_pRcRaceManager && !g_pRcRaceManager->m_lRaceVehicles.empty()
                            ? g_pRcRaceManager->m_lRaceVehicles.front()
                            : nullptr;
    HvVehicle* pCar = pFirst ? pFirst->GetOwner().GetComponent<HvVehicle>() : nullptr;
    // A car already driven by the player needs nothing, and one whose setup is pending is left
    // until a later preparation.
    if (!pCar || pCar->IsHuman() || pCar->m_bSetupPending)
    {
        return;
    }
    // The order is AI driving off, then the virtual controller disabled if the car has one, then
    // control set to human.
    pCar->SetAIDriving(false);
    if (RcController* pComputer = pCar->GetOwner().GetComponent<RcVirtualController>())
    {
        pComputer->SetEnabled(false);
    }
    pCar->SetControl(VehicleControl(VehicleControl::E_CONTROL_HUMAN));
    if (pCar->m_bFinished)
    {
        pCar->SetFinished(false);
    }
    // Reached only after a hand-back; the early return above leaves the race state alone.
    SetState(E_RACE_STATE_RACING);
}

namespace
{

// The level's day clock, as racer 0's car found it.
const QelTime* FindDayClock()
{
    // The conditional yields a temporary list, a copy or an empty one, which the range-for keeps
    // alive for the whole loop. The first car in list order that has a clock supplies it.
    for (const RcVehicle* pVehicle :
         g_pRcRaceManager ? g_pRcRaceManager->m_lRaceVehicles : std::list<RcVehicle*>())
    {
        const HvVehicle* pCar = pVehicle ? pVehicle->GetOwner().GetComponent<HvVehicle>() : nullptr;
        if (pCar && pCar->m_pDayClock)
        {
            return pCar->m_pDayClock;
        }
    }
    return nullptr;
}

// The car's models, which of them shows and what of the shown generation it drives with.
void AppendModels(const HvVehicle& oCar, std::string& sOut)
{
    // Gear box and rigid body are optional: a car without them prints a torque of 0 or a centre of
    // 0,0,0.
    const RcSimuGearBox* pGearBox = oCar.GetOwner().GetComponent<RcSimuGearBox>();
    const GameServices::RigidBody* pBody = oCar.GetOwner().GetComponent<GameServices::RigidBody>();
    const Math::Vector3 vCentre = pBody ? pBody->GetCenterOfMassOffset() : Math::Vector3();
    char szLine[256];
    // The two digits of models= stand for models 0 and 1, so models=10 means that only the first
    // exists. snprintf cuts a line that is too long and still ends it with a null.
    std::snprintf(szLine, sizeof(szLine),
                  "car %d models=%d%d model_state=%d peak_torque=%g motor_life=%g centre_of_mass=%g,%g,%g\n",
                  oCar.m_iVehicleId, oCar.GetModelAnim(0) ? 1 : 0, oCar.GetModelAnim(1) ? 1 : 0,
                  oCar.m_iModelState, pGearBox ? static_cast<double>(pGearBox->m_fPeakTorque) : 0.0,
                  static_cast<double>(oCar.m_fMotorLifeMax), static_cast<double>(vCentre.x),
                  static_cast<double>(vCentre.y), static_cast<double>(vCentre.z));
    sOut += szLine;
}

// What the car's models light, counted over both (the model not shown lights nothing), and whether their
// paint reflects the level's cube map.
void AppendLamps(const HvVehicle& oCar, std::string& sOut)
{
    // Slot 0 counts front flares, slot 1 back flares and slot 2 spot lights, summed over both
    // models.
    int aiLit[3] = {};
    bool bReflection = false;
    for (int i = 0; i < 2; ++i)
    {
        const HvCarModelAnim* pModel = oCar.GetModelAnim(i);
        if (!pModel)
        {
            continue;
        }
        for (const Corvane::Graphics::LensFlareInstance* pFlare : pModel->GetFrontFlares())
        {
            aiLit[0] += pFlare->m_bVisible ? 1 : 0;
        }
        for (const Corvane::Graphics::LensFlareInstance* pFlare : pModel->GetBackFlares())
        {
            aiLit[1] += pFlare->m_bVisible ? 1 : 0;
        }
        for (const Corvane::Graphics::Light* pBeam : pModel->GetSpotLights())
        {
            // A beam counts as lit by its intensity, whereas the flares go by their visible flag.
            aiLit[2] += pBeam->m_fIntensity > 0.0f ? 1 : 0;
        }
        const auto& lPaint = pModel->GetPaintMaskCopies();
        // Only the first paint copy of each model is looked at, and one model with the texture is
        // enough for a 1.
        bReflection = bReflection || (!lPaint.empty() && lPaint.front()->GetDefinition().GetTexture(
                                                             Corvane::Core::StringId("ReflectionMap")));
    }
    char szLine[160];
    std::snprintf(szLine, sizeof(szLine),
                  "car %d lamps headlamps=%d brake_lamps=%d beams=%d reflection_map=%d\n", oCar.m_iVehicleId,
                  aiLit[0], aiLit[1], aiLit[2], bReflection ? 1 : 0);
    sOut += szLine;
}

void AppendCar(const HvVehicle& oCar, std::string& sOut)
{
    const Corvane::GameServices::Actor* pSecond = oCar.m_apModelActors[1];
    char szLine[512];
    // Speed is multiplied by 3.6, metres a second to kilometres an hour, so 10 prints as 36.0. The
    // boost factor prints as 1.00 while the car is not boosting.
    std::snprintf(szLine, sizeof(szLine),
                  "car %d name=%s type=%d control=%s model0=%s model1=%s speed=%.1f boost=%.3f cooldown=%.3f "
                  "boost_factor=%.2f blur=%d alt=%d back=%d hour=%d\n",
                  oCar.m_iVehicleId, oCar.GetOwner().GetName().c_str(), oCar.GetCarType(),
                  oCar.IsHuman() ? "Human" : "AI",
                  oCar.m_apModelActors[0] ? oCar.m_apModelActors[0]->GetName().c_str() : "none",
                  pSecond ? pSecond->GetName().c_str() : "none", static_cast<double>(oCar.GetSpeed() * 3.6f),
                  static_cast<double>(oCar.m_fBoostTime), static_cast<double>(oCar.m_fBoostCooldown),
                  static_cast<double>(oCar.IsBoosting() ? oCar.GetBoostAcceleration() : 1.0f),
                  oCar.m_bSpeedBlurOn ? 1 : 0, oCar.m_bAltView ? 1 : 0, oCar.m_bLookBack ? 1 : 0,
                  oCar.m_iClockHour);
    sOut += szLine;
    AppendModels(oCar, sOut);
    AppendLamps(oCar, sOut);
    // The showroom's choices as the car took them: the paint entry of each model and the wheel set.
    std::snprintf(szLine, sizeof(szLine), "car %d choices=%d,%d,%d\n", oCar.m_iVehicleId,
                  oCar.m_aiConfigChoices[0], oCar.m_aiConfigChoices[1], oCar.m_aiConfigChoices[2]);
    sOut += szLine;
}

// The music as its bus plays it, the engine's pause counter and the showroom's choices that outlive the
// drive.
void AppendMusicAndChoices(Audio::BusSounds::Handle hMusic, std::string& sOut)
{
    const Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    // Find can give null, in which case bus, gain and played time all print as 0.
    const Audio::BusSounds::Sound* pMusic = pDriver ? pDriver->GetBusSounds().Find(hMusic) : nullptr;
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    const HvShowRoomChoices& oChoices = HvShowRoomChoices::GetInstance();
    char szLine[256];
    // The sport= value is taken from m_bAmbiance, so the key and the field have different names.
    std::snprintf(
        szLine, sizeof(szLine),
        "testdrive_music bus=%d gain=%g played=%.3f\n"
        "testdrive_pause counter=%d in_game_menu=%d\n"
        "showroom_choices old=%d colour=%d wheels=%d sport=%d\n",
        pMusic ? pMusic->m_iBus : 0, pMusic ? static_cast<double>(pMusic->m_oSettings.m_fGain) : 0.0,
        pMusic ? static_cast<double>(pMusic->m_fPlayed) : 0.0, pEngine ? pEngine->GetPauseCounter() : 0,
        pEngine && pEngine->IsInGameMenuOpen() ? 1 : 0, oChoices.m_iOldGenerationShown,
        oChoices.m_iColourIndex, oChoices.m_iWheelSet, oChoices.m_bAmbiance ? 1 : 0);
    sOut += szLine;
}

} // namespace

void HvRace::AppendGuiDump(std::string& sOut) const
{
    // Counts the racers that have an HvVehicle, which can be fewer than the entries in the vehicle
    // list.
    int iCars = 0;
    for (const RcVehicle* pVehicle :
         g_pRcRaceManager ? g_pRcRaceManager->m_lRaceVehicles : std::list<RcVehicle*>())
    {
        if (const HvVehicle* pCar = pVehicle ? pVehicle->GetOwner().GetComponent<HvVehicle>() : nullptr)
        {
            AppendCar(*pCar, sOut);
            ++iCars;
        }
    }
    const Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    char szLine[512];
    // Without an audio driver the music state prints as s_iNoState and both buses as not paused.
    // The buffer can be reused for later lines because each is copied into sOut first.
    std::snprintf(szLine, sizeof(szLine),
                  "testdrive cars=%d muted=%d music=%d bus1_paused=%d bus2_paused=%d "
                  "time_factor=%g frozen_depth=%d\n",
                  iCars, m_bMusicMuted ? 1 : 0,
                  pDriver ? pDriver->GetBusSounds().GetState(m_hMusic) : Audio::BusSounds::s_iNoState,
                  pDriver && pDriver->GetBusSounds().IsBusPaused(1) ? 1 : 0,
                  pDriver && pDriver->GetBusSounds().IsBusPaused(2) ? 1 : 0,
                  static_cast<double>(QelGameContext::GetInstance().GetTimeFactor()),
                  QelGameContext::GetInstance().GetTimeFactorDepth());
    sOut += szLine;
    AppendMusicAndChoices(m_hMusic, sOut);
    // The clock line is left out when no car has found a clock, so a reader of the dump must not
    // count on a fixed number of lines.
    if (const QelTime* pClock = FindDayClock())
    {
        std::snprintf(szLine, sizeof(szLine), "clock %02d:%02d running=%d factor=%g\n", pClock->GetHour(),
                      pClock->GetMinute(), pClock->IsRunning() ? 1 : 0,
                      static_cast<double>(pClock->GetTimeFactor()));
        sOut += szLine;
    }
    // Describes the last fade activated by whichever code asked for it, not necessarily the one
    // from PrepareRace.
    const QelFadeToColor::Activation& oFade = QelFadeToColor::GetLast();
    std::snprintf(szLine, sizeof(szLine), "fade count=%d kind=%d times=%g,%g colour=%g,%g,%g last=%d\n",
                  QelFadeToColor::GetCount(), oFade.m_iKind, static_cast<double>(oFade.m_fFirstTime),
                  static_cast<double>(oFade.m_fSecondTime), static_cast<double>(oFade.m_vColour.x),
                  static_cast<double>(oFade.m_vColour.y), static_cast<double>(oFade.m_vColour.z),
                  oFade.m_iLast);
    sOut += szLine;
    if (g_pRcCameraModeMgr)
    {
        const int iMode = g_pRcCameraModeMgr->GetCurrentMode(0);
        RcCameraMode* pMode = g_pRcCameraModeMgr->GetMode(iMode, 0);
        const HvCloseUpState* pCloseUp = HvCamModeMgr::GetCloseUp(pMode);
        const RcVehicle* pTarget = pMode ? pMode->GetTargetVehicle() : nullptr;
        // m from the followed car's origin to the close-up's eye.
        const float fEyeRange =
            pCloseUp && pTarget
                ? (pCloseUp->GetEye() - pTarget->GetOwner().GetWorldMatrix().GetTranslation()).Length()
                : 0.0f;
        std::snprintf(szLine, sizeof(szLine),
                      "camera mode=%d auto=%d closeup=%d blend=%.3f distance=%.2f eye_range=%.2f\n", iMode,
                      g_pRcCameraModeMgr->IsAutoCamera(0) ? 1 : 0, pCloseUp && pCloseUp->IsOn() ? 1 : 0,
                      pCloseUp ? static_cast<double>(pCloseUp->GetBlend()) : 0.0,
                      pCloseUp ? static_cast<double>(pCloseUp->GetDistance()) : 0.0,
                      static_cast<double>(fEyeRange));
        sOut += szLine;
    }
    Graphics::PostProcessManager* pManager =
        QelGameContext::GetInstance().GetRenderer()->GetPostProcessManager();
    // Without a manager the index is -1, so the test below also guards the use of pManager inside
    // its block.
    const int iBlur = pManager ? pManager->GetPostProcessIndex("SpeedRadialBlur") : -1;
    if (iBlur >= 0)
    {
        sOut += std::string("postprocess \"SpeedRadialBlur\" view0=") +
                (pManager->IsEnabled(iBlur, 0) ? "1" : "0") + "\n";
    }
}
