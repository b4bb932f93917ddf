/*
 * Turns the truck's speed, gear, motor life, tyre flags and contacts into engine, shift,
 * collision, scrape and tyre sounds. The bank indices set on the component become event ids in
 * PostObjectInit, and later calls play those ids through the driver. UpdateEngine picks one of two
 * engine models, and both use m_iLastGear to notice gear changes. Contacts arrive in
 * OnCollisionGameplay, which starts a scrape and arms its timeout; Manage then runs that timeout
 * down through UpdateFriction. The truck's loops keep their handles when stopped, so a later start
 * can resume the same instance.
 */
#include "Sources/Truck/GwVehicleSnd.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/BankSound.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Truck/GwArcadeGearBox.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;
using Audio::SoundInstance;

namespace
{

constexpr float RPM_RATE_SCALE = 1500.0f; // rpm per second
constexpr float LOAD_ATTACK = 2.8f;       // 1/s
constexpr float LOAD_DECAY = 1.7f;        // 1/s

// Event mode.
constexpr float HUMAN_MIN_DIST = 5.0f; // m
constexpr float HUMAN_MAX_DIST = 100.0f;
constexpr float OTHER_MIN_DIST = 0.0f;
constexpr float OTHER_MAX_DIST = 40.0f;
constexpr float NOISE_CLOCK_RATE = 500000.0f; // units per second
constexpr float NOISE_RPM = 300.0f;           // rpm of jitter at full noise
constexpr float SHIFT_DIP_RATE = 4.0f;        // load per second
constexpr float UPSHIFT_LOAD = 0.2f;          // an up-shift pulls the load down to here
constexpr float LOAD_BASE = 0.4f;             // "load" sent: 0.4 to 0.6
constexpr float LOAD_SPAN = 0.2f;

// Sample mode.
constexpr float KMH_PER_MS = 3.6f;
// With a top speed of 30 m/s, the two loops crossfade between 9 m/s (0.3) and 19.5 m/s (0.65).
constexpr float FIRST_LAYER_END = 0.65f;   // of the top speed without boost: the first layer is silent
constexpr float SECOND_LAYER_START = 0.3f; // the second layer sounds from here
constexpr float PITCH_SPAN = 13.0f;        // the engine sample's pitch at full reverse speed
// A truck without a top speed (fewer than two gear entries) plays only the second layer once it moves.
constexpr float RATIO_WITHOUT_TOP = 1.0f;

// Collisions.
constexpr float HIT_SPEED = 0.5f;         // m/s
constexpr float LOW_HIT_SPEED = 5.0f;     // below: a low hit
constexpr float MEDIUM_HIT_SPEED = 20.0f; // below: a medium hit
constexpr std::uint32_t PLASTIC_FLAG = 0x40000u;
constexpr float PLASTIC_COOLDOWN = 0.2f; // s
constexpr float FRICTION_TIMEOUT = 0.1f; // s after the last report
constexpr float FRICTION_SPEED = 1.0f;   // m/s: slower, the scrape stops

// A missing bank and an index of -1 both give the no-event id, which PlayTruckSound and
// PlayStartBoost turn into silence, so callers need no test of their own.
std::uint32_t EventOf(const GameServices::BankSound* pBank, int iIndex)
{
    return pBank && iIndex != -1 ? static_cast<std::uint32_t>(pBank->GetResource(iIndex))
                                 : SoundSlot::s_uNoEvent;
}

// The noise's hash of a lattice point, in 32-bit wrapping arithmetic: -1 to 1.
double LatticeValue(std::uint32_t uPoint)
{
    const std::uint32_t uValue = (uPoint << 13) ^ uPoint;
    const std::uint32_t uHash = ((uValue * uValue * 19379u + 819233u) * uValue - 881360749u) & 0x7FFFFFFFu;
    // The mask leaves 31 bits, so the quotient runs from 0 to just under 2. Point 0, for instance,
    // hashes to 1266122899, which gives about 1.179 and so a result of about 0.179.
    return uHash * (1.0 / 1073741824.0) - 1.0;
}

} // namespace

GwVehicleSnd::GwVehicleSnd(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcVehicleSnd(oOwner, oDesc)
{
    for (auto* pList :
         {&m_vTruckCollisionsLowIndex, &m_vTruckCollisionsMediumIndex, &m_vTruckCollisionsHighIndex})
    {
        pList->reserve(s_iVariantCount);
    }
    // This array has no initialiser in the class, so without the fill its entries would hold
    // indeterminate ids until ResolveTruckEvents runs.
    for (auto& auVariants : m_auCollisionEvents)
    {
        auVariants.fill(SoundSlot::s_uNoEvent);
    }
}

// Exposes the indices and gains by name, but not the event ids. Those are derived once in
// ResolveTruckEvents, so an index changed after PostObjectInit is not heard until the events are
// resolved again, while a changed gain is read at the next play.
void GwVehicleSnd::AddMembers(Core::MemberMap* pMap)
{
    using C = GwVehicleSnd;
    pMap->Add(new Core::FieldMember<int>("Start boost index", &C::m_iStartBoostIndex));
    pMap->Add(new Core::FieldMember<float>("Start boost gain", &C::m_fStartBoostGain));
    pMap->Add(new Core::FieldMember<int>("Boost index", &C::m_iBoostIndex));
    pMap->Add(new Core::FieldMember<float>("Boost gain", &C::m_fBoostGain));
    pMap->Add(new Core::FieldMember<int>("Plastic collision index", &C::m_iPlasticCollisionIndex));
    pMap->Add(new Core::FieldMember<float>("Plastic collision gain", &C::m_fPlasticCollisionGain));
    pMap->Add(new Core::FieldMember<int>("Truck friction metal index", &C::m_iTruckFrictionMetalIndex));
    pMap->Add(new Core::FieldMember<float>("Truck friction metal gain", &C::m_fTruckFrictionMetalGain));
    pMap->Add(new Core::FieldMember<Corvane::vector<int>>("Truck collisions low index",
                                                          &C::m_vTruckCollisionsLowIndex));
    pMap->Add(new Core::FieldMember<float>("Truck collisions low gain", &C::m_fTruckCollisionsLowGain));
    pMap->Add(new Core::FieldMember<Corvane::vector<int>>("Truck collisions medium index",
                                                          &C::m_vTruckCollisionsMediumIndex));
    pMap->Add(new Core::FieldMember<float>("Truck collisions medium gain", &C::m_fTruckCollisionsMediumGain));
    pMap->Add(new Core::FieldMember<Corvane::vector<int>>("Truck collisions high index",
                                                          &C::m_vTruckCollisionsHighIndex));
    pMap->Add(new Core::FieldMember<float>("Truck collisions high gain", &C::m_fTruckCollisionsHighGain));
    pMap->Add(new Core::FieldMember<int>("Truck horn index", &C::m_iTruckHornIndex));
    pMap->Add(new Core::FieldMember<float>("Truck horn gain", &C::m_fTruckHornGain));
    pMap->Add(new Core::FieldMember<int>("Engine broken index", &C::m_iEngineBrokenIndex));
    pMap->Add(new Core::FieldMember<float>("Engine broken gain", &C::m_fEngineBrokenGain));
    pMap->Add(new Core::FieldMember<int>("Engine second sound index", &C::m_iEngineSecondSoundIndex));
    pMap->Add(new Core::FieldMember<float>("Engine second sound gain", &C::m_fEngineSecondSoundGain));
    pMap->Add(new Core::FieldMember<int>("Tire burst sound index", &C::m_iTireBurstSoundIndex));
    pMap->Add(new Core::FieldMember<float>("Tire burst sound gain", &C::m_fTireBurstSoundGain));
    pMap->Add(new Core::FieldMember<int>("Tire flat sound index", &C::m_iTireFlatSoundIndex));
    pMap->Add(new Core::FieldMember<float>("Tire flat sound gain", &C::m_fTireFlatSoundGain));
}

int GwVehicleSnd::PostObjectInit(Game::GameContext& oContext)
{
    m_fRpmRateScale = RPM_RATE_SCALE;
    m_fLoadAttack = LOAD_ATTACK;
    m_fLoadDecay = LOAD_DECAY;
    // The truck's project has no speed cue; its shift cues follow the engine cue.
    m_aiCueId = {0, s_iNoCue, 1, 2};
    RcVehicleSnd::PostObjectInit(oContext);
    ResolveTruckEvents();
    // Only the burst flags are cleared, not m_abTyreSeen. If a wheel was seen burst before,
    // UpdateTyres finds a difference once, but the flag has fallen rather than risen, so it
    // records the change without a sound.
    m_abTyreBurst.fill(false);
    return 0;
}

int GwVehicleSnd::Start(Game::GameContext& oContext)
{
    const int iResult = RcVehicleSnd::Start(oContext);
    // The gearbox is looked up only when the base start reports 0. While the pointer is null,
    // DetectShift reports no shift and the sample engine of a living motor returns before it
    // touches a layer.
    if (iResult == 0)
    {
        m_pArcadeGearBox = GetOwner().GetComponent<GwArcadeGearBox>();
    }
    return iResult;
}

int GwVehicleSnd::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    // The cooldown runs before the base update, so it keeps counting in frames where that update
    // returns early with a non-zero result. The scrape below is skipped in those frames.
    if (m_fPlasticCooldown > 0.0f)
    {
        m_fPlasticCooldown -= oContext.GetFrameTime();
    }
    if (const int iResult = RcVehicleSnd::Manage(oContext))
    {
        return iResult;
    }
    UpdateFriction();
    return 0;
}

int GwVehicleSnd::Stop(Game::GameContext& oContext)
{
    RcVehicleSnd::Stop(oContext);
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    // The truck's own loops would play on through a level's unload or a restart.
    for (Audio::SoundHandle* pInstance :
         {&m_hStartBoost, &m_hBoost, &m_hFriction, &m_hHorn, &m_hEngineBroken, &m_hEngineSecond})
    {
        StopTruckSound(*pInstance);
    }
    for (Audio::SoundHandle& hFlatTyre : m_ahFlatTyre)
    {
        StopTruckSound(hFlatTyre);
    }
    return 0;
}

// Sorts a contact in a fixed order: follow-up report, second collision, too slow, plastic, then
// truck hit. The first case that fits ends the handling, so a plastic hit never starts a scrape.
int GwVehicleSnd::OnCollisionGameplay(const Physics::ContactReport& oContact)
{
    if (!m_pDriver)
    {
        return 0;
    }
    // This is an equality, not a bit test: a report that carries the begin bit together with
    // another one is treated as a follow-up of the current scrape, not as a new hit.
    if (oContact.m_uEvents != Physics::ContactReport::E_CONTACT_BEGIN)
    {
        FollowFrictionContact(oContact);
        return 0;
    }
    CollisionSoundHit oHit;
    if (!ReadHit(oContact, oHit))
    {
        return 0;
    }
    // This case comes before the speed test, so a second collision sounds even at or below 0.5
    // m/s.
    if (oHit.IsSecondCollision())
    {
        PlaySound(E_SLOT_COLLISION2, 1.0f);
        return 0;
    }
    if (oHit.m_fSpeed <= HIT_SPEED)
    {
        return 0;
    }
    // A fresh local handle has no instance yet, so PlayTruckSound makes a new one for each hit and
    // overlapping hits do not cut each other off. A member handle would be resumed or left alone
    // instead.
    Audio::SoundHandle hOneShot;
    if ((oHit.m_uMaterial & PLASTIC_FLAG) != 0)
    {
        // A plastic hit during the cooldown is dropped without extending it, so steady rattling
        // still sounds about every 0.2 s.
        if (m_fPlasticCooldown <= 0.0f)
        {
            PlayTruckSound(m_uPlasticCollisionEvent, false, m_fPlasticCollisionGain, &m_vSoundPos, hOneShot);
            m_fPlasticCooldown = PLASTIC_COOLDOWN;
        }
    }
    else if (oHit.StrikesMoreThanGround())
    {
        float fGain = 0.0f;
        const std::uint32_t uEvent = DrawCollisionEvent(oHit.m_fSpeed, fGain);
        PlayTruckSound(uEvent, false, fGain, &m_vSoundPos, hOneShot);
        // Pair id 0 means "no scrape" in m_uFrictionPair, so a contact without an id cannot be
        // followed and gets only its one-shot.
        if (oContact.m_uPairId != 0)
        {
            StartFriction(oContact.m_uPairId);
        }
    }
    return 0;
}

void GwVehicleSnd::UpdateEngine()
{
    if (!m_pDriver)
    {
        return;
    }
    // The truck follows the game's sound project, whatever the driver's own mode.
    if (g_pGwGameEngine && g_pGwGameEngine->m_iSoundProject != -1)
    {
        UpdateEventEngine(GetFrameTime());
    }
    else
    {
        UpdateSampleEngine();
    }
}

void GwVehicleSnd::UpdateFriction()
{
    if (m_fFrictionTimeout <= 0.0f)
    {
        return;
    }
    m_fFrictionTimeout -= GetFrameTime();
    const RcVehiclePhysic* pPhysic = m_pVehicle ? m_pVehicle->m_pVehiclePhysic : nullptr;
    if (m_fFrictionTimeout >= 0.0f && pPhysic && pPhysic->GetLinearVelocity().Length() >= FRICTION_SPEED)
    {
        m_vSoundPos = GetOwner().GetWorldPos();
        if (m_pDriver)
        {
            m_pDriver->Command(m_hFriction, SoundInstance::E_SOUND_SET_POSITION, m_vSoundPos);
        }
        return;
    }
    StopTruckSound(m_hFriction);
    // With the pair cleared, further continue reports of the same contact are ignored. The scrape
    // returns only with a new hit that passes through StartFriction.
    m_uFrictionPair = 0;
}

// Compares each wheel's burst flag with the value seen last time to find the moment it rises, then
// keeps the flat-tyre loop in step with the flag and the speed. The burst is handled before the
// speed test, so a tyre that bursts on a standing truck is still heard.
void GwVehicleSnd::UpdateTyres()
{
    const RcVehiclePhysic* pPhysic = m_pVehicle ? m_pVehicle->m_pVehiclePhysic : nullptr;
    // pPhysic is taken only from an existing vehicle, so this test also covers the use of
    // m_pVehicle below.
    if (!pPhysic || !m_pDriver)
    {
        return;
    }
    const float fKmh = m_pVehicle->m_fSpeed * KMH_PER_MS;
    RcPhysicWheel* const* apWheels = pPhysic->GetWheels();
    // The flag and handle arrays have four entries, so wheels beyond the fourth are left out.
    const int iCount = std::min(static_cast<int>(pPhysic->m_nWheelCount), s_iTyreCount);
    for (int i = 0; i < iCount; ++i)
    {
        const auto u = static_cast<std::size_t>(i);
        Audio::SoundHandle& hFlat = m_ahFlatTyre[u];
        if (m_abTyreBurst[u] != m_abTyreSeen[u])
        {
            m_abTyreSeen[u] = m_abTyreBurst[u];
            Audio::SoundHandle hOneShot;
            if (m_abTyreBurst[u])
            {
                PlayTruckSound(m_uTireBurstEvent, false, m_fTireBurstSoundGain, &m_vSoundPos, hOneShot);
            }
        }
        // Reversing gives a negative speed and silences the loop just like standing still. The
        // handle stays, so the loop resumes when the truck rolls forward again.
        if (fKmh <= 0.0f || !m_abTyreBurst[u])
        {
            StopTruckSound(hFlat);
            continue;
        }
        // An empty wheel entry falls back to the truck's sound position.
        const Math::Vector3 vWheel = apWheels[i] ? apWheels[i]->GetWorldPosition() : m_vSoundPos;
        if (IsPlaying(hFlat))
        {
            m_pDriver->Command(hFlat, SoundInstance::E_SOUND_SET_POSITION, vWheel);
        }
        else
        {
            PlayTruckSound(m_uTireFlatEvent, true, m_fTireFlatSoundGain, &vWheel, hFlat);
        }
    }
}

void GwVehicleSnd::PlayStartBoost()
{
    if (!m_pDriver || m_uStartBoostEvent == SoundSlot::s_uNoEvent)
    {
        return;
    }
    // The handle is overwritten below, so the old instance has to be stopped first; afterwards
    // nothing here could reach it.
    if (IsPlaying(m_hStartBoost))
    {
        m_pDriver->Command(m_hStartBoost, SoundInstance::E_SOUND_STOP);
    }
    m_hStartBoost = m_pDriver->Play(m_uStartBoostEvent, nullptr, MakePlaySettings(m_fStartBoostGain, false));
}

void GwVehicleSnd::StopBoost()
{
    StopTruckSound(m_hBoost);
}

// Gain, loop flag and position take effect only when an instance is made. A resumed instance keeps
// its former settings, so callers that need a new position or volume send it with their own
// command. A call while the instance plays changes nothing, which lets loops be requested
// repeatedly.
void GwVehicleSnd::PlayTruckSound(std::uint32_t uEventId, bool bLoop, float fGain,
                                  const Math::Vector3* pPosition, Audio::SoundHandle& hInstance)
{
    if (!m_pDriver || uEventId == SoundSlot::s_uNoEvent)
    {
        return;
    }
    if (!IsValid(hInstance))
    {
        hInstance = m_pDriver->Play(uEventId, pPosition, MakePlaySettings(fGain, bLoop));
    }
    else if (!IsPlaying(hInstance))
    {
        m_pDriver->Command(hInstance, SoundInstance::E_SOUND_RESUME);
    }
}

void GwVehicleSnd::StopTruckSound(Audio::SoundHandle& hInstance)
{
    if (IsPlaying(hInstance))
    {
        m_pDriver->Command(hInstance, SoundInstance::E_SOUND_STOP);
    }
}

// The upper 16 bits of the clock pick the cell and the lower 16 the place within it. A clock of
// 98304 is cell 1 at half way: the cosine is 0, the blend 0.5, and the result the mean of lattice
// points 1 and 2. The cosine flattens the curve at each lattice point, so neighbouring cells join
// without a kink.
float GwVehicleSnd::EngineNoise(std::int32_t iClock)
{
    const std::int32_t iCell = iClock >> 16;
    const double dPi = 3.14159265358979323846;
    const double dBlend = (1.0 - std::cos(dPi * (iClock & 0xFFFF) / 65536.0)) * 0.5;
    // As an unsigned value, cell -1 plus one wraps to 0, so the noise stays continuous where the
    // clock passes from negative to positive.
    const auto uCell = static_cast<std::uint32_t>(iCell);
    return static_cast<float>((1.0 - dBlend) * LatticeValue(uCell) + dBlend * LatticeValue(uCell + 1u));
}

void GwVehicleSnd::ResolveTruckEvents()
{
    const GameServices::BankSound* pBank = GetOwner().GetComponent<GameServices::BankSound>();
    const std::pair<int, std::uint32_t*> aSingles[] = {{m_iStartBoostIndex, &m_uStartBoostEvent},
                                                       {m_iBoostIndex, &m_uBoostEvent},
                                                       {m_iPlasticCollisionIndex, &m_uPlasticCollisionEvent},
                                                       {m_iTruckFrictionMetalIndex, &m_uFrictionMetalEvent},
                                                       {m_iTruckHornIndex, &m_uHornEvent},
                                                       {m_iEngineBrokenIndex, &m_uEngineBrokenEvent},
                                                       {m_iEngineSecondSoundIndex, &m_uEngineSecondEvent},
                                                       {m_iTireBurstSoundIndex, &m_uTireBurstEvent},
                                                       {m_iTireFlatSoundIndex, &m_uTireFlatEvent}};
    for (const auto& [iIndex, puEvent] : aSingles)
    {
        *puEvent = EventOf(pBank, iIndex);
    }
    // The position in this list is the collision class, so the order must match the CollisionClass
    // enum that DrawCollisionEvent indexes with.
    const Corvane::vector<int>* apLists[] = {&m_vTruckCollisionsLowIndex, &m_vTruckCollisionsMediumIndex,
                                             &m_vTruckCollisionsHighIndex};
    for (std::size_t c = 0; c < m_auCollisionEvents.size(); ++c)
    {
        for (std::size_t k = 0; k < s_iVariantCount; ++k)
        {
            // A list shorter than three leaves its remaining variants silent, and entries after
            // the third are not used.
            m_auCollisionEvents[c][k] =
                k < apLists[c]->size() ? EventOf(pBank, (*apLists[c])[k]) : SoundSlot::s_uNoEvent;
        }
    }
}

void GwVehicleSnd::UpdateEventEngine(float fDt)
{
    if (!QelGameContext::GetInstance().IsEditorMode())
    {
        const bool bHuman = m_pVehicle->IsHuman();
        m_fSoundMinDist = bHuman ? HUMAN_MIN_DIST : OTHER_MIN_DIST;
        m_fSoundMaxDist = bHuman ? HUMAN_MAX_DIST : OTHER_MAX_DIST;
    }
    // The gear is checked before the cue is prepared, so shift cues play and m_iLastGear stays
    // current even when the engine cue is not available.
    const int iShift = DetectShift();
    if (PrepareEngineCue())
    {
        const float fRpm = m_pGearBox->GetRpm(UpdateRevSpeed(fDt));
        float fRate = GetRpmRate(fRpm, fDt);
        float fNoise = 0.0f;
        // A steady engine under throttle is never quite steady: the noise keeps the load moving.
        if (fRate == 0.0f && m_pVehicle->m_fThrottle != 0.0f)
        {
            // At 60 frames per second a step is about 8333 units, so a noise cell lasts nearly
            // eight frames. The addition is done unsigned because the clock would pass the signed
            // limit after roughly 72 minutes of steady throttle, and signed overflow is undefined.
            const auto uStep = static_cast<std::uint32_t>(static_cast<std::int32_t>(fDt * NOISE_CLOCK_RATE));
            m_iNoiseClock = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_iNoiseClock) + uStep);
            fNoise = EngineNoise(m_iNoiseClock);
            // Maps noise from -1 to 1 onto a rate from 0 to 0.5, so the jitter never acts as a
            // falling rpm.
            fRate = (fNoise + 1.0f) * 0.25f;
        }
        UpdateLoad(fRate, fDt);
        // The stored rpm is the one without jitter; the noise, up to 300 rpm either way, is added
        // only to the value sent to the cue.
        m_fPrevRpm = fRpm;
        ApplyShiftDip(iShift, fDt);
        const float fLifeMax = m_pVehicle->m_fMotorLifeMax;
        Audio::CueHandle& hCue = m_ahCue[E_CUE_ENGINE];
        m_pDriver->CueCommand(hCue, Audio::SoundCue::E_CUE_SET_POSITION, m_vSoundPos);
        m_pDriver->CueCommand(hCue, Audio::SoundCue::E_CUE_SET_PARAMETER, "rpm",
                              MapCueRpm(fRpm + NOISE_RPM * fNoise));
        // Loads of -1, 0 and 1 are sent as 0.4, 0.5 and 0.6.
        m_pDriver->CueCommand(hCue, Audio::SoundCue::E_CUE_SET_PARAMETER, "load",
                              LOAD_BASE + LOAD_SPAN * (0.5f + 0.5f * m_fLoad));
        // A truck without motor life has no damage to sound.
        m_pDriver->CueCommand(hCue, Audio::SoundCue::E_CUE_SET_PARAMETER, "damages",
                              fLifeMax == 0.0f ? 0.0f
                                               : (1.0f - m_pVehicle->m_fMotorLife / fLifeMax) * 100.0f);
    }
    PlaceShiftCues();
}

// Runs after UpdateLoad, so the dip works on the load already updated this frame. At 60 frames per
// second each step is about 0.067: taken alone, an up-shift at load 0.5 needs five steps to fall
// to 0.167, and the next call clears the state. A down-shift with the load already at 0 or above
// is cleared at once.
void GwVehicleSnd::ApplyShiftDip(int iShift, float fDt)
{
    if (iShift != 0)
    {
        m_iShiftState = iShift;
    }
    // The load is pulled down after an up-shift and up after a down-shift, not clamped again.
    if (m_iShiftState > 0 && m_fLoad > UPSHIFT_LOAD)
    {
        m_fLoad -= SHIFT_DIP_RATE * fDt;
    }
    else if (m_iShiftState < 0 && m_fLoad < 0.0f)
    {
        m_fLoad += SHIFT_DIP_RATE * fDt;
    }
    else
    {
        m_iShiftState = 0;
    }
}

// Only a change of exactly one between gears above 0 counts: 2 to 3 returns 1, while 3 to 1 and 1
// to 0 are merely remembered. A dead motor returns before the gear is stored, so the first check
// after a revival compares with the gear from before.
int GwVehicleSnd::DetectShift()
{
    if (!m_pVehicle->IsMotorAlive() || !m_pArcadeGearBox)
    {
        return 0;
    }
    const int iGear = m_pArcadeGearBox->GetCurrentGear();
    if (iGear == m_iLastGear)
    {
        return 0;
    }
    int iShift = 0;
    if (m_iLastGear > 0 && iGear > 0)
    {
        if (iGear == m_iLastGear + 1)
        {
            PlayCue(E_CUE_SHIFT_UP);
            iShift = 1;
        }
        else if (iGear == m_iLastGear - 1)
        {
            PlayCue(E_CUE_SHIFT_DOWN);
            iShift = -1;
        }
    }
    m_iLastGear = iGear;
    return iShift;
}

// A dead motor swaps both layers for the broken loop. Otherwise the speed, real or simulated,
// selects the reverse pitch or the forward layers.
void GwVehicleSnd::UpdateSampleEngine()
{
    if (!m_pVehicle->IsMotorAlive())
    {
        // Stopped by an earlier revival, the broken loop plays again.
        if (!IsPlaying(m_hEngineBroken))
        {
            StopSound(E_SLOT_ENGINE);
            StopTruckSound(m_hEngineSecond);
            PlayTruckSound(m_uEngineBrokenEvent, true, m_fEngineBrokenGain, &m_vSoundPos, m_hEngineBroken);
        }
        else
        {
            m_pDriver->Command(m_hEngineBroken, SoundInstance::E_SOUND_SET_POSITION, m_vSoundPos);
        }
        return;
    }
    SoundShift();
    if (!m_pArcadeGearBox)
    {
        return;
    }
    float fSpeed = m_pVehicle->m_fSpeed;
    float fKmh = fSpeed * KMH_PER_MS;
    // During the countdown the throttle stands in for the speed, so a waiting truck can rev. Half
    // throttle with a top speed of 20 m/s sounds like 10 m/s, or 36 km/h. Negative throttle sets
    // only fKmh, since the reverse branch does not read fSpeed.
    if (g_pRcRaceManager && g_pRcRaceManager->IsCountingDown())
    {
        const float fThrottle = m_pVehicle->m_fThrottle;
        if (fThrottle >= 0.0f)
        {
            fSpeed = m_pArcadeGearBox->GetMaxSpeedWithoutBoost() * fThrottle;
            fKmh = fSpeed * KMH_PER_MS;
        }
        else
        {
            fKmh = m_pArcadeGearBox->GetReverseMaxSpeedKmh() * fThrottle;
        }
    }
    const float fTop = m_pArcadeGearBox->GetMaxSpeedWithoutBoost();
    if (fKmh < 0.0f)
    {
        const float fReverseMax = m_pArcadeGearBox->GetReverseMaxSpeedKmh();
        if (StartFirstLayer())
        {
            // At 15 of 30 km/h in reverse the pitch is 6.5. The zero test keeps a missing reverse
            // speed from dividing by zero.
            m_pDriver->Command(m_aSlots[E_SLOT_ENGINE].m_hInstance, SoundInstance::E_SOUND_SET_PITCH,
                               fReverseMax == 0.0f ? PITCH_SPAN : PITCH_SPAN * std::fabs(fKmh) / fReverseMax);
        }
        return;
    }
    const float fRatio = fTop > 0.0f ? std::fabs(fSpeed) / fTop : (fSpeed == 0.0f ? 0.0f : RATIO_WITHOUT_TOP);
    UpdateEngineLayers(fSpeed, fRatio);
}

// The sample engine's counterpart of DetectShift: it records each gear change but sounds only
// single steps between gears of 1 and above.
void GwVehicleSnd::SoundShift()
{
    if (!m_pArcadeGearBox)
    {
        return;
    }
    const int iGear = m_pArcadeGearBox->GetCurrentGear();
    if (iGear == m_iLastGear)
    {
        return;
    }
    if ((iGear == m_iLastGear + 1 || iGear == m_iLastGear - 1) && m_iLastGear >= 1 && iGear >= 1)
    {
        PlaySound(E_SLOT_GEAR_SHIFT, 1.0f);
    }
    m_iLastGear = iGear;
}

// Below a ratio of 0.3 only the first layer plays, above 0.65 only the second, and both play in
// between. At 0.475, half way, each has half of its own gain. Both layers get the same pitch from
// the rpm, so the handover does not jump in tone.
void GwVehicleSnd::UpdateEngineLayers(float fSpeed, float fRatio)
{
    Audio::SoundHandle& hEngine = m_aSlots[E_SLOT_ENGINE].m_hInstance;
    const float fPitch = GetEnginePitch(m_pGearBox->GetRpm(fSpeed));
    if (fRatio <= FIRST_LAYER_END)
    {
        if (StartFirstLayer())
        {
            m_pDriver->Command(hEngine, SoundInstance::E_SOUND_SET_PITCH, fPitch);
            if (fRatio >= SECOND_LAYER_START)
            {
                m_pDriver->Command(
                    hEngine, SoundInstance::E_SOUND_SET_VOLUME,
                    RemapClamped(SECOND_LAYER_START, GetEngineGain(), FIRST_LAYER_END, 0.0f, fRatio, false));
            }
        }
    }
    else
    {
        StopSound(E_SLOT_ENGINE);
    }
    if (fRatio < SECOND_LAYER_START)
    {
        StopTruckSound(m_hEngineSecond);
        return;
    }
    if (!IsPlaying(m_hEngineSecond))
    {
        // A truck revived at high speed may skip StartFirstLayer, so the broken loop has to be
        // stopped here too.
        StopTruckSound(m_hEngineBroken);
        PlayTruckSound(m_uEngineSecondEvent, true, m_fEngineSecondSoundGain, &m_vSoundPos, m_hEngineSecond);
    }
    // The play request can leave the handle without an instance, for example when no event is set,
    // so this is tested before any command.
    if (IsValid(m_hEngineSecond))
    {
        m_pDriver->Command(m_hEngineSecond, SoundInstance::E_SOUND_SET_PITCH, fPitch);
        m_pDriver->Command(m_hEngineSecond, SoundInstance::E_SOUND_SET_POSITION, m_vSoundPos);
        if (fRatio <= FIRST_LAYER_END)
        {
            m_pDriver->Command(m_hEngineSecond, SoundInstance::E_SOUND_SET_VOLUME,
                               RemapClamped(SECOND_LAYER_START, 0.0f, FIRST_LAYER_END,
                                            m_fEngineSecondSoundGain, fRatio, false));
        }
    }
}

bool GwVehicleSnd::StartFirstLayer()
{
    Audio::SoundHandle& hEngine = m_aSlots[E_SLOT_ENGINE].m_hInstance;
    // Stopped above the crossfade or by a dead engine, the layer is resumed once it is wanted again.
    if (!IsPlaying(hEngine))
    {
        StopTruckSound(m_hEngineBroken);
        PlaySound(E_SLOT_ENGINE, 1.0f);
    }
    // Callers send pitch and volume only when this is true.
    return IsValid(hEngine);
}

void GwVehicleSnd::FollowFrictionContact(const Physics::ContactReport& oContact)
{
    // Only the pair that started the current scrape may hold or end it; reports of other contacts
    // are ignored.
    if (m_uFrictionPair == 0 || oContact.m_uPairId != m_uFrictionPair)
    {
        return;
    }
    // The end is tested first, so a report carrying both bits stops the scrape.
    if ((oContact.m_uEvents & Physics::ContactReport::E_CONTACT_END) != 0)
    {
        StopTruckSound(m_hFriction);
        m_uFrictionPair = 0;
    }
    else if ((oContact.m_uEvents & Physics::ContactReport::E_CONTACT_CONTINUE) != 0)
    {
        m_fFrictionTimeout = FRICTION_TIMEOUT;
    }
}

void GwVehicleSnd::StartFriction(std::uint32_t uPair)
{
    PlayTruckSound(m_uFrictionMetalEvent, true, m_fTruckFrictionMetalGain, &m_vSoundPos, m_hFriction);
    // A new hit takes over the running scrape: the same loop plays on, but from now on it follows
    // the new pair.
    m_uFrictionPair = uPair;
    m_fFrictionTimeout = FRICTION_TIMEOUT;
}

std::uint32_t GwVehicleSnd::DrawCollisionEvent(float fSpeed, float& fGain) const
{
    // A step of the engine's one generator: the other users' draws shift with every truck hit.
    const std::uint32_t uVariant = (Math::gen_rand32() >> 16) % s_iVariantCount;
    int iClass = E_COLLISION_HIGH;
    fGain = m_fTruckCollisionsHighGain;
    // The limits belong to the class above: exactly 5 m/s is a medium hit and exactly 20 m/s a
    // high one.
    if (fSpeed < LOW_HIT_SPEED)
    {
        iClass = E_COLLISION_LOW;
        fGain = m_fTruckCollisionsLowGain;
    }
    else if (fSpeed < MEDIUM_HIT_SPEED)
    {
        iClass = E_COLLISION_MEDIUM;
        fGain = m_fTruckCollisionsMediumGain;
    }
    return m_auCollisionEvents[static_cast<std::size_t>(iClass)][uVariant];
}
