#include "Sources/Truck/TruckEffects.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Effects/ParticleEffectPool.h"
#include "Sources/Effects/ParticleEffectType.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Engine/TruckCollisionLog.h"
#include "Sources/Race/GwRace.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwArcadeGearBox.h"
#include "Sources/Truck/GwPlayerController.h"
#include "Sources/Truck/GwVehicle.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;
using Math::Vector3;
using Math::Vector4;

namespace
{

using Physics::ContactReport;

// Impacts.
constexpr float SOLID_MASS = 1.0f;          // kg: a lighter moving body does not damage
constexpr float MIN_DAMAGE_SPEED = 1.0f;    // m/s of closing speed
constexpr float MAX_DAMAGE_NORMAL_Z = 0.7f; // truck space: contacts from above or below do not damage
constexpr float HEAVY_SPEED = 8.0f;         // m/s: a heavier hit takes more of the motor
constexpr float HEAVY_MOTOR_SHARE = 0.75f;  // motor points per m/s of a heavy hit
constexpr float LIGHT_MOTOR_SHARE = 0.2f;   // and of any other
constexpr float KILLER_MOTOR_LOSS = 101.0f; // "Killer Mod": more than a full motor
constexpr float CAB_WEAR_SHARE = 0.0001f;   // of a part's damage points, onto the cab's paint
constexpr float STANDING_SPEED = 0.01f;     // m/s: a truck slower than that takes the full hit
constexpr float LIGHT_CONTACT_SPEED = 1.0f; // m/s: a graze rumbles the pad lightly
constexpr float RUMBLE_MIN_SPEED_KMH = 10.0f;
constexpr float SHAKE_AMPLITUDE = 3.0f; // at 15 m/s or more
constexpr float SHAKE_FULL_SPEED = 15.0f;
constexpr float SHAKE_DURATION = 0.25f;
constexpr float BOOST_REFILL_SHARE = 0.1f; // of the full gauge, from a hit at 30 m/s or more
constexpr float BOOST_REFILL_FULL_SPEED = 30.0f;
// Sparks and the scrape.
constexpr float IMPACT_SPARK_SPEED = 2.0f;   // m/s of closing speed
constexpr float SCRAPE_MIN_SPEED = 5.0f;     // m/s of the truck
constexpr float SCRAPE_MAX_NORMAL_Z = 0.8f;  // truck space: a side contact
constexpr float SCRAPE_TIMEOUT = 0.1f;       // s without a contact before the scrape ends
constexpr float SCRAPE_PART_DISTANCE = 1.7f; // m from the contact to a part it wears
constexpr float SCRAPE_WEAR_RATE = 0.1f;     // damage ratio per second of scraping
constexpr float SCRAPE_SMOKE_AGE = 1.0f;     // s of scraping before the wheels of that side smoke
// Smoke.
constexpr float HARD_BRAKE_SPEED = 5.0f;  // m/s
constexpr float HARD_ACCELERATION = 7.0f; // m/s^2
constexpr float REVVING_THROTTLE = 0.75f;
constexpr float SAND_SMOKE_SPEED = 5.0f; // m/s
constexpr std::uint32_t SAND_SURFACE = 0x2000;
constexpr float DRIFT_SMOKE_SPEED = 10.0f;   // m/s
constexpr float DRIFT_MAX_ALIGNMENT = 0.98f; // of the travel with the truck's Y axis
constexpr float BLACK_SMOKE_LIFE = 0.5f;     // of the motor's full life
constexpr float WHITE_SMOKE_LIFE = 0.2f;
constexpr int CROSS_RACE_TYPE = 2;

const Core::StringId s_oPower("Power");
const Vector3 s_vWheelSmokeOffset(0.0f, -0.3f, 0.3f);

const DebugToggles* GetDebugToggles()
{
    return g_pGwGameEngine ? &g_pGwGameEngine->m_oDebug : nullptr;
}

void StopEffect(TruckEffects::Effect& pEffect)
{
    if (pEffect)
    {
        pEffect->Stop();
        pEffect = nullptr;
    }
}

bool IsNetwork(const VehicleControl& eControl)
{
    return static_cast<int>(eControl) == VehicleControl::E_CONTROL_NETWORK;
}

bool HasPoint(const ContactReport& oReport)
{
    return oReport.m_vNormal != Vector3();
}

bool IsCrossRace()
{
    return g_pGwRaceManager && g_pGwRaceManager->m_pSelectedRace &&
           g_pGwRaceManager->m_pSelectedRace->m_iType == CROSS_RACE_TYPE;
}

int Kind(int iPlain, int iCross)
{
    return IsCrossRace() ? iCross : iPlain;
}

const RcVehiclePhysic* VehiclePhysicOf(const GameServices::Actor* pActor)
{
    return pActor ? pActor->GetComponent<RcVehiclePhysic>() : nullptr;
}

const GameServices::RigidBody* RigidBodyOf(const GameServices::Actor* pActor)
{
    return pActor ? pActor->GetComponent<GameServices::RigidBody>() : nullptr;
}

// A body that stands or weighs enough to damage a truck.
bool IsSolid(const GameServices::RigidBody* pBody)
{
    return pBody && (pBody->IsStatic() || pBody->GetMass() > SOLID_MASS);
}

// The velocity the body met its contacts of the last step with; zero without a body.
Vector3 ContactVelocityOf(const GameServices::RigidBody* pBody)
{
    const Physics::Actor* pActor = pBody ? pBody->GetPhysicActor(0) : nullptr;
    return pActor ? pActor->GetContactVelocity() : Vector3();
}

// Another vehicle's velocity counts while it moves as a vehicle: in a collision group from 1 to 8.
Vector3 OtherVelocity(const GameServices::Actor* pOther)
{
    const GameServices::RigidBody* pBody = VehiclePhysicOf(pOther) ? RigidBodyOf(pOther) : nullptr;
    constexpr std::uint32_t MOVING_VEHICLE_GROUPS = 0x1FE;
    if (!pBody || ((1u << static_cast<unsigned>(pBody->GetCollisionGroup())) & MOVING_VEHICLE_GROUPS) == 0)
    {
        return Vector3();
    }
    return ContactVelocityOf(pBody);
}

// The point seen from the truck: its frame, w = 1.
Vector4 LocalPoint(const Math::Matrix34& oInverse, const Vector3& vWorld)
{
    const Vector3 vLocal = oInverse.TransformPoint(vWorld);
    return Vector4(vLocal.x, vLocal.y, vLocal.z, 1.0f);
}

// The smaller of the squared distances from the point to the part's present mesh and to its anchor.
float SquaredPartDistance(const TruckBodyPart& oPart, const Vector3& vPoint)
{
    const Graphics::GraphNode* pMesh = oPart.GetCurrentMesh();
    const float fToMesh = (pMesh->GetWorldMatrix().GetTranslation() - vPoint).LengthSquared();
    const float fToAnchor = (oPart.m_pDummyNode->GetWorldMatrix().GetTranslation() - vPoint).LengthSquared();
    return std::min(fToMesh, fToAnchor);
}

bool SharesCabPaint(const TruckBodyPart& oPart)
{
    return (oPart.m_xDef.m_iFlags & TruckBodyPartDef::s_iZoneFront) != 0;
}

// The effects' placement at a contact: (-1, 0, 0) turned onto the truck's Y axis, at the world point; then
// into the truck's frame.
Math::Matrix34 ContactEffectMatrix(const Math::Matrix34& oInverse, const Math::Matrix34& oWorld,
                                   const Vector3& vPoint)
{
    const Math::Quaternion qTurn =
        Math::QuaternionRotationVectors(Vector3(-1.0f, 0.0f, 0.0f), oWorld.GetAxisY(), Math::V_VECTOR3_Z);
    return oInverse * Math::Matrix34(qTurn, vPoint);
}

} // namespace

// Room for every body part, so that a scrape collects its parts without allocating.
TruckEffects::TruckEffects(GwVehicle& oTruck) : m_oTruck(oTruck)
{
    m_aScrapedParts.reserve(GwVehicle::s_iMaxBodyParts);
}

bool TruckEffects::IsLocalDriver() const
{
    return m_oTruck.IsLocalPlayer() && m_oTruck.m_uPlayerIndex < GwRaceManager::s_uLocalPlayers;
}

void TruckEffects::StartEffect(Effect& pSlot, const Math::Matrix34& oLocal, int iKind)
{
    if (!pSlot && g_pParticleEffectPool)
    {
        pSlot = g_pParticleEffectPool->StartEffect(m_oTruck.GetOwner().GetNode(), oLocal, iKind);
    }
}

// Only the body's own contacts count: the loose parts' boxes report to the truck too.
int TruckEffects::OnCollisionGameplay(const ContactReport& oReport)
{
    Physics::Actor* pBody = m_oTruck.m_pRigidBody ? m_oTruck.m_pRigidBody->GetPhysicActor(0) : nullptr;
    if (!pBody || oReport.m_pActor != pBody)
    {
        return 0;
    }
    const float fLifeBefore = m_oTruck.m_fMotorLife;
    GameServices::Actor* pOtherActor = oReport.m_pOtherActor;
    RcVehicle* pOther = pOtherActor ? pOtherActor->GetComponent<RcVehicle>() : nullptr;
    if (HasPoint(oReport))
    {
        const Math::Matrix34 oInverse = m_oTruck.GetOwner().GetWorldMatrix().GetInverse();
        LogCollision(oReport, oInverse);
        const Vector3 vOwn = m_oTruck.m_pVehiclePhysic ? pBody->GetContactVelocity() : Vector3();
        const float fClosing = (vOwn - OtherVelocity(pOtherActor)).Dot(oReport.m_vNormal);
        const float fSpeed = std::fabs(fClosing);
        FlagRacerContact(pOtherActor);
        if (IsLocalDriver() && m_oTruck.IsHuman() &&
            m_oTruck.GetPhysicSpeed() * 3.6f > RUMBLE_MIN_SPEED_KMH && fSpeed < LIGHT_CONTACT_SPEED &&
            !m_oTruck.m_bFinished && m_oTruck.IsMotorAlive())
        {
            QelGameEngine::AddVibration(QelGameEngine::E_PAD_MOTOR_2, QelGameEngine::E_VIBRATION_SPEED_2,
                                        0.1f, m_oTruck.m_uPlayerIndex);
        }
        UpdateCollisionSparks(&oInverse, oReport, &fClosing);
        RecordImpact(oReport, oInverse, fClosing);
        const float fAngleFactor = VehiclePhysicOf(pOtherActor) ? GetAngleFactor(oReport) : 1.0f;
        if (IsSolid(RigidBodyOf(pOtherActor)))
        {
            Damage(oReport, oInverse, fSpeed, fAngleFactor, pOther);
            ShakeCamera(fSpeed);
        }
        RefillBoostFromHit(VehiclePhysicOf(pOtherActor) ? fSpeed : -1.0f);
    }
    else
    {
        UpdateCollisionSparks(nullptr, oReport, nullptr);
    }
    if (pOther && m_oTruck.m_fMotorLife < 0.0f && fLifeBefore >= 0.0f)
    {
        m_oTruck.SetEngineDown(pOther);
    }
    return 0;
}

// The first local player's contacts fast enough for the developer's log.
void TruckEffects::LogCollision(const ContactReport& oReport, const Math::Matrix34& oInverse)
{
    const DebugToggles* pDebug = GetDebugToggles();
    const Physics::Actor* pBody = m_oTruck.m_pRigidBody->GetPhysicActor(0);
    if (!pDebug || !m_oTruck.IsLocalPlayer() || m_oTruck.m_uPlayerIndex != 0 ||
        pBody->GetLinearVelocity().Length() < pDebug->m_fActorCollideMinVelocity)
    {
        return;
    }
    const GameServices::Actor* pOther = oReport.m_pOtherActor;
    TruckCollisionLog::Add(pOther ? pOther->GetName().GetString().c_str() : nullptr, oReport.m_vPoint,
                           LocalPoint(oInverse, oReport.m_vPoint), pDebug->m_iActorCollideCount);
}

// What the race's achievements need to know of a local player's contacts: scenery touched, and any touch
// during a run on a full gauge.
void TruckEffects::FlagRacerContact(const GameServices::Actor* pOther)
{
    const bool bVehicle = VehiclePhysicOf(pOther) != nullptr;
    const bool bBody = RigidBodyOf(pOther) != nullptr;
    GwRace* pRace = g_pGwRaceManager ? g_pGwRaceManager->GetCurrentGwRace() : nullptr;
    GwRace::PlayerRecord* pRecord =
        pRace && IsLocalDriver() ? pRace->GetPlayerRecord(m_oTruck.m_uPlayerIndex) : nullptr;
    if (!pRecord || (!bVehicle && !bBody))
    {
        return;
    }
    if (bBody && !bVehicle)
    {
        pRecord->m_bHitThisLap = true;
    }
    if (pRecord->m_bBoostingFromFull)
    {
        pRecord->m_bHitWhileBoostingFromFull = true;
    }
}

void TruckEffects::RecordImpact(const ContactReport& oReport, const Math::Matrix34& oInverse,
                                float fClosingSpeed)
{
    m_oTruck.m_vLastImpactLocal = LocalPoint(oInverse, oReport.m_vPoint);
    m_oTruck.m_vLastImpactWorld = oReport.m_vPoint;
    m_oTruck.m_bLastImpactValid = true;
    m_oTruck.m_fLastImpactForce = fClosingSpeed;
    m_oTruck.m_fMaxImpactForce = std::max(m_oTruck.m_fMaxImpactForce, std::fabs(fClosingSpeed));
}

// A truck that drives into the contact takes a fifth of the motor's loss, one hit from behind all of it. A
// standing truck has no direction of travel: it takes the full hit.
float TruckEffects::GetAngleFactor(const ContactReport& oReport) const
{
    const Physics::Actor* pBody = m_oTruck.m_pRigidBody->GetPhysicActor(0);
    const Vector3 vOwn = m_oTruck.m_pVehiclePhysic ? pBody->GetContactVelocity() : Vector3();
    if (vOwn.Length() < STANDING_SPEED)
    {
        return 1.0f;
    }
    const Vector3 vToContact = (oReport.m_vPoint - pBody->GetGlobalPosition()).GetNormalized();
    const float fCosine = vOwn.GetNormalized().Dot(vToContact);
    const float fAngle = std::isfinite(fCosine) ? std::acos(std::clamp(fCosine, -1.0f, 1.0f)) : Math::HALF_PI;
    return 0.2f + 0.8f * fAngle / Math::PI;
}

void TruckEffects::Damage(const ContactReport& oReport, const Math::Matrix34& oInverse, float fSpeed,
                          float fAngleFactor, const RcVehicle* pOther)
{
    const float fNormalZ = oInverse.TransformVector(oReport.m_vNormal).z;
    if (!(fSpeed > MIN_DAMAGE_SPEED) || oReport.m_uEvents != ContactReport::E_CONTACT_BEGIN ||
        !(std::fabs(fNormalZ) < MAX_DAMAGE_NORMAL_Z))
    {
        return;
    }
    if (m_oTruck.IsHuman())
    {
        m_oTruck.Vibrate(ClampFloat(fSpeed * 100.0f / 15.0f, 0.0f, 100.0f), QelGameEngine::E_PAD_MOTOR_1,
                         0.5f);
    }
    const bool bAbsorbed = DamageParts(oReport.m_vPoint, fSpeed, fAngleFactor);
    DamageMotor(fSpeed, fAngleFactor, fSpeed > HEAVY_SPEED && !bAbsorbed, pOther);
}

bool TruckEffects::DamageParts(const Vector3& vPoint, float fSpeed, float fAngleFactor)
{
    const float fRadius = ClampFloat(1.0f + 0.2f * fSpeed, 1.5f, 4.0f);
    bool bAbsorbed = false;
    for (std::uint32_t uPart = 0; uPart < m_oTruck.m_uBodyPartCount; ++uPart)
    {
        TruckBodyPart& oPart = m_oTruck.m_aBodyParts[uPart];
        if (!oPart.IsValid())
        {
            continue;
        }
        const float fSquared = SquaredPartDistance(oPart, vPoint);
        if (!(fSquared < fRadius * fRadius))
        {
            continue;
        }
        const float fAbsorbing = 0.75f * fRadius;
        bAbsorbed = bAbsorbed || (fSquared < fAbsorbing * fAbsorbing && oPart.CanDegrade());
        const float fDistance = fSquared > 0.0f ? std::sqrt(fSquared) : 0.0f;
        const float fPoints = (1.0f - fDistance / fRadius) * fSpeed * m_oTruck.m_fDamageFactor * fAngleFactor;
        oPart.ApplyDamage(fPoints);
        if (SharesCabPaint(oPart))
        {
            m_oTruck.m_xCab.m_fDamageRatio =
                std::min(1.0f, m_oTruck.m_xCab.m_fDamageRatio + fPoints * CAB_WEAR_SHARE);
            m_oTruck.m_xCab.UpdateDamageShader();
        }
    }
    return bAbsorbed;
}

// An eliminated truck only leaves the race: it stays visible and solid. A truck driven from another peer
// is neither eliminated nor killed here: its owner decides, and tells.
void TruckEffects::DamageMotor(float fSpeed, float fAngleFactor, bool bHeavy, const RcVehicle* pOther)
{
    const DebugToggles* pDebug = GetDebugToggles();
    if (m_oTruck.m_fMotorLife < 0.0f || m_oTruck.m_bFinished || (pDebug && pDebug->m_bMotorGodMod))
    {
        return;
    }
    if (pDebug && pDebug->m_bKillerMod && pOther && pOther->IsLocalPlayer())
    {
        m_oTruck.m_fMotorLife -= KILLER_MOTOR_LOSS;
    }
    else
    {
        m_oTruck.m_fMotorLife -= (bHeavy ? HEAVY_MOTOR_SHARE : LIGHT_MOTOR_SHARE) * fSpeed * fAngleFactor;
    }
    const bool bNetwork = IsNetwork(m_oTruck.m_eControl);
    if (m_oTruck.m_fMotorLife < 0.0f && !bNetwork && g_pGwRaceManager &&
        g_pGwRaceManager->m_iRaceMode == GwRace::s_iRaceModeElimination)
    {
        m_oTruck.m_bGhost = true;
        if (m_oTruck.m_pRaceStats)
        {
            m_oTruck.m_pRaceStats->Finish(true);
        }
    }
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    if (bNetwork && pEngine && pEngine->IsInNetworkSession() && m_oTruck.m_fMotorLife < 0.0f)
    {
        m_oTruck.m_fMotorLife = 0.0f;
    }
}

void TruckEffects::ShakeCamera(float fSpeed) const
{
    QelCamera* pCamera = IsLocalDriver() && !m_oTruck.m_bFinished
                             ? QelGameEngine::GetCamera(m_oTruck.m_uPlayerIndex)
                             : nullptr;
    if (pCamera)
    {
        pCamera->AddSmoothShake(SHAKE_AMPLITUDE * std::min(fSpeed, SHAKE_FULL_SPEED) / SHAKE_FULL_SPEED,
                                SHAKE_DURATION, false);
    }
}

// A hit on another vehicle (fSpeed >= 0) refills the gauge, unless the boost button is held.
void TruckEffects::RefillBoostFromHit(float fSpeed)
{
    if (fSpeed < 0.0f || !m_oTruck.m_pPlayerController || m_oTruck.m_pPlayerController->m_bBoostPressed)
    {
        return;
    }
    m_oTruck.m_fBoostTime = std::min(m_oTruck.m_fBoostMaxTime,
                                     m_oTruck.m_fBoostTime + m_oTruck.m_fBoostMaxTime * BOOST_REFILL_SHARE *
                                                                 std::min(fSpeed, BOOST_REFILL_FULL_SPEED) /
                                                                 BOOST_REFILL_FULL_SPEED);
}

void TruckEffects::UpdateCollisionSparks(const Math::Matrix34* pInverseWorld, const ContactReport& oReport,
                                         const float* pClosingSpeed)
{
    const bool bPoint = pInverseWorld && pClosingSpeed && HasPoint(oReport);
    if (bPoint && !m_pImpactSparks && *pClosingSpeed > IMPACT_SPARK_SPEED)
    {
        StartEffect(
            m_pImpactSparks,
            ContactEffectMatrix(*pInverseWorld, m_oTruck.GetOwner().GetWorldMatrix(), oReport.m_vPoint),
            ParticleEffectType::SPARK_IMPACT);
    }
    if (bPoint && (oReport.m_uEvents & ContactReport::E_CONTACT_BEGIN) && m_oTruck.m_pVehiclePhysic &&
        m_oTruck.m_pVehiclePhysic->GetLinearVelocity().Length() >= SCRAPE_MIN_SPEED &&
        oReport.m_uPairId != 0 && !m_pScrapeSparks)
    {
        StartScrape(*pInverseWorld, oReport);
    }
    if ((oReport.m_uEvents & ContactReport::E_CONTACT_END) && oReport.m_uPairId == m_uScrapeContact)
    {
        EndScrape();
    }
    if ((oReport.m_uEvents & ContactReport::E_CONTACT_CONTINUE) && oReport.m_uPairId == m_uScrapeContact)
    {
        m_fScrapeTimeout = SCRAPE_TIMEOUT;
        WearScrapedParts();
    }
    if (m_pScrapeSparks)
    {
        const float fTop = m_oTruck.m_pGearBox && !m_oTruck.m_pGearBox->m_vSpeed.empty()
                               ? m_oTruck.m_pGearBox->m_vSpeed.back() / 3.6f
                               : 0.0f;
        const float fHalf = fTop * 0.5f;
        const float fRatio = fHalf > 0.0f ? std::fabs(m_oTruck.m_fSpeed) / fHalf : 0.0f;
        m_pScrapeSparks->SetAttribute(s_oPower,
                                      fRatio > 0.0f ? 0.25f + 1.75f * std::min(fRatio, 1.0f) : 0.0f);
    }
}

// A side contact at or above the truck's origin scrapes: sparks, and the parts near it wear.
void TruckEffects::StartScrape(const Math::Matrix34& oInverse, const ContactReport& oReport)
{
    m_vScrapePoint = oInverse.TransformPoint(oReport.m_vPoint);
    const Vector3 vNormal = oInverse.TransformVector(-oReport.m_vNormal);
    if (m_vScrapePoint.z < 0.0f || !(std::fabs(vNormal.z) < SCRAPE_MAX_NORMAL_Z))
    {
        return;
    }
    StartEffect(m_pScrapeSparks,
                ContactEffectMatrix(oInverse, m_oTruck.GetOwner().GetWorldMatrix(), oReport.m_vPoint),
                ParticleEffectType::SPARK);
    if (!m_pScrapeSparks)
    {
        return;
    }
    m_uScrapeContact = oReport.m_uPairId;
    m_fScrapeStartTime = static_cast<float>(QelGameContext::GetInstance().GetTime());
    m_fScrapeTimeout = SCRAPE_TIMEOUT;
    CollectScrapedParts(oReport.m_vPoint);
}

void TruckEffects::CollectScrapedParts(const Vector3& vPoint)
{
    for (std::uint32_t uPart = 0; uPart < m_oTruck.m_uBodyPartCount; ++uPart)
    {
        const TruckBodyPart& oPart = m_oTruck.m_aBodyParts[uPart];
        if (!oPart.IsValid() || oPart.m_eState == TruckBodyPartState::Out || !oPart.GetCurrentMesh() ||
            !(SquaredPartDistance(oPart, vPoint) < SCRAPE_PART_DISTANCE * SCRAPE_PART_DISTANCE))
        {
            continue;
        }
        m_aScrapedParts.push_back(static_cast<std::int32_t>(uPart));
        m_bScrapedCabPart = m_bScrapedCabPart || SharesCabPaint(oPart);
    }
}

// Scraping wears the paint only: the parts keep their state and their damage budget.
void TruckEffects::WearScrapedParts()
{
    const float fWear = QelGameContext::GetInstance().GetFrameTime() * SCRAPE_WEAR_RATE;
    for (const std::int32_t iPart : m_aScrapedParts)
    {
        TruckBodyPart& oPart = m_oTruck.m_aBodyParts[static_cast<std::size_t>(iPart)];
        oPart.m_fDamageRatio = std::min(1.0f, oPart.m_fDamageRatio + fWear);
        oPart.UpdateDamageShader();
    }
    if (m_bScrapedCabPart)
    {
        m_oTruck.m_xCab.m_fDamageRatio = std::min(1.0f, m_oTruck.m_xCab.m_fDamageRatio + fWear);
        m_oTruck.m_xCab.UpdateDamageShader();
    }
}

void TruckEffects::EndScrape()
{
    m_fScrapeStartTime = -1.0f;
    m_uScrapeContact = 0;
    m_fScrapeTimeout = -1.0f;
    StopEffect(m_pScrapeSparks);
    m_aScrapedParts.clear();
    m_bScrapedCabPart = false;
}

void TruckEffects::Update()
{
    const float fFrameTime = QelGameContext::GetInstance().GetFrameTime();
    const float fNow = static_cast<float>(QelGameContext::GetInstance().GetTime());
    const float fScrapeAge = m_fScrapeStartTime >= 0.0f ? fNow - m_fScrapeStartTime : -1.0f;
    if (m_fScrapeTimeout >= 0.0f)
    {
        m_fScrapeTimeout -= fFrameTime;
        if (m_fScrapeTimeout < 0.0f)
        {
            const float fTimeout = m_fScrapeTimeout;
            EndScrape();
            m_fScrapeTimeout = fTimeout;
        }
    }
    UpdateWheelSmoke(fScrapeAge);
    UpdateSandAndDriftSmoke();
    UpdateMotorSmoke();
    if (m_pImpactSparks && !m_pImpactSparks->Running())
    {
        m_pImpactSparks = nullptr;
    }
    if (!m_oTruck.m_pVehiclePhysic ||
        m_oTruck.m_pVehiclePhysic->GetLinearVelocity().Length() < SCRAPE_MIN_SPEED)
    {
        m_uScrapeContact = 0;
        m_fScrapeStartTime = -1.0f;
        StopEffect(m_pScrapeSparks);
    }
}

// Hard braking, hard acceleration or revving at the start smoke the wheels (only the rear ones while
// revving); a long scrape smokes the wheels of its side.
void TruckEffects::UpdateWheelSmoke(float fScrapeAge)
{
    const int iWheels = std::min(m_oTruck.GetWheelCount(), s_iWheelSmokes);
    RcPhysicWheel* const* apWheels = iWheels > 0 ? m_oTruck.m_pVehiclePhysic->GetWheels() : nullptr;
    const bool bRevving = g_pRcRaceManager && g_pRcRaceManager->IsCountingDown() &&
                          std::fabs(m_oTruck.m_fThrottle) > REVVING_THROTTLE;
    const bool bHard = (m_oTruck.m_fThrottle < 0.0f && m_oTruck.m_fSpeed > HARD_BRAKE_SPEED) ||
                       m_oTruck.m_fAcceleration >= HARD_ACCELERATION || bRevving;
    const int iKind = Kind(ParticleEffectType::SMOKE_BRAKE, ParticleEffectType::SMOKE_BRAKE_CROSS);
    for (int iWheel = 0; iWheel < s_iWheelSmokes; ++iWheel)
    {
        const RcPhysicWheel* pWheel = iWheel < iWheels ? apWheels[iWheel] : nullptr;
        bool bSmokes = false;
        if (pWheel && bHard)
        {
            bSmokes = m_apWheelSmoke[iWheel] || !bRevving ||
                      static_cast<int>(pWheel->GetAxle()) == WheelAxle::E_AXLE_REAR;
        }
        else if (pWheel && fScrapeAge >= SCRAPE_SMOKE_AGE)
        {
            bSmokes = pWheel->GetOffset().x * m_vScrapePoint.x > 0.0f;
        }
        if (!bSmokes)
        {
            StopEffect(m_apWheelSmoke[iWheel]);
            continue;
        }
        if (!m_apWheelSmoke[iWheel])
        {
            const Math::Matrix34 oLocal(Math::Quaternion(Math::V_VECTOR3_Z, RandomUnitFloat() * Math::TWO_PI),
                                        pWheel->GetOffset() + s_vWheelSmokeOffset);
            StartEffect(m_apWheelSmoke[iWheel], oLocal, iKind);
        }
    }
}

// Sand raises dust and rumbles a driver's pad; a slide raises the drift smoke.
void TruckEffects::UpdateSandAndDriftSmoke()
{
    const Vector3 vVelocity =
        m_oTruck.m_pVehiclePhysic ? m_oTruck.m_pVehiclePhysic->GetLinearVelocity() : Vector3();
    const float fSpeed = vVelocity.Length();
    const std::uint32_t uGround =
        m_oTruck.m_pVehiclePhysic ? m_oTruck.m_pVehiclePhysic->m_uGroundSurfaceFlags : 0u;
    if ((uGround & SAND_SURFACE) != 0 && fSpeed > SAND_SMOKE_SPEED)
    {
        StartEffect(m_pSandSmoke, Math::Matrix34(), ParticleEffectType::SMOKE_SAND);
        if (m_oTruck.IsHuman() && fSpeed * 3.6f > RUMBLE_MIN_SPEED_KMH && !m_oTruck.m_bFinished &&
            m_oTruck.IsMotorAlive())
        {
            QelGameEngine::AddVibration(QelGameEngine::E_PAD_MOTOR_1, QelGameEngine::E_VIBRATION_SPEED_1,
                                        0.1f, m_oTruck.m_uPlayerIndex);
            QelGameEngine::AddVibration(QelGameEngine::E_PAD_MOTOR_2, QelGameEngine::E_VIBRATION_SPEED_2,
                                        0.1f, m_oTruck.m_uPlayerIndex);
        }
    }
    else
    {
        StopEffect(m_pSandSmoke);
    }
    const Vector3 vAxisY = m_oTruck.GetOwner().GetWorldMatrix().GetAxisY().GetNormalized();
    if (fSpeed > DRIFT_SMOKE_SPEED && std::fabs(vVelocity.GetNormalized().Dot(vAxisY)) < DRIFT_MAX_ALIGNMENT)
    {
        StartEffect(m_pDriftSmoke, Math::Matrix34(),
                    Kind(ParticleEffectType::SMOKE_WHITE_BIG, ParticleEffectType::SMOKE_CROSS_BIG));
    }
    else
    {
        StopEffect(m_pDriftSmoke);
    }
}

// Black smoke from half the motor's life down, white (cross-country: its own) joining it from a fifth.
void TruckEffects::UpdateMotorSmoke()
{
    const float fRatio =
        m_oTruck.m_fMotorLifeMax > 0.0f ? m_oTruck.m_fMotorLife / m_oTruck.m_fMotorLifeMax : 0.0f;
    if (fRatio > BLACK_SMOKE_LIFE)
    {
        StopEffect(m_pEngineSmoke);
        StopEffect(m_pEngineSmokeHeavy);
        return;
    }
    Math::Matrix34 oLocal;
    oLocal.SetTranslation(Vector3(0.0f, -1.0f, 1.0f));
    StartEffect(m_pEngineSmoke, oLocal, ParticleEffectType::SMOKE_BLACK);
    if (fRatio > WHITE_SMOKE_LIFE)
    {
        StopEffect(m_pEngineSmokeHeavy);
        return;
    }
    oLocal.SetTranslation(Vector3(0.0f, -0.5f, 1.0f));
    StartEffect(m_pEngineSmokeHeavy, oLocal,
                Kind(ParticleEffectType::SMOKE_WHITE, ParticleEffectType::SMOKE_CROSS));
}

void TruckEffects::Stop()
{
    for (Effect& pSmoke : m_apWheelSmoke)
    {
        StopEffect(pSmoke);
    }
    for (Effect* pEffect : {&m_pSandSmoke, &m_pEngineSmoke, &m_pEngineSmokeHeavy, &m_pDriftSmoke,
                            &m_pImpactSparks, &m_pScrapeSparks})
    {
        StopEffect(*pEffect);
    }
}
