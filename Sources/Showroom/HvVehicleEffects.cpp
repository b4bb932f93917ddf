/*
 * Turns a car's motion and contacts into particle effects, pad vibration, camera shake and paint
 * shader vectors. Two entries feed it: UpdateEffects runs per frame and polls the car's speed,
 * throttle and ground, while OnCollisionGameplay takes one contact report at a time and measures
 * how hard it hit. They meet in the scrape fields: a report starts, renews or ends the scrape, and
 * the frame update counts its hold down and lets a long one smoke the wheels. Effects live in
 * slots where null means free, so starting and stopping can be requested every frame.
 */
#include "Sources/Showroom/HvVehicleEffects.h"

#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelTime.h"
#include "Sources/Effects/ParticleEffectPool.h"
#include "Sources/Effects/ParticleEffectType.h"
#include "Sources/Showroom/HvCarModelAnim.h"
#include "Sources/Showroom/HvVehicle.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;
using Math::Vector3;
using Math::Vector4;
using Physics::ContactReport;

namespace
{

constexpr float KMH_PER_MS = 3.6f;
// Smoke.
constexpr float HARD_BRAKE_SPEED = 5.0f;  // m/s
constexpr float HARD_ACCELERATION = 7.0f; // m/s^2
constexpr float REVVING_THROTTLE = 0.75f;
constexpr float SCRAPE_SMOKE_AGE = 1.0f; // s of scraping before the wheels of that side smoke
constexpr std::uint32_t SAND_SURFACE = 0x2000;
constexpr float SAND_SMOKE_SPEED = 5.0f; // m/s
constexpr float RUMBLE_MIN_SPEED_KMH = 10.0f;
constexpr float RUMBLE_TIME = 0.1f;          // s
constexpr float SLIDE_SMOKE_SPEED = 10.0f;   // m/s
constexpr float SLIDE_MAX_ALIGNMENT = 0.98f; // of the travel with the car's length: about 11.5 degrees
// Contacts.
constexpr float HARD_MASS = 1.0f;           // kg: a lighter moving body neither shakes nor rumbles
constexpr float LIGHT_CONTACT_SPEED = 1.0f; // m/s against the other body
constexpr float IMPACT_SPARK_SPEED = 2.0f;  // m/s against the other body
constexpr float SCRAPE_MIN_SPEED = 5.0f;    // m/s of the car
constexpr float SCRAPE_MAX_NORMAL_Z = 0.8f; // car space: a side contact
constexpr float SCRAPE_HOLD = 0.1f;         // s the sparks last after the last report of the contact
constexpr float SCRAPE_FULL_POWER_KMH = 200.0f;
constexpr float SHAKE_AMPLITUDE = 3.0f; // at 15 m/s or more
constexpr float SHAKE_FULL_SPEED = 15.0f;
constexpr float SHAKE_DURATION = 0.25f;
// The reflection scrolls by a sixtieth of a radian per metre driven.
constexpr float SCROLL_METRES_PER_RADIAN = 60.0f;
constexpr std::uint32_t MOVING_VEHICLE_GROUPS = 0x1FE; // collision groups 1 to 8

const Vector3 s_vWheelSmokeOffset(0.0f, -0.3f, 0.3f);
const Core::StringId s_oPower("Power");
const Core::StringId s_oScrollI("ReflectionScrollI");
const Core::StringId s_oScrollJ("ReflectionScrollJ");
const Core::StringId s_oScrollK("ReflectionScrollK");
const Core::StringId s_oReflectionColor("ReflectionColor");

// Takes the slot by reference and empties it, so a second call on the same slot does nothing and
// StartEffect can fill it again.
void StopEffect(HvVehicleEffects::Effect& pEffect)
{
    if (pEffect)
    {
        pEffect->Stop();
        pEffect = nullptr;
    }
}

bool HasPoint(const ContactReport& oReport)
{
    // An all-zero normal marks a report without a point; the comparison is exact, since a normal
    // of unit length cannot be zero.
    return oReport.m_vNormal != Vector3();
}

const GameServices::RigidBody* RigidBodyOf(const GameServices::Actor* pActor)
{
    return pActor ? pActor->GetComponent<GameServices::RigidBody>() : nullptr;
}

// The velocity the body met its contacts of the last step with: the bounce has changed the present one.
Vector3 ContactVelocityOf(const GameServices::RigidBody* pBody)
{
    const Physics::Actor* pActor = pBody ? pBody->GetPhysicActor(0) : nullptr;
    return pActor ? pActor->GetContactVelocity() : Vector3();
}

// Another vehicle's velocity counts while it moves as a vehicle (its body in a group from 1 to 8).
Vector3 OtherVelocity(const GameServices::Actor* pOther)
{
    const GameServices::RigidBody* pBody =
        pOther && pOther->GetComponent<RcVehiclePhysic>() ? RigidBodyOf(pOther) : nullptr;
    // Bit n stands for group n: group 1 gives 2 and group 8 gives 256, both inside the mask, while
    // group 0 gives 1 and group 10 gives 1024, both outside. The shift needs a group below 32.
    if (!pBody || ((1u << static_cast<unsigned>(pBody->GetCollisionGroup())) & MOVING_VEHICLE_GROUPS) == 0)
    {
        return Vector3();
    }
    return ContactVelocityOf(pBody);
}

// A body that stands, or weighs enough to be felt.
bool IsHard(const GameServices::RigidBody* pBody)
{
    return pBody && (pBody->IsStatic() || pBody->GetMass() > HARD_MASS);
}

Math::Matrix34 RotationAboutX(float fAngle)
{
    return Math::Matrix34(Math::Quaternion(Math::V_VECTOR3_X, fAngle), Vector3());
}

Vector4 Direction(const Vector3& vAxis)
{
    return Vector4(vAxis.x, vAxis.y, vAxis.z, 0.0f);
}

// Each model's own paint copies and, with bGlass, its glass copies.
template <class Visit> void ForEachCopy(const HvVehicle& oCar, bool bGlass, Visit fnVisit)
{
    for (int i = 0; i < 2; ++i)
    {
        const HvCarModelAnim* pModel = oCar.GetModelAnim(i);
        if (!pModel)
        {
            continue;
        }
        for (Graphics::Material* pMaterial : pModel->GetPaintMaskCopies())
        {
            fnVisit(pMaterial->GetDefinition());
        }
        if (bGlass)
        {
            for (Graphics::Material* pMaterial : pModel->GetGlassMaterials())
            {
                fnVisit(pMaterial->GetDefinition());
            }
        }
    }
}

} // namespace

HvVehicleEffects::HvVehicleEffects(HvVehicle& oCar) : m_oCar(oCar) {}

void HvVehicleEffects::StartEffect(Effect& pSlot, const Math::Matrix34& oLocal, int iKind)
{
    // A filled slot is left alone, so callers may ask every frame without restarting the effect; a
    // placement passed later is ignored until the slot has been emptied.
    if (!pSlot && g_pParticleEffectPool)
    {
        pSlot = g_pParticleEffectPool->StartEffect(m_oCar.GetOwner().GetNode(), oLocal, iKind);
    }
}

bool HvVehicleEffects::IsPlayerDriving() const
{
    // The signed cast also refuses indices from 128 to 255: 255 becomes -1.
    return m_oCar.m_uPlayerIndex < QelGameEngine::s_uNoPlayer &&
           static_cast<std::int8_t>(m_oCar.m_uPlayerIndex) >= 0 && m_oCar.IsHuman();
}

// Leaves m_fScrapeHold alone: Stop sets it to -1 itself, and otherwise UpdateEffects lets it run
// out. Repeated calls change nothing further.
void HvVehicleEffects::ForgetScrape()
{
    m_uScrapeBody = 0;
    m_fScrapeStartTime = -1.0f;
    StopEffect(m_pScrapeSparks);
}

void HvVehicleEffects::UpdateEffects()
{
    const QelGameContext& oContext = QelGameContext::GetInstance();
    const float fFrameTime = oContext.GetFrameTime();
    const float fNow = static_cast<float>(oContext.GetTime());
    // Taken before the hold can clear the start time, so a long scrape that ends in this frame
    // still smokes its wheels once more. -1 stands for no scrape and stays below SCRAPE_SMOKE_AGE.
    const float fScrapeAge = m_fScrapeStartTime > 0.0f ? fNow - m_fScrapeStartTime : -1.0f;
    // A hold that has just run out to zero still ends on the next frame.
    if (m_fScrapeHold >= 0.0f)
    {
        // A continue report of the scraping pair refills the 0.1 s; at 60 frames a second the
        // scrape survives about six frames without one.
        m_fScrapeHold -= fFrameTime;
        if (m_fScrapeHold < 0.0f)
        {
            ForgetScrape();
        }
    }
    const Vector3 vVelocity =
        m_oCar.m_pVehiclePhysic ? m_oCar.m_pVehiclePhysic->GetLinearVelocity() : Vector3();
    const float fSpeed = vVelocity.Length();
    UpdateWheelSmoke(fScrapeAge);
    UpdateSandSmoke(fSpeed);
    UpdateSlideSmoke(vVelocity);
    // A finished burst still fills its slot, so it is let go here; until then UpdateContactEffects
    // starts no new one.
    if (m_pImpactSparks && !m_pImpactSparks->Running())
    {
        m_pImpactSparks = nullptr;
    }
    // The same 5 m/s that a scrape needs to start. A car that slows below it while still touching
    // gets no new scrape by speeding up again: that takes a fresh begin report.
    if (!m_oCar.m_pVehiclePhysic || fSpeed < SCRAPE_MIN_SPEED)
    {
        ForgetScrape();
    }
    ScrollReflection(fFrameTime);
    ColourReflection();
}

// Hard braking, hard acceleration or revving on the grid smoke the wheels (only the rear ones while revving),
// a scrape of a second or more those of its side.
void HvVehicleEffects::UpdateWheelSmoke(float fScrapeAge)
{
    const RcVehiclePhysic* pPhysics = m_oCar.m_pVehiclePhysic;
    const int iWheels =
        pPhysics ? std::min<int>(static_cast<int>(pPhysics->m_nWheelCount), s_iWheelSmokes) : 0;
    // The throttle is taken by size here, so a negative one revs as well: -0.8 passes the 0.75.
    const bool bRevving = g_pRcRaceManager && g_pRcRaceManager->IsCountingDown() &&
                          std::fabs(m_oCar.m_fThrottle) > REVVING_THROTTLE;
    // Negative throttle counts as braking only above 5 m/s, so pulling away backwards from rest
    // does not smoke through this test.
    const bool bHard = (m_oCar.m_fThrottle < 0.0f && m_oCar.GetSpeed() > HARD_BRAKE_SPEED) ||
                       m_oCar.m_fAcceleration >= HARD_ACCELERATION || bRevving;
    for (int i = 0; i < s_iWheelSmokes; ++i)
    {
        const RcPhysicWheel* pWheel = i < iWheels ? pPhysics->GetWheels()[i] : nullptr;
        bool bSmokes = false;
        if (bHard)
        {
            if (!pWheel || (bRevving && static_cast<int>(pWheel->GetAxle()) != WheelAxle::E_AXLE_REAR))
            {
                // Skips without stopping: a smoke already running in this slot goes on.
                continue;
            }
            bSmokes = true;
        }
        else if (pWheel && fScrapeAge >= SCRAPE_SMOKE_AGE)
        {
            // Equal signs mean the same side: a wheel at x -0.8 and a scrape at x -0.9 give 0.72
            // and smoke, a wheel at x 0.8 gives -0.72 and does not.
            bSmokes = pWheel->GetOffset().x * m_vScrapePoint.x > 0.0f;
        }
        if (!bSmokes)
        {
            StopEffect(m_apWheelSmoke[i]);
            continue;
        }
        // The right wheels' smoke turned half round, so that each side blows outwards.
        const bool bRight = static_cast<int>(pWheel->GetSide()) == WheelSide::E_SIDE_RIGHT;
        StartEffect(m_apWheelSmoke[i],
                    Math::Matrix34(Math::Quaternion(Math::V_VECTOR3_Z, bRight ? Math::PI : 0.0f),
                                   pWheel->GetOffset() + s_vWheelSmokeOffset),
                    ParticleEffectType::MOTO_SMOKE_BRAKE);
    }
}

void HvVehicleEffects::UpdateSandSmoke(float fSpeed)
{
    const std::uint32_t uGround =
        m_oCar.m_pVehiclePhysic ? m_oCar.m_pVehiclePhysic->m_uGroundSurfaceFlags : 0u;
    if ((uGround & SAND_SURFACE) == 0 || !(fSpeed > SAND_SMOKE_SPEED))
    {
        StopEffect(m_pSandSmoke);
        return;
    }
    StartEffect(m_pSandSmoke, Math::Matrix34(), ParticleEffectType::SMOKE_SAND);
    if (m_oCar.IsHuman() && m_oCar.GetSpeed() * KMH_PER_MS > RUMBLE_MIN_SPEED_KMH && !m_oCar.m_bFinished)
    {
        QelGameEngine::AddVibration(QelGameEngine::E_PAD_MOTOR_1, QelGameEngine::E_VIBRATION_SPEED_1,
                                    RUMBLE_TIME, m_oCar.m_uPlayerIndex);
        QelGameEngine::AddVibration(QelGameEngine::E_PAD_MOTOR_2, QelGameEngine::E_VIBRATION_SPEED_2,
                                    RUMBLE_TIME, m_oCar.m_uPlayerIndex);
    }
}

void HvVehicleEffects::UpdateSlideSmoke(const Vector3& vVelocity)
{
    const float fSpeed = vVelocity.Length();
    const Vector3 vLength = m_oCar.GetOwner().GetWorldMatrix().GetAxisY();
    // The speed test comes first and keeps the division away from zero. At 20 m/s with 19 along
    // the car the ratio is 0.95 and it smokes; with 19.8 it is 0.99 and it does not. The absolute
    // value makes straight reversing count as aligned.
    if (fSpeed > SLIDE_SMOKE_SPEED && std::fabs(vVelocity.Dot(vLength) / fSpeed) < SLIDE_MAX_ALIGNMENT)
    {
        StartEffect(m_pSlideSmoke, Math::Matrix34(), ParticleEffectType::SMOKE_WHITE_BIG);
    }
    else
    {
        StopEffect(m_pSlideSmoke);
    }
}

// The reflection turns about the car's own X axis as it drives, seen in the world's frame.
void HvVehicleEffects::ScrollReflection(float fFrameTime)
{
    if (m_oCar.GetSpeed() == 0.0f)
    {
        return;
    }
    // At 30 m/s one second adds 0.5 radians.
    m_fReflectionAngle += fFrameTime * m_oCar.GetSpeed() / SCROLL_METRES_PER_RADIAN;
    const Math::Matrix34& oWorld = m_oCar.GetOwner().GetWorldMatrix();
    // Read from the right: a world direction goes into the car's frame, turns about X and comes
    // back to the world. For a car standing along the world axes this is the plain turn. Only the
    // three axes are passed on, so the translation left in the product is dropped.
    const Math::Matrix34 oScroll = oWorld * RotationAboutX(m_fReflectionAngle) * oWorld.GetInverse();
    const Vector4 vI = Direction(oScroll.GetAxisX());
    const Vector4 vJ = Direction(oScroll.GetAxisY());
    const Vector4 vK = Direction(oScroll.GetAxisZ());
    ForEachCopy(m_oCar, false,
                [&](Graphics::MaterialDefinition& oDefinition)
                {
                    oDefinition.SetVector(s_oScrollI, vI);
                    oDefinition.SetVector(s_oScrollJ, vJ);
                    oDefinition.SetVector(s_oScrollK, vK);
                });
}

void HvVehicleEffects::FindClock()
{
    std::vector<GameServices::Actor*> vClocks;
    CollectClockActors(vClocks);
    m_pClock = vClocks.empty() ? nullptr : vClocks.front()->GetComponent<QelTime>();
    // Set even when nothing was found, so a level without a clock is searched once, not every
    // frame.
    m_bClockSearched = true;
}

// Without a clock the colours stay as they are.
void HvVehicleEffects::ColourReflection()
{
    if (!m_bClockSearched)
    {
        FindClock();
    }
    if (!m_pClock)
    {
        return;
    }
    const Math::Color oColour = m_pClock->GetClockColor();
    const Vector4 vColour(oColour.r, oColour.g, oColour.b, oColour.a);
    ForEachCopy(m_oCar, true,
                [&](Graphics::MaterialDefinition& oDefinition)
                { oDefinition.SetVector(s_oReflectionColor, vColour); });
}

// Only the body's own contacts count.
int HvVehicleEffects::OnCollisionGameplay(const ContactReport& oReport)
{
    const Physics::Actor* pBody = m_oCar.m_pRigidBody ? m_oCar.m_pRigidBody->GetPhysicActor(0) : nullptr;
    if (!pBody || oReport.m_pActor != pBody)
    {
        return 0;
    }
    if (!HasPoint(oReport))
    {
        UpdateContactEffects(oReport, 0.0f, nullptr);
        return 0;
    }
    const Vector3 vOwn = m_oCar.m_pVehiclePhysic ? pBody->GetContactVelocity() : Vector3();
    // Speed along the normal: at 10 m/s into a standing wall at 30 degrees to it, 10 x sin 30
    // gives 5, and sliding along it gives 0. Dropping the sign makes it irrelevant which way the
    // normal points.
    const float fSpeed = std::fabs((vOwn - OtherVelocity(oReport.m_pOtherActor)).Dot(oReport.m_vNormal));
    if (IsPlayerDriving() && m_oCar.GetPhysicSpeed() * KMH_PER_MS > RUMBLE_MIN_SPEED_KMH &&
        fSpeed < LIGHT_CONTACT_SPEED && !m_oCar.m_bFinished)
    {
        QelGameEngine::AddVibration(QelGameEngine::E_PAD_MOTOR_2, QelGameEngine::E_VIBRATION_SPEED_2,
                                    RUMBLE_TIME, m_oCar.m_uPlayerIndex);
    }
    const Math::Matrix34 oInverse = m_oCar.GetOwner().GetWorldMatrix().GetInverse();
    UpdateContactEffects(oReport, fSpeed, &oInverse);
    if (IsHard(RigidBodyOf(oReport.m_pOtherActor)) && !m_oCar.m_bFinished && IsPlayerDriving())
    {
        ShakeCamera(fSpeed);
    }
    return 0;
}

// The end and the continuation of a contact come without a point: they end or hold the scrape all the same.
void HvVehicleEffects::UpdateContactEffects(const ContactReport& oReport, float fSpeed,
                                            const Math::Matrix34* pInverseWorld)
{
    if (pInverseWorld && HasPoint(oReport))
    {
        if (!m_pImpactSparks && fSpeed > IMPACT_SPARK_SPEED)
        {
            // The effect hangs under the car's node, so the world point is brought into car space
            // first.
            StartEffect(m_pImpactSparks,
                        *pInverseWorld * Math::Matrix34(Math::Quaternion(), oReport.m_vPoint),
                        ParticleEffectType::SPARK_IMPACT);
        }
        const float fCarSpeed =
            m_oCar.m_pVehiclePhysic ? m_oCar.m_pVehiclePhysic->GetLinearVelocity().Length() : 0.0f;
        // A new pair cannot take over a running scrape, since the start time must still be
        // negative. Id 0 is refused because m_uScrapeBody uses 0 for none.
        if ((oReport.m_uEvents & ContactReport::E_CONTACT_BEGIN) && fCarSpeed >= SCRAPE_MIN_SPEED &&
            oReport.m_uPairId != 0 && m_fScrapeStartTime < 0.0f)
        {
            StartScrape(oReport, *pInverseWorld);
        }
    }
    // Events are bits, and one report may carry several. End is handled before continue and clears
    // the pair, so a report with both ends the scrape and does not renew its hold.
    if ((oReport.m_uEvents & ContactReport::E_CONTACT_END) && m_uScrapeBody != 0 &&
        oReport.m_uPairId == m_uScrapeBody)
    {
        m_fScrapeStartTime = -1.0f;
        m_fScrapeHold = -1.0f;
        m_uScrapeBody = 0;
        StopEffect(m_pScrapeSparks);
    }
    if ((oReport.m_uEvents & ContactReport::E_CONTACT_CONTINUE) && m_uScrapeBody != 0 &&
        oReport.m_uPairId == m_uScrapeBody)
    {
        m_fScrapeHold = SCRAPE_HOLD;
    }
    if (m_pScrapeSparks && m_pScrapeSparks->Running())
    {
        const float fKmh = std::fabs(m_oCar.GetSpeed() * KMH_PER_MS);
        // From 0.25 up by at most 1.75: 100 km/h gives 1.125, 200 km/h or more gives 2, a
        // standstill gives 0. The power changes only when a report arrives.
        m_pScrapeSparks->SetAttribute(
            s_oPower, fKmh > 0.0f ? 0.25f + 1.75f * std::min(fKmh / SCRAPE_FULL_POWER_KMH, 1.0f) : 0.0f);
    }
}

// A side contact above the car's origin scrapes; one from above or below, or at the floor, does not.
void HvVehicleEffects::StartScrape(const ContactReport& oReport, const Math::Matrix34& oInverse)
{
    const Vector3 vPoint = oInverse.TransformPoint(oReport.m_vPoint);
    const Vector3 vNormal = -oInverse.TransformVector(oReport.m_vNormal);
    // In car space the normal's height must stay under 0.8, about 53 degrees from level. A refused
    // contact leaves the scrape fields as they were, so a later begin report can still start one.
    if (!(vPoint.z > 0.0f) || !(std::fabs(vNormal.z) < SCRAPE_MAX_NORMAL_Z))
    {
        return;
    }
    m_vScrapePoint = vPoint;
    StartEffect(m_pScrapeSparks, oInverse * Math::Matrix34(Math::Quaternion(), oReport.m_vPoint),
                ParticleEffectType::MOTO_SPARK);
    m_uScrapeBody = oReport.m_uPairId;
    m_fScrapeStartTime = static_cast<float>(QelGameContext::GetInstance().GetTime());
    m_fScrapeHold = SCRAPE_HOLD;
}

void HvVehicleEffects::ShakeCamera(float fSpeed) const
{
    if (QelCamera* pCamera = QelGameEngine::GetCamera(m_oCar.m_uPlayerIndex))
    {
        // Grows linearly up to the cap: 5 m/s gives 3 x 5 / 15 = 1, and 15 m/s or more gives 3.
        pCamera->AddSmoothShake(SHAKE_AMPLITUDE * std::min(fSpeed, SHAKE_FULL_SPEED) / SHAKE_FULL_SPEED,
                                SHAKE_DURATION, false);
    }
}

void HvVehicleEffects::Stop()
{
    for (Effect& pSmoke : m_apWheelSmoke)
    {
        StopEffect(pSmoke);
    }
    StopEffect(m_pSandSmoke);
    StopEffect(m_pSlideSmoke);
    StopEffect(m_pImpactSparks);
    ForgetScrape();
    // ForgetScrape does not touch the hold; without this the next frame update would still count
    // it down.
    m_fScrapeHold = -1.0f;
}
