// The test-drive car's effects on a small track of the test's own (ground, a sand patch, a wall, a crate and
// the day clock): the wheel smoke of hard braking, acceleration and revving on the grid, sand smoke and the
// pad's rumbles, the slide's smoke, impact sparks and the camera's shake, the scrape's sparks with their
// power, hold and the smoke of that side's wheels, and the paint's scrolling reflection and clock colour.

#include "Sources/Showroom/HvVehicleEffects.h"

#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Common/Racing/Wheel/WheelAxle.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/HHParticlesManager.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelTime.h"
#include "Sources/Effects/ParticleEffectPool.h"
#include "Sources/Showroom/HvCarModelAnim.h"
#include "Sources/Showroom/HvVehicle.h"
#include "tests/Support/Game/ModelCarFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

using namespace Corvane;
using Math::Vector3;
using Physics::ContactReport;

namespace
{

constexpr int MAX_FRAMES = 300;
const Core::StringId POWER("Power");

// The ground, sand north of it, a wall east of the car, a crate and a feather to hit, and the day clock
// (orange at 6:00, blue at 18:00).
const std::string s_sTrack =
    "  { Name = 'Ground', UID = 10, Position = {0, 0, -0.5}, Components = {\n"
    "    { Class = 'RigidBody', Properties = { Mass = 0, Material = '$GROUND',\n"
    "      Shapes = { { Type = 'Box', Size = {100, 200, 1}, Material = '$GROUND' } } } } } },\n"
    "  { Name = 'Sand', UID = 11, Position = {0, 150, -0.5}, Components = {\n"
    "    { Class = 'RigidBody', Properties = { Mass = 0, Material = '$SAND',\n"
    "      Shapes = { { Type = 'Box', Size = {100, 100, 1}, Material = '$SAND' } } } } } },\n"
    "  { Name = 'Wall', UID = 12, Position = {6.5, 0, 1}, Components = {\n"
    "    { Class = 'RigidBody', Properties = { Mass = 0, Material = '$WALL',\n"
    "      Shapes = { { Type = 'Box', Size = {1, 200, 2}, Material = '$WALL' } } } } } },\n"
    "  { Name = 'Crate', UID = 13, Position = {-20, 0, 1}, Components = {\n"
    "    { Class = 'RigidBody', Properties = { Mass = 400, Shapes = { { Type = 'Box', Size = {2, 2, 2} } } } "
    "} } },\n"
    "  { Name = 'Feather', UID = 14, Position = {-20, 20, 1}, Components = {\n"
    "    { Class = 'RigidBody', Properties = { Mass = 0.5, Shapes = { { Type = 'Box', Size = {1, 1, 1} } } } "
    "} } },\n"
    "  { Name = 'Clock', UID = 15, Components = {\n"
    "    { Class = 'QelTime', Properties = { Colours = {6, 1, 0.5, 0, 18, 0, 0.5, 1} } } } },\n";

// The effect's file, as the pool loaded it: "SPARK_IMPACT" for ".../SPARK_IMPACT.HFX/Spawner".
std::string KindOf(const HvVehicleEffects::Effect& pEffect)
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

GameServices::Actor* Find(const char* szName)
{
    return GameServices::ObjectFactory::GetActorByName(Core::StringId(szName));
}

class HvVehicleEffectsTest : public ModelCarFixture
{
protected:
    void SetUp() override
    {
        ModelCarFixture::SetUp();
        m_pPhysics = StartLevelWorld();
        ASSERT_NE(g_pParticleEffectPool, nullptr);
        ASSERT_EQ(g_pParticleEffectPool->Load(), 0);
        if (!QelGameEngine::GetCamera(0))
        {
            QelGameEngine::CreateCameras();
        }
        QelGameEngine::ClearAllShakes();
        QelGameEngine::ClearVibrations();
        const std::string sRoot = s_sBody + s_sPaints + s_sRootAnimation;
        WriteLevel("TRACK", sRoot, "", sRoot, "", s_sTrack);
        Load("TRACK");
        // The other generation's car only lends its model: out of the way.
        m_pOld->Teleport(Vector3(30.0f, -80.0f, 1.5f), Math::Quaternion());
        m_pOwner->m_uPlayerIndex = 0;
        for (int i = 0; i < 60; ++i)
        {
            Frame();
        }
    }
    void TearDown() override
    {
        m_pEngine->UnloadLevel();
        m_pPhysics.reset();
        ModelCarFixture::TearDown();
    }

    // One frame as the engine runs it; fnBeforeStep runs just before the physics steps.
    void Frame(const std::function<void()>& fnBeforeStep = {})
    {
        Game::GameContext& oContext = QelGameContext::GetInstance();
        Input::InputManager::GetInstance().BeginFrame();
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
        oLevel.RunSlot(GameServices::E_CALLBACK_POST_STEP, oContext, s_fFrame);
        oLevel.RunSlot(GameServices::E_CALLBACK_POST_MANAGE, oContext, s_fFrame);
        oLevel.RunSlot(GameServices::E_CALLBACK_POST_UPDATE, oContext, s_fFrame);
    }
    // The effects of one frame alone, the car moving at vVelocity.
    void Effects(const Vector3& vVelocity)
    {
        QelGameContext::GetInstance().BeginFrame(s_fFrame, false);
        Drive(vVelocity);
        Fx().UpdateEffects();
    }

    Physics::Actor& Body() const { return *m_pOwner->m_pRigidBody->GetPhysicActor(0); }
    HvVehicleEffects& Fx() const { return m_pOwner->m_oEffects; }
    void Drive(const Vector3& vVelocity)
    {
        Body().SetLinearVelocity(vVelocity);
        Body().SetAngularVelocity(Vector3());
    }
    // The velocity the car meets its next reported contacts with: it has it as a step begins.
    void SetContactVelocity(const Vector3& vVelocity)
    {
        Drive(vVelocity);
        m_pPhysics->Step(s_fFrame);
    }
    // A report of the car's body, as the physics makes them.
    ContactReport Report(GameServices::Actor* pOther, const Vector3& vPoint, const Vector3& vNormal,
                         std::uint32_t uEvents, std::uint32_t uPair = 7) const
    {
        ContactReport oReport;
        oReport.m_pActor = &Body();
        oReport.m_uPairId = uPair;
        oReport.m_pOtherActor = pOther;
        oReport.m_vPoint = vPoint;
        oReport.m_vNormal = vNormal;
        oReport.m_uEvents = uEvents;
        return oReport;
    }
    // Which wheels smoke, one bit per physics wheel.
    unsigned SmokingWheels() const
    {
        unsigned uMask = 0;
        for (int i = 0; i < HvVehicleEffects::s_iWheelSmokes; ++i)
        {
            uMask |= Fx().m_apWheelSmoke[i] ? 1u << i : 0u;
        }
        return uMask;
    }
    unsigned WheelsWhere(const std::function<bool(const RcPhysicWheel&)>& fnTest) const
    {
        unsigned uMask = 0;
        for (int i = 0; i < HvVehicleEffects::s_iWheelSmokes; ++i)
        {
            uMask |= fnTest(*m_pOwner->m_pVehiclePhysic->GetWheels()[i]) ? 1u << i : 0u;
        }
        return uMask;
    }

    std::unique_ptr<Physics::PhysicsManager> m_pPhysics;
};

} // namespace

// Braking above 5 m/s, accelerating at 7 m/s2 or more, or revving past three quarters in the countdown
// smoke the wheels (only the rear ones while revving); each case after a calm frame that stops them all.
TEST_F(HvVehicleEffectsTest, TheWheelsSmokeWhenBrakingAcceleratingOrRevvingHard)
{
    const unsigned uRear =
        WheelsWhere([](const RcPhysicWheel& oWheel)
                    { return static_cast<int>(oWheel.GetAxle()) == WheelAxle::E_AXLE_REAR; });
    ASSERT_EQ(uRear, 0xCu) << "the fixture's rear wheels are its last two";
    struct Case
    {
        const char* szCase;
        float fThrottle;
        float fSpeed; // m/s along the heading
        float fAcceleration;
        bool bCountdown;
        unsigned uSmoking;
    };
    const Case aCases[] = {
        {"braking at 5.00 m/s", -1.0f, 5.0f, 0.0f, false, 0u},
        {"braking at 5.01 m/s", -1.0f, 5.01f, 0.0f, false, 0xFu},
        {"accelerating at 7 m/s2", 1.0f, 10.0f, 7.0f, false, 0xFu},
        {"accelerating at 6.9 m/s2", 1.0f, 10.0f, 6.9f, false, 0u},
        {"revving at 0.8 in the countdown", 0.8f, 0.0f, 0.0f, true, uRear},
        {"revving backwards at 0.8 in the countdown", -0.8f, 0.0f, 0.0f, true, uRear},
        {"revving at 0.7 in the countdown", 0.7f, 0.0f, 0.0f, true, 0u},
        {"revving at 0.8 while racing", 0.8f, 0.0f, 0.0f, false, 0u},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        StartRace(oCase.bCountdown ? E_RACE_STATE_COUNTDOWN : E_RACE_STATE_RACING, 1);
        ASSERT_EQ(g_pRcRaceManager->IsCountingDown(), oCase.bCountdown);
        m_pOwner->m_fThrottle = m_pOwner->m_fSpeed = m_pOwner->m_fAcceleration = 0.0f;
        Effects(Vector3());
        ASSERT_EQ(SmokingWheels(), 0u);
        m_pOwner->m_fThrottle = oCase.fThrottle;
        m_pOwner->m_fSpeed = oCase.fSpeed;
        m_pOwner->m_fAcceleration = oCase.fAcceleration;
        Effects(Vector3());
        EXPECT_EQ(SmokingWheels(), oCase.uSmoking);
    }
    // The smoke is the showroom's brake smoke, a little behind and above each wheel in the car's frame.
    m_pOwner->m_fThrottle = -1.0f;
    m_pOwner->m_fSpeed = 6.0f;
    Effects(Vector3());
    ASSERT_TRUE(Fx().m_apWheelSmoke[2]);
    EXPECT_EQ(KindOf(Fx().m_apWheelSmoke[2]), "MOTO_SMOKE_BRAKE");
    const Vector3 vAt = m_pOwner->m_pVehiclePhysic->GetWheels()[2]->GetOffset() + Vector3(0.0f, -0.3f, 0.3f);
    EXPECT_LT((Fx().m_apWheelSmoke[2]->GetLocalMatrix().GetTranslation() - vAt).Length(), 1e-4f);
}

// Driven over the fixture's sand faster than 5 m/s the car raises sand smoke and rumbles its player's pad on
// both motors; on the ground or slowly, neither. Moving more than about 11.5 degrees off its length above
// 10 m/s it trails the slide's smoke.
TEST_F(HvVehicleEffectsTest, SandSmokesAndRumblesAndASlideTrailsSmoke)
{
    struct Sand
    {
        float fY;     // m: the sand lies north of y = 100
        float fSpeed; // m/s ahead
        bool bSmoke;
    };
    for (const Sand& oCase : {Sand{150.0f, 8.0f, true}, Sand{150.0f, 4.0f, false}, Sand{0.0f, 8.0f, false}})
    {
        SCOPED_TRACE(oCase.fY * 100.0f + oCase.fSpeed);
        m_pOwner->Teleport(Vector3(0.0f, oCase.fY, 1.5f), Math::Quaternion());
        for (int i = 0; i < 40; ++i)
        {
            Frame([&]() { Drive(Vector3(0.0f, -oCase.fSpeed, Body().GetLinearVelocity().z)); });
        }
        QelGameEngine::ClearVibrations();
        m_pOwner->m_fSpeed = oCase.fSpeed;
        Effects(Vector3(0.0f, -oCase.fSpeed, 0.0f));
        EXPECT_EQ(KindOf(Fx().m_pSandSmoke), oCase.bSmoke ? "SMOKE_SAND" : "");
        ASSERT_EQ(QelGameEngine::GetVibrations().size(), oCase.bSmoke ? 2u : 0u);
        if (oCase.bSmoke)
        {
            EXPECT_EQ(QelGameEngine::GetVibrations()[0].m_iMotor, 1);
            EXPECT_EQ(QelGameEngine::GetVibrations()[0].m_iSpeed, 1);
            EXPECT_EQ(QelGameEngine::GetVibrations()[1].m_iMotor, 2);
            EXPECT_EQ(QelGameEngine::GetVibrations()[1].m_iSpeed, 2);
            EXPECT_EQ(QelGameEngine::GetVibrations()[1].m_uPlayer, 0);
            EXPECT_FLOAT_EQ(QelGameEngine::GetVibrations()[1].m_fDuration, 0.1f);
        }
    }

    m_pOwner->Teleport(Vector3(0.0f, 0.0f, 1.5f), Math::Quaternion());
    Frame();
    struct Slide
    {
        float fDegrees; // off the car's length
        float fSpeed;   // m/s
        bool bSmoke;
    };
    for (const Slide& oCase :
         {Slide{10.5f, 15.0f, false}, Slide{12.5f, 15.0f, true}, Slide{30.0f, 9.9f, false},
          Slide{30.0f, 10.1f, true}, Slide{0.0f, 20.0f, false}})
    {
        SCOPED_TRACE(oCase.fDegrees * 100.0f + oCase.fSpeed);
        const float fOff = oCase.fDegrees * Math::PI / 180.0f;
        Effects(Vector3(oCase.fSpeed * std::sin(fOff), -oCase.fSpeed * std::cos(fOff), 0.0f));
        EXPECT_EQ(KindOf(Fx().m_pSlideSmoke), oCase.bSmoke ? "SMOKE_WHITE_BIG" : "");
    }
}

// Driven sideways into the wall the car throws impact sparks, once until the burst has run, and the hit
// shakes its player's camera. The shake grows with the speed against the other body up to 15 m/s; a light
// body, or a computer's car, shakes nothing; a contact at 2 m/s throws no sparks.
TEST_F(HvVehicleEffectsTest, ImpactsSparkAndHardBodiesShakeThePlayersCamera)
{
    int iFrames = 0;
    while (!Fx().m_pImpactSparks && iFrames++ < MAX_FRAMES)
    {
        Frame([&]() { Drive(Vector3(6.0f, 0.0f, Body().GetLinearVelocity().z)); });
    }
    ASSERT_TRUE(Fx().m_pImpactSparks);
    EXPECT_EQ(KindOf(Fx().m_pImpactSparks), "SPARK_IMPACT");
    EXPECT_NEAR(Fx().m_pImpactSparks->GetLocalMatrix().GetTranslation().x, 1.25f, 0.1f)
        << "on the car's side";
    // The ground's touches shake by next to nothing: the wall's is the strongest.
    float fStrongest = 0.0f;
    for (const QelCamera::Shake& oShake : QelGameEngine::GetCamera(0)->GetShakes())
    {
        fStrongest = std::max(fStrongest, oShake.m_fAmplitude);
    }
    EXPECT_NEAR(fStrongest, 3.0f * 6.0f / 15.0f, 0.3f);
    for (int i = 0; i < 60 && Fx().m_pImpactSparks; ++i)
    {
        Frame();
    }
    EXPECT_FALSE(Fx().m_pImpactSparks) << "forgotten once the burst has run";

    m_pOwner->Teleport(Vector3(0.0f, 0.0f, 1.5f), Math::Quaternion());
    Frame();
    const Vector3 vEast(1.0f, 0.0f, 0.0f);
    struct Case
    {
        const char* szCase;
        const char* szOther;
        float fSpeed; // m/s against the other body
        bool bPlayer;
        float fShake; // the amplitude; 0 for none
        bool bSparks;
    };
    const Case aCases[] = {
        {"the wall at 7.5 m/s", "Wall", 7.5f, true, 1.5f, true},
        {"the wall at 15 m/s", "Wall", 15.0f, true, 3.0f, true},
        {"the wall at 30 m/s", "Wall", 30.0f, true, 3.0f, true},
        {"the crate at 10 m/s", "Crate", 10.0f, true, 2.0f, true},
        {"the feather at 10 m/s", "Feather", 10.0f, true, 0.0f, true},
        {"the wall at 10 m/s, a computer driving", "Wall", 10.0f, false, 0.0f, true},
        {"the wall at 2 m/s", "Wall", 2.0f, true, 0.4f, false},
        {"the wall at 2.01 m/s", "Wall", 2.01f, true, 0.402f, true},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        m_pOwner->SetControl(
            VehicleControl(oCase.bPlayer ? VehicleControl::E_CONTROL_HUMAN : VehicleControl::E_CONTROL_AI));
        SetContactVelocity(Vector3(oCase.fSpeed, 0.0f, 0.0f));
        QelGameEngine::ClearAllShakes();
        Fx().m_pImpactSparks = nullptr;
        m_pOwner->OnCollisionGameplay(Report(Find(oCase.szOther), Body().GetGlobalPosition() + vEast, vEast,
                                             ContactReport::E_CONTACT_BEGIN));
        const auto& vShakes = QelGameEngine::GetCamera(0)->GetShakes();
        if (oCase.fShake > 0.0f)
        {
            ASSERT_EQ(vShakes.size(), 1u);
            EXPECT_NEAR(vShakes.front().m_fAmplitude, oCase.fShake, 1e-3f);
            EXPECT_FLOAT_EQ(vShakes.front().m_fDuration, 0.25f);
        }
        else
        {
            EXPECT_TRUE(vShakes.empty());
        }
        EXPECT_EQ(Fx().m_pImpactSparks != nullptr, oCase.bSparks);
    }
    m_pOwner->SetControl(VehicleControl(VehicleControl::E_CONTROL_HUMAN));
}

// A side contact above the car's origin that begins at 5 m/s or more starts the scrape's sparks, their
// power following the speed; one at or below the origin, from above or below, or slower starts none. The
// sparks last 0.1 s after the contact's last report, and after a second of scraping the wheels of that side
// smoke; the contact's end stops it all.
TEST_F(HvVehicleEffectsTest, ASideScrapeSparksWithItsPowerHoldsATenthOfASecondAndSmokesThatSide)
{
    GameServices::Actor* pWall = Find("Wall");
    // Points and normals given in the car's frame, reported in the world's, as the physics reports them.
    const Math::Matrix34& oWorld = m_pOwner->GetOwner().GetWorldMatrix();
    const Vector3 vEast = oWorld.TransformVector(Vector3(1.0f, 0.0f, 0.0f));
    struct Refused
    {
        const char* szWhy;
        float fSpeed;
        Vector3 vPoint;  // car space
        Vector3 vNormal; // car space, towards the other body
    };
    const Refused aRefused[] = {
        {"slower than 5 m/s", 4.9f, {1.25f, 0.0f, 0.3f}, {1.0f, 0.0f, 0.0f}},
        {"just below the car's origin", 20.0f, {1.25f, 0.0f, -0.01f}, {1.0f, 0.0f, 0.0f}},
        {"below the car's origin", 20.0f, {1.25f, 0.0f, -0.3f}, {1.0f, 0.0f, 0.0f}},
        {"from below", 20.0f, {1.25f, 0.0f, 0.3f}, {0.5864f, 0.0f, -0.81f}},
        {"from above", 20.0f, {1.25f, 0.0f, 0.3f}, {0.5864f, 0.0f, 0.81f}},
    };
    for (const Refused& oCase : aRefused)
    {
        SCOPED_TRACE(oCase.szWhy);
        Drive(Vector3(0.0f, -oCase.fSpeed, 0.0f));
        m_pOwner->OnCollisionGameplay(Report(pWall, oWorld.TransformPoint(oCase.vPoint),
                                             oWorld.TransformVector(oCase.vNormal),
                                             ContactReport::E_CONTACT_BEGIN));
        EXPECT_FALSE(Fx().m_pScrapeSparks);
        EXPECT_EQ(Fx().m_fScrapeStartTime, -1.0f);
    }

    const Vector3 vSide = oWorld.TransformPoint(Vector3(1.25f, 0.0f, 0.3f));
    Drive(Vector3(0.0f, -20.0f, 0.0f));
    m_pOwner->m_fSpeed = 20.0f;
    m_pOwner->OnCollisionGameplay(Report(pWall, vSide, vEast, ContactReport::E_CONTACT_BEGIN));
    ASSERT_TRUE(Fx().m_pScrapeSparks);
    EXPECT_EQ(KindOf(Fx().m_pScrapeSparks), "MOTO_SPARK");
    EXPECT_GT(Fx().m_vScrapePoint.x, 0.0f);
    struct Power
    {
        float fKmh;
        float fPower;
    };
    for (const Power& oCase : {Power{100.0f, 1.125f}, Power{200.0f, 2.0f}, Power{300.0f, 2.0f},
                               Power{-100.0f, 1.125f}, Power{0.0f, 0.0f}})
    {
        m_pOwner->m_fSpeed = oCase.fKmh / 3.6f;
        m_pOwner->OnCollisionGameplay(Report(pWall, vSide, vEast, ContactReport::E_CONTACT_CONTINUE));
        EXPECT_NEAR(Fx().m_pScrapeSparks->GetAttribute(POWER), oCase.fPower, 1e-5f) << oCase.fKmh;
    }

    // Without a new report the sparks last 0.1 s: six frames, and the one that takes the hold below zero.
    m_pOwner->m_fThrottle = m_pOwner->m_fAcceleration = 0.0f;
    m_pOwner->m_fSpeed = 20.0f;
    int iFrames = 0;
    while (Fx().m_pScrapeSparks && iFrames++ < MAX_FRAMES)
    {
        Effects(Vector3(0.0f, -20.0f, 0.0f));
    }
    EXPECT_EQ(iFrames, 7);
    EXPECT_EQ(Fx().m_fScrapeStartTime, -1.0f);

    // Held by a report every frame, the scrape smokes the wheels of its side once it has lasted a second.
    m_pOwner->OnCollisionGameplay(Report(pWall, vSide, vEast, ContactReport::E_CONTACT_BEGIN, 8));
    ASSERT_TRUE(Fx().m_pScrapeSparks);
    const unsigned uEastWheels =
        WheelsWhere([](const RcPhysicWheel& oWheel) { return oWheel.GetOffset().x > 0.0f; });
    for (int i = 0; i < 70; ++i)
    {
        Effects(Vector3(0.0f, -20.0f, 0.0f));
        m_pOwner->OnCollisionGameplay(Report(pWall, vSide, vEast, ContactReport::E_CONTACT_CONTINUE, 8));
        const bool bSecond = i >= 61;
        if (i <= 58 || bSecond)
        {
            EXPECT_EQ(SmokingWheels(), bSecond ? uEastWheels : 0u) << i;
        }
    }
    // A report of another contact holds nothing; the scrape's own end stops it at once.
    m_pOwner->OnCollisionGameplay(Report(pWall, vSide, vEast, ContactReport::E_CONTACT_END, 9));
    EXPECT_TRUE(Fx().m_pScrapeSparks);
    m_pOwner->OnCollisionGameplay(Report(pWall, Vector3(), Vector3(), ContactReport::E_CONTACT_END, 8));
    EXPECT_FALSE(Fx().m_pScrapeSparks);
    EXPECT_EQ(Fx().m_fScrapeStartTime, -1.0f);
    EXPECT_EQ(Fx().m_fScrapeHold, -1.0f);
    Effects(Vector3(0.0f, -20.0f, 0.0f));
    EXPECT_EQ(SmokingWheels(), 0u);
}

// Driving turns the paint's reflection about the car's own X axis, a sixtieth of a radian per metre, on
// every paint copy of both models; every paint and glass copy takes the colour of the clock's light.
TEST_F(HvVehicleEffectsTest, TheReflectionScrollsWithTheCarAndTakesTheClocksColour)
{
    m_pOwner->m_apModelAnims[0] = std::make_unique<HvCarModelAnim>(m_pOwner, m_pOwner, false);
    m_pOwner->m_apModelAnims[1] = std::make_unique<HvCarModelAnim>(m_pOld, m_pOwner, true);
    for (const auto& pModel : m_pOwner->m_apModelAnims)
    {
        ASSERT_EQ(pModel->Init(), CV_OK);
    }
    Find("Clock")->GetComponent<QelTime>()->SetClock(12, 0);
    m_pOwner->m_oEffects.m_fReflectionAngle = 0.0f;
    m_pOwner->m_fSpeed = 30.0f;
    Effects(Vector3());
    const float fAngle = s_fFrame * 30.0f / 60.0f;
    EXPECT_FLOAT_EQ(Fx().m_fReflectionAngle, fAngle);
    const Math::Matrix34& oWorld = m_pOwner->GetOwner().GetWorldMatrix();
    const Vector3 vX = oWorld.GetAxisX(), vY = oWorld.GetAxisY(), vZ = oWorld.GetAxisZ();
    const Vector3 vTurnedY = vY * std::cos(fAngle) + vZ * std::sin(fAngle);
    int iCopies = 0;
    for (int i = 0; i < 2; ++i)
    {
        const HvCarModelAnim& oModel = *m_pOwner->GetModelAnim(i);
        for (const Graphics::Material* pMaterial : oModel.GetPaintMaskCopies())
        {
            const Graphics::MaterialDefinition& oDefinition = pMaterial->GetDefinition();
            const Math::Vector4 vI = oDefinition.GetVector(Core::StringId("ReflectionScrollI"));
            const Math::Vector4 vJ = oDefinition.GetVector(Core::StringId("ReflectionScrollJ"));
            const Math::Vector4 vK = oDefinition.GetVector(Core::StringId("ReflectionScrollK"));
            EXPECT_EQ(vI.w, 0.0f);
            // The scroll's columns turn the car's Y axis about its X axis and leave X where it is.
            const Math::Matrix34 oScroll(Vector3(vI.x, vI.y, vI.z), Vector3(vJ.x, vJ.y, vJ.z),
                                         Vector3(vK.x, vK.y, vK.z), Vector3());
            EXPECT_LT((oScroll.TransformVector(vX) - vX).Length(), 1e-4f);
            EXPECT_LT((oScroll.TransformVector(vY) - vTurnedY).Length(), 1e-4f);
            EXPECT_EQ(oDefinition.GetVector(Core::StringId("ReflectionColor")),
                      Math::Vector4(0.5f, 0.5f, 0.5f, 1.0f))
                << "noon, halfway from the orange dawn to the blue dusk";
            ++iCopies;
        }
        for (const Graphics::Material* pMaterial : oModel.GetGlassMaterials())
        {
            EXPECT_EQ(pMaterial->GetDefinition().GetVector(Core::StringId("ReflectionColor")),
                      Math::Vector4(0.5f, 0.5f, 0.5f, 1.0f));
            ++iCopies;
        }
    }
    EXPECT_EQ(iCopies, 8) << "three paint copies and one glass copy in each model";

    // Standing still, the reflection stays where it was.
    m_pOwner->m_fSpeed = 0.0f;
    Effects(Vector3());
    EXPECT_FLOAT_EQ(Fx().m_fReflectionAngle, fAngle);
}
