/*
 * Gives a vehicle its engine, brake, skid, surface and collision sounds, as samples in numbered
 * slots or, for engine, shifts and speed, as cues when the driver is in event mode. PostObjectInit
 * turns the loaded bank indices and surface names into events and masks, Start fetches the driver
 * and the tuned values, and Manage then follows the vehicle's speed, throttle, drift and ground
 * frame by frame. Contacts play one-shot sounds beside that. Gains are property values or, for a
 * human's vehicle, settings whose changes arrive through OnSettingChanged. Stop silences the slots
 * but keeps their handles, while the cues are let go.
 */
#include "Common/Racing/Sound/RcVehicleSnd.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/Vehicle/RcGearBox.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/BankSound.h"
#include "Corvane/GameServices/SoundListener3D.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelFlagsRegisterer.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

using namespace Corvane;
using Audio::SoundCue;
using Audio::SoundInstance;

namespace
{

const char* const ENGINE_GAIN_KEY = "%s.EngineGain";
const char* const GEAR_SHIFT_GAIN_KEY = "%s.GearShiftGain";
const char* const BRAKE_GAIN_KEY = "%s.BrakeGain";
const char* const SKID_GAIN_KEY = "%s.SkidGain";
const char* const COLLISION1_GAIN_KEY = "%s.Collision1Gain";
const char* const COLLISION2_GAIN_KEY = "%s.Collision2Gain";
const char* const SURFACE_GAIN_KEY = "%s.SurfaceGain.%d";
const char* const SURFACE_MIN_PITCH_KEY = "%s.SurfaceMinPitch.%d";
const char* const SURFACE_MAX_PITCH_KEY = "%s.SurfaceMaxPitch.%d";

// The six gain settings: the slot whose gain each one is, and whether a change reaches the playing sound
// at once (brake and skid take their volume every frame anyway).
struct GainSetting
{
    const char* szKey;
    int iSlot;
    bool bSetsVolume;
};
// A row's position is also its setting's index in m_xSettings: Settings lists these rows first and
// ApplyChangedGain asks for ids by row number, so the order here and there must stay the same.
const GainSetting s_aGainSettings[] = {
    {ENGINE_GAIN_KEY, RcVehicleSnd::E_SLOT_ENGINE, true},
    {GEAR_SHIFT_GAIN_KEY, RcVehicleSnd::E_SLOT_GEAR_SHIFT, true},
    {BRAKE_GAIN_KEY, RcVehicleSnd::E_SLOT_BRAKE, false},
    {SKID_GAIN_KEY, RcVehicleSnd::E_SLOT_SKID, false},
    {COLLISION1_GAIN_KEY, RcVehicleSnd::E_SLOT_COLLISION1, true},
    {COLLISION2_GAIN_KEY, RcVehicleSnd::E_SLOT_COLLISION2, true},
};

// The surface gains' place among the settings: after the six gains.
constexpr std::size_t SURFACE_GAIN_SETTING = std::size(s_aGainSettings);

constexpr float GAIN_STEP = 0.01f;
constexpr float MIN_PITCH_STEP = 0.05f;
constexpr float MAX_PITCH_STEP = 1.0f;
constexpr float PITCH_LIMIT = 50.0f;

constexpr std::uint32_t RACE_LINE_FLAG = 0x20000u;
constexpr std::uint32_t NEVER_A_SURFACE_FLAG = 0x8000u;

constexpr std::uint8_t SPEED_CUE_PLAYERS = 2; // the local players whose cameras may hear the speed
constexpr float KMH_PER_MS = 3.6f;
constexpr float REV_UP_RATE = 20.0f;       // m/s² per unit of throttle while counting down
constexpr float REV_DOWN_RATE = 10.0f;     // m/s² with the throttle released
constexpr float REV_TOP_SHARE = 0.2f;      // of the top speed
constexpr float CUE_RPM_HEADROOM = 100.0f; // the engine cue's "rpm" stays this far below its maximum
constexpr float PITCH_SPAN = 13.0f;        // the engine sample's pitch at twice its recorded rpm
constexpr float PITCH_SPEED = 2.0f;        // m/s: the lowest speed of the skid and surface pitches
constexpr float SURFACE_SPEED = 1.0f;      // m/s: surfaces roll above it
constexpr float BRAKE_DELAY = 0.3f;        // s of braking before the brake sounds
// A throttle at or below this counts as braking; a lighter negative throttle leaves the brake
// timer at zero.
constexpr float BRAKE_THROTTLE = -0.5f;
constexpr float COLLISION1_SPEED = 0.5f;  // m/s
constexpr float COLLISION1_SCALE = 0.08f; // volume factor per m/s

bool IsRaceCountingDown()
{
    return g_pRcRaceManager && g_pRcRaceManager->IsCountingDown();
}

Audio::CueSettings MakeCueSettings(float fMinDistance, float fMaxDistance, bool bEngine)
{
    Audio::CueSettings oSettings;
    oSettings.m_fMinDistance = fMinDistance;
    oSettings.m_fMaxDistance = fMaxDistance;
    oSettings.m_abFlags = {bEngine, false, true};
    return oSettings;
}

} // namespace

RcVehicleSnd::RcVehicleSnd(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
    // This only reserves room. The lists stay empty until they are loaded and may end up with
    // different lengths, which is why UpdateSurfaces works with the shortest.
    for (auto* pList : {&m_vSurfaceGain, &m_vSurfaceMinPitch, &m_vSurfaceMaxPitch})
    {
        pList->reserve(s_iSurfaceCount);
    }
    m_vSurfaceString.reserve(s_iSurfaceCount);
    m_vSurfaceBankIndex.reserve(s_iSurfaceCount);
    m_auSurfaceMask.reserve(s_iSurfaceCount);
}

RcVehicleSnd::~RcVehicleSnd()
{
    // Settings hold plain pointers to their listeners, so a vehicle destroyed without Stop must
    // still be taken off them here.
    RcSettingBinding::StopListening(*this);
}

// Gains and the surface gain and pitch lists go through accessors because their setters also pass
// the value to MirrorTunable; the rest are written straight into the fields. Bank indices and
// surface strings become events and masks in PostObjectInit, so they have to be loaded before it
// runs.
void RcVehicleSnd::AddMembers(Core::MemberMap* pMap)
{
    using C = RcVehicleSnd;
    pMap->Add(new Core::FieldMember<int>("Engine bank index", &C::m_iEngineBankIndex));
    pMap->Add(Core::MakeGenericMember<float>("Engine gain", &C::GetEngineGain, &C::SetEngineGain));
    pMap->Add(new Core::FieldMember<float>("Engine original rpm", &C::m_fEngineOriginalRpm));
    pMap->Add(new Core::FieldMember<int>("Gear shift bank index", &C::m_iGearShiftBankIndex));
    pMap->Add(Core::MakeGenericMember<float>("Gear shift gain", &C::GetGearShiftGain, &C::SetGearShiftGain));
    pMap->Add(new Core::FieldMember<int>("Brake bank index", &C::m_iBrakeBankIndex));
    pMap->Add(Core::MakeGenericMember<float>("Brake gain", &C::GetBrakeGain, &C::SetBrakeGain));
    pMap->Add(new Core::FieldMember<int>("Skid bank index", &C::m_iSkidBankIndex));
    pMap->Add(Core::MakeGenericMember<float>("Skid gain", &C::GetSkidGain, &C::SetSkidGain));
    pMap->Add(new Core::FieldMember<float>("Skid min pitch", &C::m_fSkidMinPitch));
    pMap->Add(new Core::FieldMember<float>("Skid max pitch", &C::m_fSkidMaxPitch));
    pMap->Add(new Core::FieldMember<int>("Collision1 bank index", &C::m_iCollision1BankIndex));
    pMap->Add(
        Core::MakeGenericMember<float>("Collision1 gain", &C::GetCollision1Gain, &C::SetCollision1Gain));
    pMap->Add(new Core::FieldMember<int>("Collision2 bank index", &C::m_iCollision2BankIndex));
    pMap->Add(
        Core::MakeGenericMember<float>("Collision2 gain", &C::GetCollision2Gain, &C::SetCollision2Gain));
    pMap->Add(new Core::FieldMember<Corvane::vector<std::string>>("Surface string", &C::m_vSurfaceString));
    pMap->Add(new Core::FieldMember<Corvane::vector<int>>("Surface bank index", &C::m_vSurfaceBankIndex));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>("Surface gain", &C::GetSurfaceGain,
                                                              &C::SetSurfaceGain));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>("Surface min pitch", &C::GetSurfaceMinPitch,
                                                              &C::SetSurfaceMinPitch));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>("Surface max pitch", &C::GetSurfaceMaxPitch,
                                                              &C::SetSurfaceMaxPitch));
    pMap->Add(new Core::FieldMember<float>("Sound min dist", &C::m_fSoundMinDist));
    pMap->Add(new Core::FieldMember<float>("Sound max dist", &C::m_fSoundMaxDist));
}

int RcVehicleSnd::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    const std::string sGroup = GetSettingsOwner();
    // The extra byte copies the terminator. GetSettingsOwner cuts the name to
    // SETTINGS_GROUP_LENGTH, so the buffer needs room for that many characters plus one.
    std::memcpy(m_szSettingsGroup, sGroup.c_str(), sGroup.size() + 1);
    m_pVehicle = GetOwner().GetComponent<RcVehicle>();
    m_pGearBox = GetOwner().GetComponent<RcGearBox>();
    // Only a vehicle a player drives from the start is tuned; the others play their property values.
    if (m_pVehicle && m_pVehicle->IsHuman())
    {
        m_xSettings.Declare(m_szSettingsGroup, Settings());
    }
    // These two run for computer-driven vehicles as well, and even without a driver, since they
    // need just the loaded properties and the bank.
    ResolveSlots();
    BuildSurfaceMasks();
    return 0;
}

int RcVehicleSnd::Start(Game::GameContext& oContext)
{
    // Without a driver the vehicle stays silent: Start ends before it listens to any setting, and
    // the later calls test this pointer before they touch a sound.
    m_pDriver = Audio::GetAudioDriver();
    if (!m_pDriver)
    {
        return 0;
    }
    if (m_pVehicle && m_pVehicle->IsHuman())
    {
        m_xSettings.Listen(*this);
    }
    // Loads the tuned values into the gains and lists before InitSound runs on the slots. The
    // refresh id names no setting, so ApplyChangedGain finds no volume to send.
    OnSettingChanged(GetRefreshId());
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    // The camera-mode manager switches on the listener of the vehicle a player's camera follows.
    if (auto* pListener = GetOwner().GetComponent<GameServices::SoundListener3D>())
    {
        pListener->SetEnabled(false);
    }
    for (int i = 0; i < s_iSlotCount; ++i)
    {
        InitSound(i);
    }
    m_fRevSpeed = 0.0f;
    if (m_pGearBox)
    {
        // Starts the rpm history at the standstill value. From 0, an idle of 1000 rpm would look
        // like a jump of 50000 rpm per second in a first frame of 0.02 s and push the engine load
        // up.
        m_fPrevRpm = m_pGearBox->GetRpm(0.0f);
        m_pGearBox->GetRpmRange(m_fGearRpmMin, m_fGearRpmMax);
    }
    return 0;
}

int RcVehicleSnd::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode() || !m_pDriver)
    {
        return 0;
    }
    // The position is taken before anything is updated, because the sounds and cues started or
    // moved further down in this frame use it.
    m_vSoundPos = GetOwner().GetWorldPos();
    const bool bOnGround = m_pVehicle && m_pVehicle->IsOnGround();
    for (SoundSlot& oSlot : m_aSlots)
    {
        if (oSlot.m_hInstance)
        {
            m_pDriver->Command(oSlot.m_hInstance, SoundInstance::E_SOUND_SET_POSITION, m_vSoundPos);
        }
    }
    // A vehicle without gearbox still has its sounds moved along, but none of them is started or
    // changed from here.
    if (!m_pVehicle || !m_pGearBox)
    {
        return 0;
    }
    UpdateEngine();
    UpdateSpeedCue();
    UpdateSkid();
    UpdateBrake(bOnGround);
    UpdateSurfaces(bOnGround);
    return 0;
}

int RcVehicleSnd::Stop(Game::GameContext& oContext)
{
    // Comes before the early return, since Start begins to listen in editor mode too.
    RcSettingBinding::StopListening(*this);
    if (oContext.IsEditorMode() || !m_pDriver)
    {
        return 0;
    }
    for (int i = 0; i < s_iSlotCount; ++i)
    {
        // The slot keeps its handle, so after a restart PlaySound can resume the sound if the
        // driver still knows it and plays a new one if not.
        StopSound(i);
    }
    // The stopped cues are let go: a restarted vehicle makes its cues anew, as it did the first time.
    for (Audio::CueHandle& hCue : m_ahCue)
    {
        if (hCue)
        {
            // The stop must go out before the reset, as no handle is left to reach the cue with
            // afterwards.
            m_pDriver->CueCommand(hCue, SoundCue::E_CUE_STOP);
            hCue.Reset();
        }
    }
    return 0;
}

int RcVehicleSnd::OnCollisionGameplay(const Physics::ContactReport& oContact)
{
    CollisionSoundHit oHit;
    if (!m_pDriver || !ReadHit(oContact, oHit))
    {
        return 0;
    }
    // Tested first, so a hit that meets both conditions plays only the second sound, at its full
    // gain whatever the speed.
    if (oHit.IsSecondCollision())
    {
        PlaySound(E_SLOT_COLLISION2, 1.0f);
    }
    else if (oHit.m_fSpeed > COLLISION1_SPEED && oHit.StrikesMoreThanGround())
    {
        // The volume grows with the closing speed: 5 m/s gives 0.4 of the gain, 12.5 m/s the whole
        // gain, and faster hits more than that, as the factor is not limited here.
        PlaySound(E_SLOT_COLLISION1, COLLISION1_SCALE * oHit.m_fSpeed);
    }
    return 0;
}

void RcVehicleSnd::OnSettingChanged(std::uint32_t uId)
{
    // Called ahead of the tests below, so that it also happens for vehicles that have no declared
    // settings.
    RcSettingBinding::NotifyEditor(uId, GetOwner());
    // Settings that were never declared would read as 0 and silence the vehicle.
    if (!m_xSettings.IsDeclared() || !(m_pVehicle && m_pVehicle->IsHuman()) || !g_pRcSettingMgr)
    {
        return;
    }
    // Read has to come first: it refreshes the gains that Settings hands over by address, and
    // ApplyChangedGain sends those gains to the driver.
    m_xSettings.Read();
    ApplyChangedGain(uId);
}

void RcVehicleSnd::PlayCue(int iCue)
{
    if (!m_pDriver || iCue < 0 || iCue >= s_iCueCount || !m_pDriver->IsEventMode() ||
        m_aiCueId[static_cast<std::size_t>(iCue)] == s_iNoCue)
    {
        return;
    }
    Audio::CueHandle& hCue = m_ahCue[static_cast<std::size_t>(iCue)];
    // The first call creates the cue at the current position and sends it no further command. If
    // creation leaves the handle empty, the next call tries again.
    if (!hCue)
    {
        hCue = m_pDriver->CreateCue(m_aiCueId[static_cast<std::size_t>(iCue)], m_vSoundPos,
                                    MakeCueSettings(m_fSoundMinDist, m_fSoundMaxDist, false));
        return;
    }
    // The stop precedes the start so that a cue still sounding from the last call begins again.
    m_pDriver->CueCommand(hCue, SoundCue::E_CUE_STOP);
    m_pDriver->CueCommand(hCue, SoundCue::E_CUE_START);
    m_pDriver->CueCommand(hCue, SoundCue::E_CUE_SET_POSITION, m_vSoundPos);
}

void RcVehicleSnd::StopSound(int iSlot)
{
    if (m_pDriver && iSlot >= 0 && iSlot < s_iSlotCount)
    {
        Audio::SoundHandle& hInstance = m_aSlots[static_cast<std::size_t>(iSlot)].m_hInstance;
        // The per-frame updates call this for as long as their sound should be silent, so the
        // command is sent only while something plays. The handle stays in the slot for PlaySound
        // to resume.
        if (IsPlaying(hInstance))
        {
            m_pDriver->Command(hInstance, SoundInstance::E_SOUND_STOP);
        }
    }
}

// One engine path runs per frame, chosen by the driver's mode: the cue with its rpm and load, or
// the looped sample with its pitch. Only the cue path depends on the frame time.
void RcVehicleSnd::UpdateEngine()
{
    if (!m_pDriver)
    {
        return;
    }
    if (m_pDriver->IsEventMode())
    {
        UpdateEventEngine(GetFrameTime());
    }
    else
    {
        UpdateSampleEngine();
    }
}

void RcVehicleSnd::UpdateSpeedCue()
{
    const int iCueId = m_aiCueId[E_CUE_SPEED];
    if (!m_pDriver || !m_pDriver->IsEventMode() || iCueId == s_iNoCue)
    {
        return;
    }
    // The last local player whose camera follows this vehicle hears its speed.
    int iPlayer = -1;
    // The manager is part of the loop condition: without one the loop never runs, the player stays
    // -1 and no speed cue is made.
    for (std::uint8_t uPlayer = 0; uPlayer < SPEED_CUE_PLAYERS && g_pRcCameraModeMgr; ++uPlayer)
    {
        if (g_pRcCameraModeMgr->GetTarget(uPlayer) == m_pVehicle)
        {
            iPlayer = uPlayer;
        }
    }
    if (iPlayer < 0)
    {
        return;
    }
    Audio::CueHandle& hCue = m_ahCue[E_CUE_SPEED];
    if (!hCue)
    {
        hCue = m_pDriver->CreateCue(iCueId, m_vSoundPos,
                                    MakeCueSettings(m_fSoundMinDist, m_fSoundMaxDist, false));
    }
    const QelCamera* pCamera = QelGameEngine::GetCamera(iPlayer);
    // Creation may have left the handle empty, and the player may have no camera yet; the cue then
    // waits for a later frame.
    if (!hCue || !pCamera)
    {
        return;
    }
    // The cue sits at the following camera instead of at the vehicle. Its speed parameter is in
    // km/h, so 50 m/s is sent as 180.
    m_pDriver->CueCommand(hCue, SoundCue::E_CUE_SET_POSITION,
                          pCamera->GetGfxEngineCamera()->GetMatrix().GetTranslation());
    m_pDriver->CueCommand(hCue, SoundCue::E_CUE_SET_PARAMETER, "speed", m_pVehicle->m_fSpeed * KMH_PER_MS);
}

void RcVehicleSnd::UpdateSkid()
{
    RcVehiclePhysic* pPhysic = m_pVehicle->m_pVehiclePhysic;
    // The drift counts as zero in the air or without physics, and its sign is dropped so that
    // sliding to either side sounds alike.
    const float fDrift = std::fabs(pPhysic && m_pVehicle->IsOnGround() ? pPhysic->GetDriftAmount() : 0.0f);
    const std::uint32_t uGround = pPhysic ? pPhysic->m_uGroundSurfaceFlags : 0u;
    if (fDrift <= 0.0f || uGround == 0)
    {
        StopSound(E_SLOT_SKID);
        return;
    }
    PlaySound(E_SLOT_SKID, 1.0f);
    Audio::SoundHandle& hInstance = m_aSlots[E_SLOT_SKID].m_hInstance;
    // PlaySound leaves the slot empty when it has no event, so the handle is checked again before
    // use.
    if (IsValid(hInstance))
    {
        // The volume follows the drift every frame: a gain of 0.5 with a drift of 0.8 gives 0.4,
        // and the product is held at 1.
        m_fSkidVolume = ClampFloat(GetSkidGain() * fDrift, 0.0f, 1.0f);
        m_pDriver->Command(hInstance, SoundInstance::E_SOUND_SET_VOLUME, m_fSkidVolume);
        m_pDriver->Command(hInstance, SoundInstance::E_SOUND_SET_PITCH,
                           PitchAtSpeed(m_fSkidMinPitch, m_fSkidMaxPitch, std::fabs(m_pVehicle->GetSpeed())));
    }
}

void RcVehicleSnd::UpdateBrake(bool bOnGround)
{
    const float fSpeed = m_pVehicle->GetSpeed();
    // The time counts unbroken braking: a single frame off the ground, at a standstill or with the
    // brake released starts it again from zero.
    if (m_pVehicle->m_fThrottle <= BRAKE_THROTTLE && fSpeed > 0.0f && bOnGround)
    {
        m_fBrakeTime += GetFrameTime();
    }
    else
    {
        m_fBrakeTime = 0.0f;
    }
    const bool bDrifting = m_pVehicle->m_fDriftRequest > 0.0f && m_pVehicle->IsOnGround() && fSpeed > 0.0f;
    // A drift request while rolling forward on the ground skips the delay. The volume below still
    // depends on the braking time alone.
    if (m_fBrakeTime <= BRAKE_DELAY && !bDrifting)
    {
        StopSound(E_SLOT_BRAKE);
        return;
    }
    PlaySound(E_SLOT_BRAKE, 1.0f);
    Audio::SoundHandle& hInstance = m_aSlots[E_SLOT_BRAKE].m_hInstance;
    if (IsValid(hInstance))
    {
        // The volume grows with the braking time: the gain after 1 s, twice the gain (at most 1) from 2 s.
        m_fBrakeVolume =
            ClampFloat(2.0f * ClampFloat(0.5f * m_fBrakeTime, 0.0f, 1.0f) * GetBrakeGain(), 0.0f, 1.0f);
        m_pDriver->Command(hInstance, SoundInstance::E_SOUND_SET_VOLUME, m_fBrakeVolume);
    }
}

void RcVehicleSnd::UpdateSurfaces(bool bOnGround)
{
    const float fSpeed = std::fabs(m_pVehicle->GetSpeed());
    const RcVehiclePhysic* pPhysic = m_pVehicle->m_pVehiclePhysic;
    const std::uint32_t uGround = pPhysic ? pPhysic->m_uGroundSurfaceFlags : 0u;
    // The shortest list sets the count, so the index below is valid in each of them and the slot
    // stays within the array.
    const std::size_t uCount =
        std::min({m_auSurfaceMask.size(), m_vSurfaceMinPitch.size(), m_vSurfaceMaxPitch.size(),
                  m_vSurfaceGain.size(), static_cast<std::size_t>(s_iSurfaceCount)});
    for (std::size_t i = 0; i < uCount; ++i)
    {
        const int iSlot = E_SLOT_SURFACE + static_cast<int>(i);
        // Surfaces are judged one by one, so ground whose flags meet several masks rolls several
        // sounds at once. An empty mask never matches.
        if (!bOnGround || (uGround & m_auSurfaceMask[i]) == 0 || fSpeed <= SURFACE_SPEED)
        {
            StopSound(iSlot);
            continue;
        }
        PlaySound(iSlot, 1.0f);
        Audio::SoundHandle& hInstance = m_aSlots[static_cast<std::size_t>(iSlot)].m_hInstance;
        if (IsValid(hInstance))
        {
            // Only the pitch is renewed per frame. The volume is set when the sound starts and
            // again when its gain setting changes.
            m_pDriver->Command(hInstance, SoundInstance::E_SOUND_SET_PITCH,
                               PitchAtSpeed(m_vSurfaceMinPitch[i], m_vSurfaceMaxPitch[i], fSpeed));
        }
    }
}

// Handles three kinds of slot. Collisions and gear shifts are one-shots that start afresh on each
// call, while the others are loops, resumed if the driver still knows them and started otherwise,
// so calling this every frame is fine for them. The factor scales the one-shots only.
void RcVehicleSnd::PlaySound(int iSlot, float fFactor)
{
    if (!m_pDriver || iSlot < 0 || iSlot >= s_iSlotCount ||
        m_aSlots[static_cast<std::size_t>(iSlot)].m_uEventId == SoundSlot::s_uNoEvent)
    {
        return;
    }
    Audio::SoundHandle& hInstance = m_aSlots[static_cast<std::size_t>(iSlot)].m_hInstance;
    if (iSlot == E_SLOT_COLLISION1 || iSlot == E_SLOT_COLLISION2)
    {
        if (IsPlaying(hInstance))
        {
            // The old sound is stopped before RestartOneShot replaces its handle, or it would play
            // on with nothing left to stop it by.
            m_pDriver->Command(hInstance, SoundInstance::E_SOUND_STOP);
        }
        RestartOneShot(iSlot, m_afSlotGain[iSlot] * fFactor);
    }
    else if (iSlot == E_SLOT_GEAR_SHIFT)
    {
        if (IsValid(hInstance))
        {
            m_pDriver->Command(hInstance, SoundInstance::E_SOUND_STOP);
        }
        RestartOneShot(iSlot, GetGearShiftGain() * fFactor);
    }
    else if (IsValid(hInstance))
    {
        if (!IsPlaying(hInstance))
        {
            m_pDriver->Command(hInstance, SoundInstance::E_SOUND_RESUME);
        }
    }
    else
    {
        // A loop starts at its slot's gain; brake and skid replace that volume in the same frame.
        hInstance = m_pDriver->Play(m_aSlots[static_cast<std::size_t>(iSlot)].m_uEventId, &m_vSoundPos,
                                    MakePlaySettings(GetSlotGain(iSlot), true));
    }
}

void RcVehicleSnd::SetSlotGain(int iSlot, float fGain)
{
    // Only slots in the gain table are accepted. A surface slot matches no row and changes
    // nothing, as surface gains are set as a whole list.
    for (const GainSetting& oSetting : s_aGainSettings)
    {
        if (oSetting.iSlot == iSlot)
        {
            m_afSlotGain[iSlot] = fGain;
            MirrorTunable(*this, oSetting.szKey, fGain);
        }
    }
}

// Keeps the list and passes it on to its per-surface settings. Its length need not match the other
// surface lists: entries missing here leave those surfaces unplayed.
void RcVehicleSnd::SetSurfaceGain(const Corvane::vector<float>& vGains)
{
    m_vSurfaceGain = vGains;
    MirrorTunable(*this, SURFACE_GAIN_KEY, vGains);
}

void RcVehicleSnd::SetSurfaceMinPitch(const Corvane::vector<float>& vPitches)
{
    m_vSurfaceMinPitch = vPitches;
    MirrorTunable(*this, SURFACE_MIN_PITCH_KEY, vPitches);
}

void RcVehicleSnd::SetSurfaceMaxPitch(const Corvane::vector<float>& vPitches)
{
    m_vSurfaceMaxPitch = vPitches;
    MirrorTunable(*this, SURFACE_MAX_PITCH_KEY, vPitches);
}

std::string RcVehicleSnd::GetSettingsOwner() const
{
    // An actor named Car1 gives "Car1.RcSound". The cut makes the result fit m_szSettingsGroup, so
    // long names that differ only past the limit share one group.
    return RcSettingMirror::FormatKey("%s.RcSound", GetOwner().GetName().GetString())
        .substr(0, SETTINGS_GROUP_LENGTH);
}

bool RcVehicleSnd::ReadHit(const Physics::ContactReport& oContact, CollisionSoundHit& oHit) const
{
    // The vehicle is tested before it is passed by reference. A vehicle without gearbox plays no
    // collision sounds, in line with Manage, which updates nothing for it.
    return m_pVehicle && m_pGearBox && CollisionSoundHit::Read(oContact, *m_pVehicle, oHit);
}

bool RcVehicleSnd::IsValid(const Audio::SoundHandle& hSound) const
{
    // A handle can outlast its sound, so a filled one is still put to the driver. The pointer test
    // allows calls before Start has fetched the driver.
    return m_pDriver && hSound && m_pDriver->IsValid(hSound);
}

bool RcVehicleSnd::IsPlaying(const Audio::SoundHandle& hSound) const
{
    return IsValid(hSound) && m_pDriver->IsPlaying(hSound);
}

Audio::PlaySettings RcVehicleSnd::MakePlaySettings(float fVolume, bool bLoop) const
{
    Audio::PlaySettings oSettings;
    oSettings.m_fVolume = fVolume;
    // Uses the driver without a test, so callers have to make sure there is one.
    oSettings.m_iGroup = m_pDriver->GetDefaultGroup();
    oSettings.m_fMinDistance = m_fSoundMinDist;
    oSettings.m_fMaxDistance = m_fSoundMaxDist;
    oSettings.m_bLoop = bLoop;
    return oSettings;
}

bool RcVehicleSnd::PrepareEngineCue()
{
    Audio::CueHandle& hCue = m_ahCue[E_CUE_ENGINE];
    if (!hCue && m_aiCueId[E_CUE_ENGINE] != s_iNoCue)
    {
        hCue = m_pDriver->CreateCue(m_aiCueId[E_CUE_ENGINE], m_vSoundPos,
                                    MakeCueSettings(m_fSoundMinDist, m_fSoundMaxDist, true));
        if (hCue)
        {
            // The range is read just once per created cue, and the headroom is taken off in the
            // same branch. A maximum of 8000 becomes 7900; outside this branch it would shrink by
            // another 100 every frame.
            m_pDriver->CueCommand(hCue, SoundCue::E_CUE_GET_PARAMETER_RANGE, "rpm", m_fCueRpmMin,
                                  m_fCueRpmMax);
            m_fCueRpmMax -= CUE_RPM_HEADROOM;
        }
    }
    return static_cast<bool>(hCue);
}

// Returns the speed the engine should sound like. During the countdown a made-up speed follows the
// throttle, so the engine revs while the vehicle waits; otherwise that speed is cleared and the
// real one is used.
float RcVehicleSnd::UpdateRevSpeed(float fDt)
{
    if (!IsRaceCountingDown())
    {
        m_fRevSpeed = 0.0f;
        return m_pVehicle->m_fSpeed;
    }
    const float fThrottle = m_pVehicle->m_fThrottle;
    // Full throttle for 0.5 s adds 10 m/s, and releasing it takes off 10 m/s per second. With a
    // top speed of 60 m/s the result is held between 0 and 12.
    m_fRevSpeed += fThrottle > 0.0f ? fThrottle * REV_UP_RATE * fDt : -REV_DOWN_RATE * fDt;
    m_fRevSpeed = ClampFloat(m_fRevSpeed, 0.0f, REV_TOP_SHARE * m_pVehicle->GetMaxSpeed());
    return m_fRevSpeed;
}

float RcVehicleSnd::MapCueRpm(float fRpm) const
{
    // A gearbox whose range has no width leaves the cue at its lowest engine speed.
    if (m_fGearRpmMax == m_fGearRpmMin)
    {
        return m_fCueRpmMin;
    }
    // Maps the gearbox range linearly onto the cue's: with 1000 to 7000 rpm on a cue of 0 to 7900,
    // 4000 rpm gives 3950. Nothing is clamped here; the caller limits the rpm at the top.
    return m_fCueRpmMin +
           (fRpm - m_fGearRpmMin) * (m_fCueRpmMax - m_fCueRpmMin) / (m_fGearRpmMax - m_fGearRpmMin);
}

void RcVehicleSnd::UpdateLoad(float fRate, float fDt)
{
    // Rising rpm pushes the load toward 1, more weakly the closer it gets, and steady rpm lets it
    // fade to 0. With attack 2, decay 1 and steps of 0.1 s, a rate of 1 lifts it from 0 to 0.2,
    // then a rate of 0 lowers it to 0.18. Falling rpm drives it below 0, where the clamp stops it
    // at -1.
    const float fLoad = m_fLoad + fDt * (m_fLoadAttack * fRate * (1.0f - m_fLoad) -
                                         m_fLoadDecay * (1.0f - std::fabs(fRate)) * m_fLoad);
    m_fLoad = ClampFloat(fLoad, -1.0f, 1.0f);
}

float RcVehicleSnd::GetRpmRate(float fRpm, float fDt) const
{
    // A frame without duration gives a rate of 0 instead of a division by zero. With a scale of
    // 5000, a rise of 50 rpm in 0.02 s is 2500 per second and returns 0.5.
    const float fRate = fDt > 0.0f ? (fRpm - m_fPrevRpm) / fDt : 0.0f;
    return ClampFloat(fRate / m_fRpmRateScale, -1.0f, 1.0f);
}

void RcVehicleSnd::PlaceShiftCues()
{
    for (int iCue : {E_CUE_SHIFT_UP, E_CUE_SHIFT_DOWN})
    {
        Audio::CueHandle& hCue = m_ahCue[static_cast<std::size_t>(iCue)];
        // Shift cues exist only once PlayCue has made them; from then on they are moved with the
        // vehicle.
        if (hCue)
        {
            m_pDriver->CueCommand(hCue, SoundCue::E_CUE_SET_POSITION, m_vSoundPos);
        }
    }
}

float RcVehicleSnd::PitchAtSpeed(float fMinPitch, float fMaxPitch, float fSpeed) const
{
    const float fTopSpeed = m_pVehicle->GetMaxSpeed();
    // At this top speed the range has no width to interpolate over, so the pitch switches from
    // lowest to highest at that speed.
    if (fTopSpeed == PITCH_SPEED)
    {
        return fSpeed < PITCH_SPEED ? fMinPitch : fMaxPitch;
    }
    // With pitches 0 to 12 and a top speed of 62 m/s, 32 m/s is halfway and gives 6.
    return RemapClamped(PITCH_SPEED, fMinPitch, fTopSpeed, fMaxPitch, fSpeed, true);
}

float RcVehicleSnd::GetFrameTime()
{
    return QelGameContext::GetInstance().GetFrameTime();
}

// In declaration order: the six gains, then one setting per surface entry of each list.
std::vector<RcSettingBinding::Setting> RcVehicleSnd::Settings()
{
    std::vector<RcSettingBinding::Setting> vSettings;
    for (const GainSetting& oSetting : s_aGainSettings)
    {
        // Step, minimum and maximum are followed by the address of the gain itself, so reading the
        // settings writes straight into this component.
        vSettings.push_back({oSetting.szKey, GAIN_STEP, 0.0f, 1.0f, &m_afSlotGain[oSetting.iSlot]});
    }
    // Must directly follow the six gains, because ApplyChangedGain looks for the surface gains at
    // SURFACE_GAIN_SETTING.
    vSettings.push_back({SURFACE_GAIN_KEY, GAIN_STEP, 0.0f, 1.0f, &m_vSurfaceGain});
    vSettings.push_back(
        {SURFACE_MIN_PITCH_KEY, MIN_PITCH_STEP, -PITCH_LIMIT, PITCH_LIMIT, &m_vSurfaceMinPitch});
    vSettings.push_back(
        {SURFACE_MAX_PITCH_KEY, MAX_PITCH_STEP, -PITCH_LIMIT, PITCH_LIMIT, &m_vSurfaceMaxPitch});
    return vSettings;
}

void RcVehicleSnd::ResolveSlots()
{
    // Listed in slot order, since the slot number is the index. A new slot ahead of the surfaces
    // needs an entry here as well.
    const int aiBankIndex[] = {m_iEngineBankIndex, m_iGearShiftBankIndex,  m_iBrakeBankIndex,
                               m_iSkidBankIndex,   m_iCollision1BankIndex, m_iCollision2BankIndex};
    for (int i = 0; i < s_iSlotCount; ++i)
    {
        const int iSurface = i - E_SLOT_SURFACE;
        int& iBankIndex = m_aSlots[static_cast<std::size_t>(i)].m_iBankIndex;
        if (iSurface < 0)
        {
            iBankIndex = aiBankIndex[i];
        }
        else
        {
            // Surface slots beyond the end of the loaded list get -1 and so no event, which makes
            // PlaySound skip them.
            iBankIndex = iSurface < static_cast<int>(m_vSurfaceBankIndex.size())
                             ? m_vSurfaceBankIndex[static_cast<std::size_t>(iSurface)]
                             : -1;
        }
    }
    m_bInitialised = true;
    const GameServices::BankSound* pBank = GetOwner().GetComponent<GameServices::BankSound>();
    for (SoundSlot& oSlot : m_aSlots)
    {
        // The bank's "none" (-1) is the slot's no event.
        oSlot.m_uEventId = pBank && oSlot.m_iBankIndex != -1
                               ? static_cast<std::uint32_t>(pBank->GetResource(oSlot.m_iBankIndex))
                               : SoundSlot::s_uNoEvent;
    }
}

void RcVehicleSnd::BuildSurfaceMasks()
{
    m_auSurfaceMask.clear();
    // Adds one mask per name, in order, so that an index means the same surface in the masks,
    // gains and pitches.
    for (const std::string& sName : m_vSurfaceString)
    {
        std::uint32_t uMask = QelFlagsRegisterer(sName.c_str());
        if (sName.find("$LINE") != std::string::npos)
        {
            uMask |= RACE_LINE_FLAG;
        }
        // Ground that carries just this flag therefore never starts a surface sound, whatever the
        // name asked for.
        m_auSurfaceMask.push_back(uMask & ~NEVER_A_SURFACE_FLAG);
    }
}

// The gains first (brake and skid take their volume every frame anyway), then the surfaces' gains.
void RcVehicleSnd::ApplyChangedGain(std::uint32_t uChangedId)
{
    if (!m_pDriver)
    {
        return;
    }
    for (std::size_t i = 0; i < std::size(s_aGainSettings); ++i)
    {
        const GainSetting& oSetting = s_aGainSettings[i];
        Audio::SoundHandle& hInstance = m_aSlots[static_cast<std::size_t>(oSetting.iSlot)].m_hInstance;
        if (oSetting.bSetsVolume && hInstance && uChangedId == m_xSettings.GetId(i))
        {
            // Sends the plain gain, so a collision sound still playing loses the speed factor it
            // was started with.
            m_pDriver->Command(hInstance, SoundInstance::E_SOUND_SET_VOLUME, m_afSlotGain[oSetting.iSlot]);
        }
    }
    const std::size_t uSurfaces = std::min(m_vSurfaceGain.size(), static_cast<std::size_t>(s_iSurfaceCount));
    for (std::size_t i = 0; i < uSurfaces; ++i)
    {
        Audio::SoundHandle& hInstance = m_aSlots[E_SLOT_SURFACE + i].m_hInstance;
        // One setting exists per surface entry, so the id is looked up with the entry's index and
        // only that surface's sound changes.
        if (hInstance && uChangedId == m_xSettings.GetId(SURFACE_GAIN_SETTING, static_cast<int>(i)))
        {
            m_pDriver->Command(hInstance, SoundInstance::E_SOUND_SET_VOLUME, m_vSurfaceGain[i]);
        }
    }
}

void RcVehicleSnd::UpdateEventEngine(float fDt)
{
    if (PrepareEngineCue())
    {
        const float fRpm = std::min(m_pGearBox->GetRpm(UpdateRevSpeed(fDt)), m_fGearRpmMax);
        // The rate compares with the previous frame's rpm, so it has to be worked out before
        // m_fPrevRpm is overwritten.
        UpdateLoad(GetRpmRate(fRpm, fDt), fDt);
        m_fPrevRpm = fRpm;
        Audio::CueHandle& hCue = m_ahCue[E_CUE_ENGINE];
        m_pDriver->CueCommand(hCue, SoundCue::E_CUE_SET_POSITION, m_vSoundPos);
        m_pDriver->CueCommand(hCue, SoundCue::E_CUE_SET_PARAMETER, "rpm", MapCueRpm(fRpm));
        // Shifts the load from -1 to 1 into the cue's 0 to 1: -0.5 is sent as 0.25 and a steady
        // engine as 0.5.
        m_pDriver->CueCommand(hCue, SoundCue::E_CUE_SET_PARAMETER, "load", 0.5f + 0.5f * m_fLoad);
    }
    PlaceShiftCues();
}

void RcVehicleSnd::UpdateSampleEngine()
{
    // A reference to the slot's handle, so a sound started by PlaySound below is seen by the
    // validity test after it.
    Audio::SoundHandle& hEngine = m_aSlots[E_SLOT_ENGINE].m_hInstance;
    // A stopped engine sound (the vehicle restarted) is resumed rather than left silent.
    if (!IsPlaying(hEngine))
    {
        PlaySound(E_SLOT_ENGINE, 1.0f);
    }
    if (!IsValid(hEngine))
    {
        return;
    }
    float fSpeed = m_pVehicle->m_fSpeed;
    // While counting down the sample revs from the vehicle of the actor's parent, when there is one.
    const GameServices::Actor* pParent = GetOwner().GetParent();
    const RcVehicle* pParentVehicle = pParent ? pParent->GetComponent<RcVehicle>() : nullptr;
    if (IsRaceCountingDown() && pParentVehicle)
    {
        // The throttle picks a share of the parent's top speed: half throttle with 60 m/s revs the
        // engine as if at 30 m/s.
        fSpeed = m_pVehicle->m_fThrottle * pParentVehicle->GetMaxSpeed();
    }
    m_pDriver->Command(hEngine, SoundInstance::E_SOUND_SET_PITCH, GetEnginePitch(m_pGearBox->GetRpm(fSpeed)));
}

float RcVehicleSnd::GetEnginePitch(float fRpm) const
{
    const float fOriginal = m_fEngineOriginalRpm;
    // Without a recorded rpm the sample plays as recorded.
    return fOriginal == 0.0f ? 0.0f : PITCH_SPAN * (fRpm - fOriginal) / fOriginal;
}

void RcVehicleSnd::RestartOneShot(int iSlot, float fVolume)
{
    SoundSlot& oSlot = m_aSlots[static_cast<std::size_t>(iSlot)];
    // Overwrites the slot's handle, so the caller has to stop the earlier sound first.
    oSlot.m_hInstance = m_pDriver->Play(oSlot.m_uEventId, &m_vSoundPos, MakePlaySettings(fVolume, false));
}

float RcVehicleSnd::GetSlotGain(int iSlot) const
{
    const int iSurface = iSlot - E_SLOT_SURFACE;
    if (iSurface < 0)
    {
        return m_afSlotGain[iSlot];
    }
    // A surface without an entry in the gain list is silent rather than read past the list's end.
    return iSurface < static_cast<int>(m_vSurfaceGain.size())
               ? m_vSurfaceGain[static_cast<std::size_t>(iSurface)]
               : 0.0f;
}
