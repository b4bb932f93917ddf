// The truck's collisions on the flat test level: the damage of a head-on hit on the parts and the motor,
// an elimination credited to the culprit, the sparks, the scrape along a rail, the motor's rules with the
// developer's toggles, the collision log, random hits that leave everything finite; and its effects: motor,
// brake and scrape smoke, skid marks that fade, and the gauge a drift refills.

#include "Sources/Truck/GwVehicle.h"

#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Effects/RcSkidMarks.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Common/Racing/Wheel/WheelAxle.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/DynamicVertexBuffer.h"
#include "Corvane/Graphics/HHParticlesManager.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/RenderEntity.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Effects/ParticleEffectPool.h"
#include "Sources/Engine/GwDebugMenu.h"
#include "Sources/Engine/TruckCollisionLog.h"
#include "Sources/Race/GwRace.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Race/RaceData.h"
#include "Sources/Truck/GwArcadeGearBox.h"
#include "Sources/Truck/GwPlayerController.h"
#include "Sources/Truck/TruckLights.h"
#include "tests/Support/Game/TruckTemplateFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Corvane;
using Math::Vector3;
using Physics::ContactReport;

namespace
{

constexpr int MAX_FRAMES = 600;
constexpr float TOP_SPEED = 130.0f / 3.6f; // m/s: the sample gearbox's last entry

bool IsFinite(const Vector3& vValue)
{
    return std::isfinite(vValue.x) && std::isfinite(vValue.y) && std::isfinite(vValue.z);
}

// The effect's file, as the pool loaded it: "SPARK" for ".../SPARK.HFX/Spawner".
std::string KindOf(const TruckEffects::Effect& pEffect)
{
    if (!pEffect)
    {
        return "";
    }
    const std::string& sPath = pEffect->GetPath();
    const std::size_t uEnd = sPath.find(".HFX");
    const std::size_t uStart = sPath.rfind('/', uEnd) + 1;
    return sPath.substr(uStart, uEnd - uStart);
}

class GwVehicleCollisionTest : public TruckTemplateFixture
{
protected:
    void SetUp() override
    {
        TruckTemplateFixture::SetUp();
        ASSERT_NE(g_pParticleEffectPool, nullptr);
        ASSERT_EQ(g_pParticleEffectPool->Load(), 0);
        if (!QelGameEngine::GetCamera(0))
        {
            QelGameEngine::CreateCameras();
        }
        QelGameEngine::ClearAllShakes();
        TruckCollisionLog::Clear();
    }
    void TearDown() override
    {
        DebugToggles& oDebug = g_pGwGameEngine->m_oDebug;
        oDebug.m_bMotorGodMod = oDebug.m_bKillerMod = false;
        oDebug.m_iActorCollideCount = 1;
        oDebug.m_fActorCollideMinVelocity = 0.1f;
        g_pGwRaceManager->m_iRaceMode = 0;
        g_pGwRaceManager->m_pSelectedRace = nullptr;
        TruckCollisionLog::Clear();
        TruckTemplateFixture::TearDown();
    }

    // One frame as the engine runs it; fnBeforeStep runs just before the physics steps.
    void Frame(const std::function<void()>& fnBeforeStep = {})
    {
        Game::GameContext& oContext = QelGameContext::GetInstance();
        QelGameContext::GetInstance().BeginFrame(s_fFrame, false);
        QelGameContext::GetInstance().GetRenderer()->GetHHFxManager()->Update(s_fFrame);
        GameServices::Level& oLevel = *m_pEngine->GetLevel();
        oLevel.RunSlot(GameServices::E_CALLBACK_MANAGE, oContext, s_fFrame);
        oLevel.RunSlot(GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP, oContext, s_fFrame);
        if (fnBeforeStep)
        {
            fnBeforeStep();
        }
        m_pPhysics->Step(s_fFrame);
        oLevel.RunSlot(GameServices::E_CALLBACK_AFTER_PHYSICS_STEP, oContext, s_fFrame);
        oLevel.RunSlot(GameServices::E_CALLBACK_POST_UPDATE, oContext, s_fFrame);
        Graphics::RenderEntity::RenderAll(static_cast<std::uint32_t>(oContext.GetFrameIndex()));
    }

    static Physics::Actor& Body(const GwVehicle& oTruck) { return *oTruck.m_pRigidBody->GetPhysicActor(0); }
    static void Drive(GwVehicle& oTruck, const Vector3& vVelocity)
    {
        Body(oTruck).SetLinearVelocity(vVelocity);
        Body(oTruck).SetAngularVelocity(Vector3());
    }
    static void MakePlayer(GwVehicle& oTruck)
    {
        oTruck.m_eControl = VehicleControl(VehicleControl::E_CONTROL_HUMAN);
        oTruck.m_uPlayerIndex = 0;
    }
    static void MakeComputer(GwVehicle& oTruck)
    {
        oTruck.m_eControl = VehicleControl(VehicleControl::E_CONTROL_AI);
        oTruck.m_uPlayerIndex = QelGameEngine::s_uNoPlayer;
    }

    // Two COE_1 trucks 12 m apart on the plane, facing each other.
    void SpawnHeadOn()
    {
        m_pA = &Spawn("TRUCK_COE_01", "A", {0.0f, 6.0f, 1.0f});
        ASSERT_EQ(m_iStartResult, 0);
        m_pB = &Spawn("TRUCK_COE_01", "B", {0.0f, -6.0f, 1.0f});
        ASSERT_EQ(m_iStartResult, 0);
        m_pB->Teleport(Vector3(0.0f, -6.0f, 1.0f), Math::Quaternion(Math::V_VECTOR3_Z, Math::PI));
        Frame();
    }
    // Both driven at 20 m/s into each other until their bodies touch: the frame of the first contact.
    void CrashHeadOn()
    {
        for (int iFrame = 0; iFrame < MAX_FRAMES && !m_pA->m_bLastImpactValid; ++iFrame)
        {
            Frame(
                [this]()
                {
                    Drive(*m_pA, Vector3(0.0f, -20.0f, 0.0f));
                    Drive(*m_pB, Vector3(0.0f, 20.0f, 0.0f));
                });
        }
        ASSERT_TRUE(m_pA->m_bLastImpactValid);
    }

    // A report of the truck's body, as the physics makes them.
    static ContactReport Report(const GwVehicle& oTruck, GameServices::Actor* pOther, const Vector3& vPoint,
                                const Vector3& vNormal, std::uint32_t uEvents, std::uint32_t uPair = 7)
    {
        ContactReport oReport;
        oReport.m_pActor = &Body(oTruck);
        oReport.m_uPairId = uPair;
        oReport.m_pOtherActor = pOther;
        oReport.m_vPoint = vPoint;
        oReport.m_vNormal = vNormal;
        oReport.m_uEvents = uEvents;
        return oReport;
    }
    // The velocity the truck meets its contacts with: it had it as the last step began.
    void SetContactVelocity(GwVehicle& oTruck, const Vector3& vVelocity)
    {
        Drive(oTruck, vVelocity);
        m_pPhysics->Step(s_fFrame);
    }

    // A static rail along the y axis, its side nearer the origin at x, 2 m high from fBottom, of "$WALL".
    GameServices::Actor& MakeRail(float fX, float fBottom = 0.5f)
    {
        m_pWallMaterial = std::make_unique<Physics::PhysicalMaterial>("$WALL", 0x80u);
        m_pRail = std::make_unique<GameServices::Actor>("Rail", 900, nullptr);
        m_pRail->AddComponent(std::make_unique<GameServices::RigidBody>(*m_pRail));
        Physics::ActorDesc oDesc;
        oDesc.m_vShapes.push_back(Physics::ShapeDesc());
        oDesc.m_vShapes.back().m_vDimensions = {1.0f, 400.0f, 2.0f};
        oDesc.m_oGlobalPose.SetTranslation({fX + (fX < 0.0f ? -0.5f : 0.5f), 0.0f, fBottom + 1.0f});
        oDesc.m_pMaterial = m_pWallMaterial.get();
        oDesc.m_pUserActor = m_pRail.get();
        Physics::PhysicsFactory::CreateActor(oDesc);
        return *m_pRail;
    }

    GwVehicle* m_pA = nullptr;
    GwVehicle* m_pB = nullptr;
    std::unique_ptr<Physics::PhysicalMaterial> m_pWallMaterial;
    std::unique_ptr<GameServices::Actor> m_pRail;
};

// The smaller of the squared distances from the point to the part's mesh and to its anchor.
float SquaredDistance(const TruckBodyPart& oPart, const Vector3& vPoint)
{
    const Vector3 vMesh = oPart.GetCurrentMesh()->GetWorldMatrix().GetTranslation();
    const Vector3 vAnchor = oPart.m_pDummyNode->GetWorldMatrix().GetTranslation();
    return std::min((vMesh - vPoint).LengthSquared(), (vAnchor - vPoint).LengthSquared());
}

} // namespace

// At 20 m/s each the closing speed is 40: the radius is 4 m, every part within it takes (1 - d/4) x 40 x
// "Damage Factor" x a points, a about 0.2 for a truck driving into the contact, and a part that can still
// degrade within 3 m absorbs the hit, so the motor loses 0.2 x 40 x a. A small "Damage Factor" keeps every
// part in its first state, so that its budget shows the points.
TEST_F(GwVehicleCollisionTest, AHeadOnHitWearsThePartsWithinFourMetresAndTakesTheMotorsLightShare)
{
    SpawnHeadOn();
    for (GwVehicle* pTruck : {m_pA, m_pB})
    {
        pTruck->m_fDamageFactor = 0.01f;
    }
    std::vector<float> vBudgets;
    for (std::uint32_t uPart = 0; uPart < m_pA->m_uBodyPartCount; ++uPart)
    {
        vBudgets.push_back(m_pA->m_aBodyParts[uPart].m_fDamageBudget);
    }
    CrashHeadOn();
    const float fSpeed = m_pA->m_fMaxImpactForce;
    EXPECT_NEAR(fSpeed, 40.0f, 0.05f);
    const Vector3 vPoint = m_pA->m_vLastImpactWorld;
    const Vector3 vToPoint = (vPoint - Body(*m_pA).GetGlobalPosition()).GetNormalized();
    const float fAngle = std::acos(std::clamp(vToPoint.Dot(Vector3(0.0f, -1.0f, 0.0f)), -1.0f, 1.0f));
    const float fAngleFactor = 0.2f + 0.8f * fAngle / Math::PI;
    EXPECT_LT(fAngleFactor, 0.35f) << "a truck driving into the contact";
    int iTouched = 0;
    for (std::uint32_t uPart = 0; uPart < m_pA->m_uBodyPartCount; ++uPart)
    {
        const TruckBodyPart& oPart = m_pA->m_aBodyParts[uPart];
        if (!oPart.IsValid())
        {
            continue;
        }
        SCOPED_TRACE(oPart.m_xDef.m_sName);
        EXPECT_EQ(oPart.m_eState, TruckBodyPartState::Clean);
        const float fDistance = std::sqrt(SquaredDistance(oPart, vPoint));
        const float fPoints =
            fDistance < 4.0f ? (1.0f - fDistance / 4.0f) * fSpeed * 0.01f * fAngleFactor : 0.0f;
        EXPECT_NEAR(vBudgets[uPart] - oPart.m_fDamageBudget, fPoints, 1e-4f);
        iTouched += fPoints > 0.0f ? 1 : 0;
    }
    EXPECT_GT(iTouched, 0);
    EXPECT_NEAR(100.0f - m_pA->m_fMotorLife, 0.2f * fSpeed * fAngleFactor, 1e-3f);
    EXPECT_TRUE(m_pA->IsMotorAlive());
}

// In an elimination race the truck whose motor dies leaves the race as a ghost that stays visible and
// solid, and the player who drove into it is credited; each truck starts one burst of impact sparks, and
// the player's camera shakes at full strength.
TEST_F(GwVehicleCollisionTest, AnEliminationKillIsCreditedToTheCulpritWithOneBurstOfSparksAndAShake)
{
    SpawnHeadOn();
    MakePlayer(*m_pA);
    g_pGwRaceManager->m_iRaceMode = GwRace::s_iRaceModeElimination;
    m_pB->m_fMotorLife = 1.0f;
    const std::uint32_t uKills = g_pGwGameEngine->m_aPlayerStats[0].m_uEliminations;
    CrashHeadOn();
    EXPECT_EQ(m_pB->m_fMotorLife, -1.0f);
    EXPECT_EQ(m_pB->m_pEngineDownCause, m_pA);
    EXPECT_EQ(g_pGwGameEngine->m_aPlayerStats[0].m_uEliminations, uKills + 1);
    EXPECT_TRUE(m_pB->m_bGhost);
    EXPECT_TRUE(m_pB->m_bFinished);
    EXPECT_EQ(m_pB->m_pRigidBody->GetCollisionGroup(), 2) << "still solid";
    EXPECT_TRUE(m_pB->m_bVisible);
    EXPECT_FALSE(m_pA->m_bGhost);

    const std::vector<QelCamera::Shake>& vShakes = QelGameEngine::GetCamera(0)->GetShakes();
    ASSERT_FALSE(vShakes.empty());
    EXPECT_FLOAT_EQ(vShakes.front().m_fAmplitude, 3.0f);
    EXPECT_FLOAT_EQ(vShakes.front().m_fDuration, 0.25f);
    EXPECT_FALSE(vShakes.front().m_bFlag);

    const TruckEffects::Effect pSparksA = m_pA->m_xEffects.m_pImpactSparks;
    const TruckEffects::Effect pSparksB = m_pB->m_xEffects.m_pImpactSparks;
    EXPECT_EQ(KindOf(pSparksA), "SPARK_IMPACT");
    EXPECT_EQ(KindOf(pSparksB), "SPARK_IMPACT");
    EXPECT_NE(pSparksA, pSparksB);
    for (int iFrame = 0; iFrame < 10; ++iFrame)
    {
        Frame();
        EXPECT_EQ(m_pA->m_xEffects.m_pImpactSparks, pSparksA) << "one burst at a time";
    }
    g_pGwGameEngine->m_aPlayerStats[0].m_uEliminations = uKills;
    MakeComputer(*m_pA);
}

// Sliding along a rail at 20 m/s: the sparks start on the contact's first report with a "Power" of 2.0 at
// half the top speed or more, the wheels of the rail's side smoke after a second, the scraped parts' paint
// wears at 0.1 a second while their states stay, and leaving the rail ends it all.
TEST_F(GwVehicleCollisionTest, ASideSwipeAlongARailSparksSmokesTheWheelsOfThatSideAndWearsThePaint)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {0.0f, 100.0f, 1.0f});
    ASSERT_EQ(m_iStartResult, 0);
    for (int iFrame = 0; iFrame < 60; ++iFrame)
    {
        Frame();
    }
    // Clear of the truck's side at first, and above its origin: a guard rail at the height of its body.
    MakeRail(1.5f, Body(oTruck).GetGlobalPosition().z + 0.2f);
    const auto Slide = [&](float fSideSpeed)
    {
        Frame(
            [&]()
            {
                Drive(oTruck, Vector3(fSideSpeed, -20.0f, Body(oTruck).GetLinearVelocity().z));
                oTruck.m_fSpeed = 20.0f;
                oTruck.m_fThrottle = 0.0f;
                oTruck.m_fAcceleration = 0.0f;
            });
    };
    // Slowly enough sideways that touching the rail dents nothing.
    int iFrames = 0;
    while (!oTruck.m_xEffects.m_pScrapeSparks && iFrames++ < MAX_FRAMES)
    {
        Slide(0.5f);
    }
    ASSERT_TRUE(oTruck.m_xEffects.m_pScrapeSparks);
    EXPECT_EQ(KindOf(oTruck.m_xEffects.m_pScrapeSparks), "SPARK");
    EXPECT_FLOAT_EQ(oTruck.m_xEffects.m_pScrapeSparks->GetAttribute(Core::StringId("Power")), 2.0f);
    EXPECT_GT(oTruck.m_xEffects.m_vScrapePoint.x, 0.0f);
    ASSERT_FALSE(oTruck.m_xEffects.m_aScrapedParts.empty());
    const std::int32_t iPart = oTruck.m_xEffects.m_aScrapedParts.front();
    const TruckBodyPart& oPart = oTruck.m_aBodyParts[static_cast<std::size_t>(iPart)];
    const float fRatio = oPart.m_fDamageRatio;
    const float fBudget = oPart.m_fDamageBudget;
    for (int iFrame = 0; iFrame < 30; ++iFrame)
    {
        Slide(0.2f);
    }
    EXPECT_NEAR(oPart.m_fDamageRatio - fRatio, 0.5f * 0.1f, 0.01f);
    EXPECT_EQ(oPart.m_fDamageBudget, fBudget);
    EXPECT_EQ(oPart.m_eState, TruckBodyPartState::Clean);
    for (const TruckEffects::Effect& pSmoke : oTruck.m_xEffects.m_apWheelSmoke)
    {
        EXPECT_FALSE(pSmoke) << "not before a second of scraping";
    }
    for (int iFrame = 0; iFrame < 35; ++iFrame)
    {
        Slide(0.2f);
    }
    ASSERT_TRUE(oTruck.m_xEffects.m_pScrapeSparks);
    RcPhysicWheel* const* apWheels = oTruck.m_pVehiclePhysic->GetWheels();
    for (int iWheel = 0; iWheel < 4; ++iWheel)
    {
        EXPECT_EQ(oTruck.m_xEffects.m_apWheelSmoke[iWheel] != nullptr, apWheels[iWheel]->GetOffset().x > 0.0f)
            << iWheel;
    }
    EXPECT_EQ(KindOf(oTruck.m_xEffects.m_apWheelSmoke[1]), "SMOKE_BRAKE");
    for (int iFrame = 0; iFrame < 30 && oTruck.m_xEffects.m_pScrapeSparks; ++iFrame)
    {
        Slide(-3.0f);
    }
    EXPECT_FALSE(oTruck.m_xEffects.m_pScrapeSparks);
    Slide(-3.0f);
    EXPECT_TRUE(oTruck.m_xEffects.m_aScrapedParts.empty());
    EXPECT_EQ(oTruck.m_xEffects.m_uScrapeContact, 0u);
    for (const TruckEffects::Effect& pSmoke : oTruck.m_xEffects.m_apWheelSmoke)
    {
        EXPECT_FALSE(pSmoke);
    }
}

// Sparks fed by continue reports stop 0.1 s after the last one; their power follows the speed; a slow
// truck or a contact below the truck's origin or from under it starts no scrape.
TEST_F(GwVehicleCollisionTest, TheScrapeEndsATenthOfASecondAfterItsLastReportAndItsPowerFollowsTheSpeed)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    ASSERT_EQ(m_iStartResult, 0);
    GameServices::Actor& oRail = MakeRail(30.0f);
    const Vector3 vSide = Body(oTruck).GetGlobalPosition() + Vector3(1.25f, 0.0f, 0.3f);
    const Vector3 vRight(1.0f, 0.0f, 0.0f);
    struct Refused
    {
        const char* szWhy;
        Vector3 vVelocity;
        Vector3 vOffset;
        Vector3 vNormal;
    };
    const Refused aRefused[] = {
        {"slower than 5 m/s", {0.0f, -4.0f, 0.0f}, {}, vRight},
        {"below the truck's origin", {0.0f, -20.0f, 0.0f}, {0.0f, 0.0f, -0.6f}, vRight},
        {"from under the truck", {0.0f, -20.0f, 0.0f}, {}, {0.0f, 0.0f, -1.0f}},
    };
    for (const Refused& oCase : aRefused)
    {
        SetContactVelocity(oTruck, oCase.vVelocity);
        oTruck.OnCollisionGameplay(
            Report(oTruck, &oRail, vSide + oCase.vOffset, oCase.vNormal, ContactReport::E_CONTACT_BEGIN));
        EXPECT_FALSE(oTruck.m_xEffects.m_pScrapeSparks) << oCase.szWhy;
    }
    SetContactVelocity(oTruck, Vector3(0.0f, -20.0f, 0.0f));
    oTruck.m_fSpeed = 20.0f;
    oTruck.OnCollisionGameplay(Report(oTruck, &oRail, vSide, vRight, ContactReport::E_CONTACT_BEGIN));
    ASSERT_TRUE(oTruck.m_xEffects.m_pScrapeSparks);
    struct Power
    {
        float fSpeed;
        float fPower;
    };
    for (const Power& oCase : {Power{TOP_SPEED / 2.0f, 2.0f}, Power{TOP_SPEED / 4.0f, 1.125f},
                               Power{0.0f, 0.0f}, Power{-TOP_SPEED, 2.0f}})
    {
        oTruck.m_fSpeed = oCase.fSpeed;
        oTruck.OnCollisionGameplay(Report(oTruck, &oRail, vSide, vRight, ContactReport::E_CONTACT_CONTINUE));
        EXPECT_NEAR(oTruck.m_xEffects.m_pScrapeSparks->GetAttribute(Core::StringId("Power")), oCase.fPower,
                    1e-5f)
            << oCase.fSpeed;
    }
    oTruck.m_fSpeed = 20.0f;
    Drive(oTruck, Vector3(0.0f, -20.0f, 0.0f));
    int iFrames = 0;
    while (oTruck.m_xEffects.m_pScrapeSparks && iFrames < MAX_FRAMES)
    {
        QelGameContext::GetInstance().BeginFrame(s_fFrame, false);
        Drive(oTruck, Vector3(0.0f, -20.0f, 0.0f));
        oTruck.UpdateEffects();
        ++iFrames;
    }
    EXPECT_EQ(iFrames, 7) << "0.1 s of frames, then the one that goes below zero";
    EXPECT_LT(oTruck.m_xEffects.m_fScrapeTimeout, 0.0f);
}

struct MotorCase
{
    const char* szCase;
    std::uint32_t uEvents;
    Vector3 vNormal;     // from the truck into the other body
    float fOtherSpeed;   // m/s of the other truck toward the standing truck
    float fPartDistance; // m from the point to the nearest part's anchor that can degrade
    bool bGodMod;
    bool bKillerMod;
    float fExpectedLoss;
};

// A standing truck hit by another takes the full hit (angle factor 1). At 8 m/s the hit is not heavy; above
// it, it is unless a part that can degrade lies within three quarters of the radius.
TEST_F(GwVehicleCollisionTest, TheMotorTakesItsShareOfANewSideHitByItsWeightAndTheDevelopersToggles)
{
    GwVehicle& oVictim = Spawn("TRUCK_COE_01", "Victim", {0.0f, 0.0f, 1.0f});
    GwVehicle& oOther = Spawn("TRUCK_COE_01", "Other", {40.0f, 0.0f, 1.0f});
    MakePlayer(oOther);
    const Vector3 vRight(1.0f, 0.0f, 0.0f);
    const MotorCase aCases[] = {
        {"light", ContactReport::E_CONTACT_BEGIN, vRight, 5.0f, 0.0f, false, false, 0.2f * 5.0f},
        {"8 m/s is not heavy", ContactReport::E_CONTACT_BEGIN, vRight, 8.0f, 10.0f, false, false,
         0.2f * 8.0f},
        {"heavy", ContactReport::E_CONTACT_BEGIN, vRight, 8.01f, 10.0f, false, false, 0.75f * 8.01f},
        {"heavy, absorbed", ContactReport::E_CONTACT_BEGIN, vRight, 8.01f, 0.0f, false, false, 0.2f * 8.01f},
        {"no new contact", ContactReport::E_CONTACT_BEGIN | ContactReport::E_CONTACT_CONTINUE, vRight, 20.0f,
         0.0f, false, false, 0.0f},
        {"from above", ContactReport::E_CONTACT_BEGIN, {0.0f, 0.0f, 1.0f}, 20.0f, 0.0f, false, false, 0.0f},
        {"too light", ContactReport::E_CONTACT_BEGIN, vRight, 1.0f, 0.0f, false, false, 0.0f},
        {"Motor GodMod", ContactReport::E_CONTACT_BEGIN, vRight, 20.0f, 0.0f, true, false, 0.0f},
        {"Killer Mod", ContactReport::E_CONTACT_BEGIN, vRight, 2.0f, 0.0f, false, true, 101.0f},
    };
    DebugToggles& oDebug = g_pGwGameEngine->m_oDebug;
    for (const MotorCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        oVictim.Repair();
        oDebug.m_bMotorGodMod = oCase.bGodMod;
        oDebug.m_bKillerMod = oCase.bKillerMod;
        Drive(oOther, Vector3(-oCase.fOtherSpeed, 0.0f, 0.0f));
        SetContactVelocity(oVictim, Vector3());
        // The point beside the left front part's anchor, or far enough from every part at 10 m.
        const TruckBodyPart& oPart = oVictim.m_aBodyParts[12];
        const Vector3 vAnchor = oPart.m_pDummyNode->GetWorldMatrix().GetTranslation();
        const Vector3 vPoint =
            oCase.fPartDistance > 0.0f ? vAnchor + Vector3(oCase.fPartDistance, 0.0f, 0.0f) : vAnchor;
        oVictim.OnCollisionGameplay(
            Report(oVictim, &oOther.GetOwner(), vPoint, oCase.vNormal, oCase.uEvents));
        EXPECT_NEAR(100.0f - oVictim.m_fMotorLife, oCase.fExpectedLoss, 1e-3f);
        EXPECT_TRUE(std::isfinite(oVictim.m_fMotorLife));
    }
    EXPECT_EQ(oVictim.m_pEngineDownCause, &oOther) << "the killer's hit put the engine down";
    MakeComputer(oOther);
}

// A truck driven from another peer is not killed here: its owner tells when it is. Nor is it eliminated.
TEST_F(GwVehicleCollisionTest, ARemoteTruckHitHardKeepsItsMotorAtZeroAndStaysInTheRace)
{
    GwVehicle& oVictim = Spawn("TRUCK_COE_01", "Victim", {0.0f, 0.0f, 1.0f});
    GwVehicle& oOther = Spawn("TRUCK_COE_01", "Other", {40.0f, 0.0f, 1.0f});
    oVictim.m_eControl = VehicleControl(VehicleControl::E_CONTROL_NETWORK);
    m_pEngine->m_bNetworkSession = true;
    g_pGwRaceManager->m_iRaceMode = GwRace::s_iRaceModeElimination;
    oVictim.m_fMotorLife = 1.0f;
    Drive(oOther, Vector3(-30.0f, 0.0f, 0.0f));
    SetContactVelocity(oVictim, Vector3());
    oVictim.OnCollisionGameplay(Report(oVictim, &oOther.GetOwner(), Body(oVictim).GetGlobalPosition(),
                                       Vector3(1.0f, 0.0f, 0.0f), ContactReport::E_CONTACT_BEGIN));
    m_pEngine->m_bNetworkSession = false;
    EXPECT_EQ(oVictim.m_fMotorLife, 0.0f);
    EXPECT_FALSE(oVictim.m_bGhost);
    EXPECT_FALSE(oVictim.m_bFinished);
    EXPECT_EQ(oVictim.m_pEngineDownCause, nullptr);
    oVictim.m_eControl = VehicleControl(VehicleControl::E_CONTROL_AI);
}

// The first local player's contacts at or above the minimum speed, the latest "Actor Collide Count" of
// them, numbered on; the developer menu's clear empties the log and starts the numbers again.
TEST_F(GwVehicleCollisionTest, TheDevelopersLogKeepsTheLatestFastEnoughContactsOfTheFirstPlayer)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    GameServices::Actor& oRail = MakeRail(30.0f);
    DebugToggles& oDebug = g_pGwGameEngine->m_oDebug;
    oDebug.m_iActorCollideCount = 2;
    oDebug.m_fActorCollideMinVelocity = 1.0f;
    const Vector3 vPoint = Body(oTruck).GetGlobalPosition() + Vector3(1.25f, 0.0f, 0.3f);
    const auto Touch = [&](GameServices::Actor* pOther)
    {
        oTruck.OnCollisionGameplay(
            Report(oTruck, pOther, vPoint, Vector3(1.0f, 0.0f, 0.0f), ContactReport::E_CONTACT_CONTINUE));
    };
    Drive(oTruck, Vector3(0.0f, -5.0f, 0.0f));
    Touch(&oRail);
    EXPECT_TRUE(TruckCollisionLog::GetEntries().empty()) << "a computer's truck";
    MakePlayer(oTruck);
    Drive(oTruck, Vector3(0.0f, -0.5f, 0.0f));
    Touch(&oRail);
    EXPECT_TRUE(TruckCollisionLog::GetEntries().empty()) << "slower than the minimum";
    Drive(oTruck, Vector3(0.0f, -5.0f, 0.0f));
    Touch(&oRail);
    Touch(nullptr);
    Touch(&oRail);
    const auto& vEntries = TruckCollisionLog::GetEntries();
    ASSERT_EQ(vEntries.size(), 2u);
    EXPECT_EQ(vEntries[0].m_sLabel, "1: NO GameServices::Actor");
    EXPECT_EQ(vEntries[1].m_sLabel, "2: Rail");
    EXPECT_EQ(vEntries[1].m_iNumber, 2);
    EXPECT_EQ(vEntries[1].m_vWorldPoint, vPoint);
    EXPECT_NEAR(vEntries[1].m_vLocalPoint.x, 1.25f, 1e-4f);
    EXPECT_EQ(vEntries[1].m_vLocalPoint.w, 1.0f);

    // Shown: the labels, a red sphere at each world point and a green one where it is on the truck now,
    // and the truck's speed.
    g_pRcRaceManager->m_lRaceVehicles.push_back(&oTruck);
    oDebug.m_bShowActorCollide = true;
    Graphics::RenderUtils::ClearFrame();
    GwDebugMenu::DrawDebugOverlay(*g_pGwGameEngine);
    oDebug.m_bShowActorCollide = false;
    g_pRcRaceManager->m_lRaceVehicles.remove(&oTruck);
    ASSERT_EQ(Graphics::RenderUtils::GetScreenLines().size(), 2u);
    EXPECT_EQ(Graphics::RenderUtils::GetScreenLines()[1].m_sText, "2: Rail");
    EXPECT_EQ(Graphics::RenderUtils::GetWireSpheres().size(), 4u);
    ASSERT_EQ(Graphics::RenderUtils::GetTexts3D().size(), 5u);
    EXPECT_EQ(Graphics::RenderUtils::GetTexts3D().back().m_sText, "5.00");

    oDebug.m_bClearActorCollide = true;
    GwDebugMenu::DrawDebugOverlay(*g_pGwGameEngine);
    EXPECT_FALSE(oDebug.m_bClearActorCollide);
    EXPECT_TRUE(TruckCollisionLog::GetEntries().empty());
    EXPECT_EQ(TruckCollisionLog::GetCounter(), 0);
    MakeComputer(oTruck);
}

// A hundred hits from every side at up to 40 m/s on a standing or moving truck, a third of them from
// another truck: nothing of the truck's state becomes infinite or NaN.
TEST_F(GwVehicleCollisionTest, AHundredRandomHitsLeaveEveryValueOfTheTruckFinite)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    GwVehicle& oOther = Spawn("TRUCK_COE_01", "Other", {40.0f, 0.0f, 1.0f});
    GameServices::Actor& oRail = MakeRail(-30.0f);
    std::mt19937 oRandom(17);
    std::uniform_real_distribution<float> oUnit(-1.0f, 1.0f);
    const auto RandomVector = [&](float fLength)
    {
        Vector3 vValue(oUnit(oRandom), oUnit(oRandom), oUnit(oRandom));
        vValue.Normalize();
        return vValue * fLength;
    };
    for (int iHit = 0; iHit < 100; ++iHit)
    {
        const float fOwnSpeed = iHit % 4 == 0 ? 0.0f : 40.0f * 0.5f * (oUnit(oRandom) + 1.0f);
        const float fOtherSpeed = 40.0f * 0.5f * (oUnit(oRandom) + 1.0f);
        Drive(oOther, RandomVector(fOtherSpeed));
        SetContactVelocity(oTruck, RandomVector(fOwnSpeed));
        GameServices::Actor* pOther = iHit % 3 == 0 ? &oOther.GetOwner() : &oRail;
        const Vector3 vPoint = Body(oTruck).GetGlobalPosition() + RandomVector(2.0f);
        oTruck.OnCollisionGameplay(Report(oTruck, pOther, vPoint, RandomVector(1.0f),
                                          ContactReport::E_CONTACT_BEGIN,
                                          static_cast<std::uint32_t>(iHit + 1)));
        QelGameContext::GetInstance().BeginFrame(s_fFrame, false);
        oTruck.UpdateEffects();
        if (oTruck.m_fMotorLife < 0.0f)
        {
            oTruck.Repair();
        }
    }
    EXPECT_TRUE(std::isfinite(oTruck.m_fMotorLife));
    EXPECT_TRUE(std::isfinite(oTruck.m_fMaxImpactForce));
    EXPECT_TRUE(std::isfinite(oTruck.m_fBoostTime));
    EXPECT_TRUE(std::isfinite(oTruck.m_xCab.m_fDamageRatio));
    EXPECT_TRUE(IsFinite(oTruck.m_vLastImpactWorld));
    for (std::uint32_t uPart = 0; uPart < oTruck.m_uBodyPartCount; ++uPart)
    {
        const TruckBodyPart& oPart = oTruck.m_aBodyParts[uPart];
        EXPECT_TRUE(std::isfinite(oPart.m_fDamageBudget)) << uPart;
        EXPECT_TRUE(std::isfinite(oPart.m_fDamageRatio)) << uPart;
    }
    EXPECT_TRUE(IsFinite(Body(oTruck).GetGlobalPosition()));
}

struct SmokeCase
{
    float fLife;
    int iRaceType;
    const char* szBlack;
    const char* szHeavy;
};

// Black smoke from half the motor's life down, white joining it from a fifth (the cross-country kind in a
// race of type 2); a repair above half life stops both.
TEST_F(GwVehicleCollisionTest, TheMotorSmokesBlackFromHalfItsLifeAndWhiteFromAFifth)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    ASSERT_EQ(m_iStartResult, 0);
    RaceData oCross;
    oCross.m_iType = 2;
    const SmokeCase aCases[] = {
        {100.0f, 1, "", ""},
        {50.0f, 1, "SMOKE_BLACK", ""},
        {20.0f, 1, "SMOKE_BLACK", "SMOKE_WHITE"},
        {20.0f, 2, "SMOKE_BLACK", "SMOKE_CROSS"},
        {-1.0f, 1, "SMOKE_BLACK", "SMOKE_WHITE"},
        {50.1f, 1, "", ""},
    };
    for (const SmokeCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.fLife);
        GwVehicle::StopEffects(&oTruck);
        g_pGwRaceManager->m_pSelectedRace = oCase.iRaceType == 2 ? &oCross : nullptr;
        oTruck.m_fMotorLife = oCase.fLife;
        QelGameContext::GetInstance().BeginFrame(s_fFrame, false);
        oTruck.UpdateEffects();
        EXPECT_EQ(KindOf(oTruck.m_xEffects.m_pEngineSmoke), oCase.szBlack);
        EXPECT_EQ(KindOf(oTruck.m_xEffects.m_pEngineSmokeHeavy), oCase.szHeavy);
    }
    oTruck.m_fMotorLife = 10.0f;
    oTruck.UpdateEffects();
    oTruck.Repair();
    oTruck.UpdateEffects();
    EXPECT_FALSE(oTruck.m_xEffects.m_pEngineSmoke);
    EXPECT_FALSE(oTruck.m_xEffects.m_pEngineSmokeHeavy);
}

// Braking above 5 m/s smokes all four wheels, below it none; revving at the countdown only the rear ones.
TEST_F(GwVehicleCollisionTest, HardBrakingSmokesEveryWheelAndRevvingAtTheStartOnlyTheRearOnes)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    ASSERT_EQ(m_iStartResult, 0);
    RcPhysicWheel* const* apWheels = oTruck.m_pVehiclePhysic->GetWheels();
    const auto Smoking = [&oTruck]()
    {
        int iCount = 0;
        for (const TruckEffects::Effect& pSmoke : oTruck.m_xEffects.m_apWheelSmoke)
        {
            iCount += pSmoke ? 1 : 0;
        }
        return iCount;
    };
    for (const float fSpeed : {6.0f, 4.0f})
    {
        oTruck.m_fThrottle = -1.0f;
        oTruck.m_fSpeed = fSpeed;
        QelGameContext::GetInstance().BeginFrame(s_fFrame, false);
        oTruck.UpdateEffects();
        EXPECT_EQ(Smoking(), fSpeed > 5.0f ? 4 : 0) << fSpeed;
    }
    StartRace(E_RACE_STATE_COUNTDOWN, 1);
    ASSERT_TRUE(g_pRcRaceManager->IsCountingDown());
    oTruck.m_fThrottle = 0.9f;
    oTruck.m_fSpeed = 0.0f;
    oTruck.UpdateEffects();
    for (int iWheel = 0; iWheel < 4; ++iWheel)
    {
        EXPECT_EQ(oTruck.m_xEffects.m_apWheelSmoke[iWheel] != nullptr,
                  static_cast<int>(apWheels[iWheel]->GetAxle()) == WheelAxle::E_AXLE_REAR)
            << iWheel;
    }
}

// Braking hard from 80 km/h lays marks once the brakes have been locked for 0.3 s; each quad fades out
// within its intensity x "FadeOut Time" after the wheel has left it.
TEST_F(GwVehicleCollisionTest, HardBrakingLeavesSkidMarksThatFadeWithinTheirIntensityTimesTheFadeTime)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    ASSERT_EQ(m_iStartResult, 0);
    for (int iFrame = 0; iFrame < 60; ++iFrame)
    {
        Frame();
    }
    RcVirtualController* pController = oTruck.GetOwner().GetComponent<RcVirtualController>();
    const RcSkidMarksRenderer& oRenderer = *RcSkidMarks::GetRenderer();
    const auto Vertices = [&oRenderer]()
    { return oRenderer.GetGeometry().m_pVertexBuffer->GetVertexCount(); };
    EXPECT_EQ(Vertices(), 0u);
    oTruck.m_fSpeed = 80.0f / 3.6f;
    Drive(oTruck, Vector3(0.0f, -80.0f / 3.6f, 0.0f));
    float fMaxIntensity = 0.0f;
    int iFrames = 0;
    while (oTruck.GetSpeed() > 0.0f && iFrames++ < MAX_FRAMES)
    {
        pController->m_fThrottleRequest = -1.0f;
        oTruck.m_fThrottle = -1.0f;
        Frame();
        for (const auto& pChild : oTruck.GetOwner().GetChildren())
        {
            fMaxIntensity = std::max(fMaxIntensity, pChild->GetComponent<RcSkidMarks>()->m_fIntensity);
        }
    }
    EXPECT_GT(Vertices(), 0u);
    EXPECT_GT(fMaxIntensity, 0.15f);
    const float fFadeTime =
        oTruck.GetOwner().GetChildren().front()->GetComponent<RcSkidMarks>()->m_fFadeOutTime;
    pController->m_fThrottleRequest = 0.0f;
    oTruck.m_fThrottle = 0.0f;
    const int iFadeFrames = static_cast<int>(std::ceil(fMaxIntensity * fFadeTime * 60.0f));
    for (int iFrame = 0; iFrame < iFadeFrames - 12; ++iFrame)
    {
        Frame();
    }
    EXPECT_GT(Vertices(), 0u) << "the darkest mark fades for its intensity x the fade time";
    for (int iFrame = 0; iFrame < 14; ++iFrame)
    {
        Frame();
    }
    EXPECT_EQ(Vertices(), 0u);
}

struct RefillCase
{
    float fIntensity;
    float fGain;
    float fRefill; // gauge seconds a second
};

// Only a hard drift refills the gauge: skid marks darker than 0.8, at half the upgrades' gain a second.
TEST_F(GwVehicleCollisionTest, AHardDriftRefillsTheGaugeAtHalfTheUpgradesGainASecond)
{
    StartRace(E_RACE_STATE_RACING, 1);
    GwVehicle& oTruck = Clone("TRUCK_COE_01", "Player");
    oTruck.m_eControl = VehicleControl(VehicleControl::E_CONTROL_HUMAN);
    ASSERT_EQ(oTruck.GetOwner().Start(), 0);
    GwPlayerController& oController = *oTruck.m_pPlayerController;
    RcSkidMarks& oMarks = *oTruck.GetOwner().GetChildren().back()->GetComponent<RcSkidMarks>();
    const RefillCase aCases[] = {
        {0.9f, 1.0f, 0.5f},
        {0.8f, 1.0f, 0.0f},
        {1.0f, 2.0f, 1.0f},
    };
    for (const RefillCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.fIntensity);
        oTruck.m_fBoostTime = 1.0f;
        oTruck.m_fBoostGain = oCase.fGain;
        for (int iFrame = 0; iFrame < 60; ++iFrame)
        {
            QelGameContext::GetInstance().BeginFrame(s_fFrame, false);
            oMarks.m_fIntensity = oCase.fIntensity;
            oController.Manage(QelGameContext::GetInstance());
        }
        EXPECT_NEAR(oTruck.m_fBoostTime, 1.0f + oCase.fRefill, 1e-4f);
    }
    oTruck.m_fBoostTime = oTruck.m_fBoostMaxTime - 0.01f;
    QelGameContext::GetInstance().BeginFrame(s_fFrame, false);
    oController.Manage(QelGameContext::GetInstance());
    EXPECT_EQ(oTruck.m_fBoostTime, oTruck.m_fBoostMaxTime) << "never past a full gauge";
}

// Braking lights the stop lights over 2/3 s and shows the flares where the rear lights are; releasing
// dims them again. A rear light whose part is damaged stays dark, and so does a headlight until a repair.
TEST_F(GwVehicleCollisionTest, TheStopLightsRampWithTheBrakesAndADamagedPartDarkensItsLight)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    ASSERT_EQ(m_iStartResult, 0);
    ASSERT_TRUE(oTruck.m_apStopLights[0] && oTruck.m_apRearFlares[0] && oTruck.m_apHeadLights[0]);
    const auto RunEffects = [&oTruck](float fThrottle, int iFrames)
    {
        for (int iFrame = 0; iFrame < iFrames; ++iFrame)
        {
            QelGameContext::GetInstance().BeginFrame(s_fFrame, false);
            oTruck.m_fThrottle = fThrottle;
            oTruck.m_fSpeed = 0.0f;
            oTruck.UpdateEffects();
        }
    };
    RunEffects(0.0f, 41);
    EXPECT_EQ(oTruck.m_apStopLights[0]->m_fIntensity, 0.0f) << "2/3 s, and never below 0";
    EXPECT_FALSE(oTruck.m_apRearFlares[0]->m_bVisible);
    RunEffects(-1.0f, 39);
    EXPECT_NEAR(oTruck.m_apStopLights[0]->m_fIntensity, 39.0f * s_fFrame * 1.5f, 1e-4f);
    RunEffects(-1.0f, 2);
    EXPECT_EQ(oTruck.m_apStopLights[0]->m_fIntensity, 1.0f) << "2/3 s, and never above 1";
    EXPECT_TRUE(oTruck.m_apRearFlares[1]->m_bVisible);
    const Vector3 vRear = oTruck.GetOwner().GetWorldMatrix().TransformPoint(
        TruckLights::GetStopLightOffset(TruckTypeEnum::COE_1, false));
    EXPECT_EQ(oTruck.m_apRearFlares[0]->m_vPosition, vRear);
    EXPECT_NEAR(oTruck.m_apRearFlares[1]->m_vPosition.x, -vRear.x + 2.0f * oTruck.GetOwner().GetWorldPos().x,
                1e-4f);

    oTruck.m_aBodyParts[TruckLights::GetRearLightPart(TruckTypeEnum::COE_1, 0)].ApplyDamage(300.0f);
    oTruck.m_aBodyParts[TruckLights::GetHeadLightPart(TruckTypeEnum::COE_1, 1)].ApplyDamage(30.0f);
    RunEffects(0.0f, 41);
    RunEffects(-1.0f, 41);
    EXPECT_FALSE(oTruck.m_apRearFlares[0]->m_bVisible);
    EXPECT_EQ(oTruck.m_apStopLights[0]->m_fIntensity, 0.0f);
    EXPECT_EQ(oTruck.m_apStopLights[1]->m_fIntensity, 1.0f);
    EXPECT_EQ(oTruck.m_apHeadLights[1]->m_fIntensity, 0.0f);
    EXPECT_EQ(oTruck.m_apHeadLights[0]->m_fIntensity, 1.0f);
    oTruck.Repair();
    RunEffects(-1.0f, 1);
    EXPECT_EQ(oTruck.m_apHeadLights[1]->m_fIntensity, 1.0f);
    EXPECT_TRUE(oTruck.m_apRearFlares[0]->m_bVisible);
}

// Sand raises dust above 5 m/s and rumbles a driver's pad; a slide 20 degrees off the heading at 15 m/s
// raises the drift smoke, driving straight does not; and the paint's reflection scrolls with the speed.
TEST_F(GwVehicleCollisionTest, SandRaisesDustASlideRaisesDriftSmokeAndTheReflectionScrolls)
{
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    ASSERT_EQ(m_iStartResult, 0);
    MakePlayer(oTruck);
    QelGameEngine::ClearVibrations();
    const auto Effects = [&oTruck](const Vector3& vVelocity, std::uint32_t uGround)
    {
        QelGameContext::GetInstance().BeginFrame(s_fFrame, false);
        Drive(oTruck, vVelocity);
        oTruck.m_pVehiclePhysic->m_uGroundSurfaceFlags = uGround;
        oTruck.UpdateEffects();
    };
    Effects(Vector3(0.0f, -6.0f, 0.0f), 0x2020u);
    EXPECT_EQ(KindOf(oTruck.m_xEffects.m_pSandSmoke), "SMOKE_SAND");
    ASSERT_EQ(QelGameEngine::GetVibrations().size(), 2u);
    EXPECT_EQ(QelGameEngine::GetVibrations()[1].m_iMotor, 2);
    EXPECT_EQ(QelGameEngine::GetVibrations()[1].m_uPlayer, 0);
    Effects(Vector3(0.0f, -6.0f, 0.0f), 0x20u);
    EXPECT_FALSE(oTruck.m_xEffects.m_pSandSmoke);
    Effects(Vector3(0.0f, -4.0f, 0.0f), 0x2000u);
    EXPECT_FALSE(oTruck.m_xEffects.m_pSandSmoke);

    const float fOff = 20.0f * Math::PI / 180.0f;
    Effects(Vector3(15.0f * std::sin(fOff), -15.0f * std::cos(fOff), 0.0f), 0x20u);
    EXPECT_EQ(KindOf(oTruck.m_xEffects.m_pDriftSmoke), "SMOKE_WHITE_BIG");
    Effects(Vector3(0.0f, -15.0f, 0.0f), 0x20u);
    EXPECT_FALSE(oTruck.m_xEffects.m_pDriftSmoke);

    oTruck.m_fReflectionAngle = 0.0f;
    oTruck.m_fSpeed = 30.0f;
    Effects(Vector3(), 0x20u);
    const float fAngle = s_fFrame * 30.0f / 60.0f;
    EXPECT_FLOAT_EQ(oTruck.m_fReflectionAngle, fAngle);
    ASSERT_FALSE(oTruck.m_lReflectionMaterials.empty());
    const Math::Vector4 vJ =
        oTruck.m_lReflectionMaterials.front()->GetDefinition().GetVector(Core::StringId("ReflectionScrollJ"));
    EXPECT_NEAR(vJ.y, std::cos(fAngle), 1e-4f);
    EXPECT_NEAR(vJ.z, std::sin(fAngle), 1e-4f);
    EXPECT_EQ(vJ.w, 0.0f);
    for (const Graphics::Material* pMaterial : oTruck.m_lReflectionMaterials)
    {
        EXPECT_EQ(pMaterial->GetDefinition().GetVector(Core::StringId("ReflectionScrollJ")), vJ)
            << "every paint material turns alike";
    }
    MakeComputer(oTruck);
}

// A hit on another truck refills the gauge by a tenth of its size at 30 m/s or more, unless the boost
// button is held; the race learns of a player's touches: scenery at all, anything during a full-gauge run.
TEST_F(GwVehicleCollisionTest, AHitOnAnotherTruckRefillsTheGaugeAndTheRaceLearnsOfThePlayersTouches)
{
    GwRace& oRace = StartRace(E_RACE_STATE_RACING, 1);
    GwVehicle& oTruck = Spawn("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    GwVehicle& oOther = Spawn("TRUCK_COE_01", "Other", {40.0f, 0.0f, 1.0f});
    GameServices::Actor& oRail = MakeRail(30.0f);
    MakePlayer(oTruck);
    const Vector3 vPoint = Body(oTruck).GetGlobalPosition() + Vector3(0.0f, 0.0f, 3.0f);
    const auto Hit = [&](GameServices::Actor& oWhat, float fSpeed)
    {
        Drive(oOther, Vector3(-fSpeed, 0.0f, 0.0f));
        SetContactVelocity(oTruck, Vector3());
        oTruck.OnCollisionGameplay(
            Report(oTruck, &oWhat, vPoint, Vector3(1.0f, 0.0f, 0.0f), ContactReport::E_CONTACT_CONTINUE));
    };
    struct Refill
    {
        float fSpeed;
        bool bBoostHeld;
        float fGain; // s of boost
    };
    for (const Refill& oCase :
         {Refill{15.0f, false, 0.225f}, Refill{45.0f, false, 0.45f}, Refill{15.0f, true, 0.0f}})
    {
        oTruck.m_fBoostTime = 1.0f;
        oTruck.m_pPlayerController->m_bBoostPressed = oCase.bBoostHeld;
        Hit(oOther.GetOwner(), oCase.fSpeed);
        EXPECT_NEAR(oTruck.m_fBoostTime - 1.0f, oCase.fGain, 1e-4f) << oCase.fSpeed;
    }
    oTruck.m_pPlayerController->m_bBoostPressed = false;
    oTruck.m_fBoostTime = oTruck.m_fBoostMaxTime;
    Hit(oOther.GetOwner(), 30.0f);
    EXPECT_EQ(oTruck.m_fBoostTime, oTruck.m_fBoostMaxTime) << "never past a full gauge";

    GwRace::PlayerRecord& oRecord = *oRace.GetPlayerRecord(0);
    EXPECT_FALSE(oRecord.m_bHitThisLap) << "a truck is no scenery";
    EXPECT_FALSE(oRecord.m_bHitWhileBoostingFromFull);
    oRecord.m_bBoostingFromFull = true;
    Hit(oOther.GetOwner(), 5.0f);
    EXPECT_TRUE(oRecord.m_bHitWhileBoostingFromFull);
    Hit(oRail, 5.0f);
    EXPECT_TRUE(oRecord.m_bHitThisLap);
    MakeComputer(oTruck);
}
