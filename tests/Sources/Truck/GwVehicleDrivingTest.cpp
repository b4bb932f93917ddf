// The sample trucks driven on the road plane as the engine runs a level, frame by frame with the physics
// world: the top speed the body reaches and the gears on the way, every model driving, the player's and the
// computer's boosts, the automatic respawn after a long flight, the model's roll in a hard turn and a part
// knocked off at speed.

#include "Sources/Truck/GwVehicle.h"

#include "Common/Racing/Controller/RcHumanController.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Common/Racing/Vehicle/VehicleListener.h"
#include "Common/Racing/Vehicle/VehicleStateChange.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/PostProcessManager.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Truck/GwArcadeGearBox.h"
#include "Sources/Truck/GwPlayerController.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Game/TruckTemplateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr int BOOST_EVENT = 108;
const char* const BLUR_MASK = "Data:/Engine/PostProcess/SpeedRadialBlurMask.CMA";
const char* const s_aszTemplates[] = {"TRUCK_COE_01", "TRUCK_COE_02", "TRUCK_COE_03",
                                      "TRUCK_LN_01",  "TRUCK_LN_02",  "TRUCK_LN_03"};

// Counts a vehicle's respawns: each ends its Respawning mode, which places it.
class RespawnCounter : public VehicleListener
{
public:
    void OnVehicleEvent(const int& iType, void* pData) override
    {
        const auto* pChange = static_cast<const VehicleStateChange*>(pData);
        if (iType == E_VEHICLE_EVENT_STATE_CHANGED && pChange->m_iFlag == E_VEHICLE_STATE_RESPAWNING &&
            !pChange->m_bOn)
        {
            ++m_iCount;
        }
    }
    int m_iCount = 0;
};

class GwVehicleDrivingTest : public TruckTemplateFixture
{
protected:
    // A clone started at vPosition, its computer driver's requests reaching it.
    GwVehicle& SpawnDriven(const char* szTemplate, const char* szName, const Vector3& vPosition)
    {
        GwVehicle& oTruck = Spawn(szTemplate, szName, vPosition);
        EXPECT_EQ(m_iStartResult, CV_OK) << szTemplate;
        Computer(oTruck).SetEnabled(true);
        return oTruck;
    }
    // A clone that the local player 0 drives, in a running race, started at vPosition.
    GwVehicle& SpawnPlayer(const Vector3& vPosition)
    {
        StartRace(E_RACE_STATE_RACING, 1);
        GwVehicle& oTruck = Clone("TRUCK_COE_01", "Player", vPosition);
        oTruck.m_eControl = VehicleControl(VehicleControl::E_CONTROL_HUMAN);
        EXPECT_EQ(oTruck.GetOwner().Start(), CV_OK);
        EXPECT_EQ(oTruck.m_uPlayerIndex, 0);
        return oTruck;
    }
    void TearDown() override
    {
        Input::InputManager::GetInstance().Reset();
        TruckTemplateFixture::TearDown();
    }
    static void Press(int iEvent) { Input::InputManager::GetInstance().PressEvent(iEvent, 0); }
    // Frames until the gearbox's speed reaches fKmh, at most iFrames.
    void RunUntilSpeed(const GwVehicle& oTruck, float fKmh, int iFrames)
    {
        for (int i = 0; i < iFrames && oTruck.m_fSpeed * 3.6f < fKmh; ++i)
        {
            RunFrames(1);
        }
        ASSERT_GE(oTruck.m_fSpeed * 3.6f, fKmh);
    }
    static RcVirtualController& Computer(const GwVehicle& oTruck)
    {
        return *oTruck.GetOwner().GetComponent<RcVirtualController>();
    }
    static const Physics::Actor& Body(const GwVehicle& oTruck)
    {
        return *oTruck.m_pRigidBody->GetPhysicActor(0);
    }
    // m/s along the body's heading.
    static float ForwardSpeed(const GwVehicle& oTruck)
    {
        const Physics::Actor& oBody = Body(oTruck);
        return oBody.GetLinearVelocity().Dot(oBody.GetGlobalOrientation().Rotate(-Math::V_VECTOR3_Y));
    }
    // The cosine of the angle between the body's up axis and the world's.
    static float Uprightness(const GwVehicle& oTruck)
    {
        return Body(oTruck).GetGlobalOrientation().Rotate(Math::V_VECTOR3_Z).z;
    }
};

} // namespace

// Standing on its wheels the truck takes its first gear 0.1 s after its start; then full throttle for 25 s:
// the gearbox's speed, without a boost, tops at the entry before its last, each gear follows 0.1 s after the
// speed enters its segment, and the body, light enough for the wheels' drive to keep up, settles at that
// speed upright and on its line.
TEST_F(GwVehicleDrivingTest, AFullThrottleSettlesTheBodyAtTheTopSpeedThroughTheFourGears)
{
    GwVehicle& oTruck = SpawnDriven("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    const GwArcadeGearBox& oGearBox = *oTruck.m_pGearBox;
    std::vector<float> vShifts;
    const auto RunAndRecordShifts = [&](int iFrames, float fLowestUp)
    {
        for (int iFrame = 1; iFrame <= iFrames; ++iFrame)
        {
            const int iGear = oGearBox.GetCurrentGear();
            RunFrames(1);
            if (oGearBox.GetCurrentGear() != iGear)
            {
                vShifts.push_back(static_cast<float>(iFrame) / 60.0f);
            }
            fLowestUp = std::min(fLowestUp, Uprightness(oTruck));
        }
        return fLowestUp;
    };
    ASSERT_EQ(oGearBox.GetCurrentGear(), 0);
    RunAndRecordShifts(60, 1.0f);
    ASSERT_LT(Body(oTruck).GetLinearVelocity().Length(), 0.05f) << "at rest on its wheels";
    Computer(oTruck).m_fThrottleRequest = 1.0f;
    const float fLowestUp = RunAndRecordShifts(25 * 60, 1.0f);
    const float afExpected[] = {0.1f, 2.6f, 6.1f, 11.1f};
    ASSERT_EQ(vShifts.size(), std::size(afExpected));
    // Within the frame in which the speed passes its entry, and the frame the truck's controller takes to
    // hand the throttle over (it runs after the truck in the frame).
    for (std::size_t i = 0; i < vShifts.size(); ++i)
    {
        EXPECT_NEAR(vShifts[i], afExpected[i], 2.5f / 60.0f) << "gear " << i + 1;
    }
    EXPECT_EQ(oGearBox.GetCurrentGear(), 4);
    EXPECT_NEAR(oTruck.m_fSpeed * 3.6f, 110.0f, 0.01f);
    EXPECT_NEAR(ForwardSpeed(oTruck) * 3.6f, 110.0f, 0.5f) << "the body at the gearbox's speed";
    EXPECT_GT(fLowestUp, 0.995f);
    EXPECT_LT(std::fabs(Body(oTruck).GetGlobalPosition().x), 0.5f);
    EXPECT_EQ(oTruck.m_fMotorLife, 100.0f);
}

// The six models side by side, each driven for 10 s at full throttle and then braked to a stop: upright,
// whole, on its line and on its wheels, without a data check.
TEST_F(GwVehicleDrivingTest, EveryModelDrivesTenSecondsAndStopsOnItsWheels)
{
    std::vector<GwVehicle*> vTrucks;
    for (int iModel = 0; iModel < 6; ++iModel)
    {
        const float fX = 12.0f * static_cast<float>(iModel);
        vTrucks.push_back(&SpawnDriven(s_aszTemplates[iModel],
                                       (std::string("Racer") + s_aszTemplates[iModel]).c_str(),
                                       {fX, 0.0f, 1.0f}));
    }
    RunFrames(60);
    Core::DataCheck::ClearReports();
    std::vector<std::vector<TruckBodyPartState>> vStates;
    for (GwVehicle* pTruck : vTrucks)
    {
        Computer(*pTruck).m_fThrottleRequest = 1.0f;
        vStates.emplace_back();
        for (std::uint32_t uRow = 0; uRow < pTruck->m_uBodyPartCount; ++uRow)
        {
            vStates.back().push_back(pTruck->m_aBodyParts[uRow].m_eState);
        }
    }
    std::vector<float> vLowestUp(vTrucks.size(), 1.0f);
    for (int iFrame = 0; iFrame < 10 * 60; ++iFrame)
    {
        RunFrames(1);
        for (std::size_t i = 0; i < vTrucks.size(); ++i)
        {
            vLowestUp[i] = std::min(vLowestUp[i], Uprightness(*vTrucks[i]));
        }
    }
    std::vector<float> vBodySpeeds, vSpeeds;
    for (GwVehicle* pTruck : vTrucks)
    {
        vBodySpeeds.push_back(ForwardSpeed(*pTruck));
        vSpeeds.push_back(pTruck->m_fSpeed);
        Computer(*pTruck).m_fThrottleRequest = -1.0f;
    }
    for (int iFrame = 0; iFrame < 4 * 60; ++iFrame)
    {
        RunFrames(1);
        for (GwVehicle* pTruck : vTrucks)
        {
            // Held at a stop rather than reversed.
            Computer(*pTruck).m_fThrottleRequest = pTruck->m_fSpeed > 0.0f ? -1.0f : 0.0f;
        }
    }
    RunFrames(60);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    for (std::size_t i = 0; i < vTrucks.size(); ++i)
    {
        const GwVehicle& oTruck = *vTrucks[i];
        SCOPED_TRACE(s_aszTemplates[i]);
        // 10 s into the gearbox's table: 84 km/h; the body a few km/h behind.
        EXPECT_NEAR(vSpeeds[i] * 3.6f, 84.0f, 0.1f);
        EXPECT_NEAR(vBodySpeeds[i] * 3.6f, vSpeeds[i] * 3.6f, 5.0f);
        EXPECT_GT(vLowestUp[i], 0.99f);
        const Vector3 vPosition = Body(oTruck).GetGlobalPosition();
        EXPECT_NEAR(vPosition.x, 12.0f * static_cast<float>(i), 0.5f);
        EXPECT_LT(Body(oTruck).GetLinearVelocity().Length(), 0.1f);
        for (const auto& pChild : oTruck.GetOwner().GetChildren())
        {
            EXPECT_TRUE(pChild->GetComponent<RcPhysicWheel>()->m_bOnGround) << pChild->GetName().GetString();
        }
        EXPECT_EQ(oTruck.m_fMotorLife, 100.0f);
        for (std::uint32_t uRow = 0; uRow < oTruck.m_uBodyPartCount; ++uRow)
        {
            EXPECT_EQ(oTruck.m_aBodyParts[uRow].m_eState, vStates[i][uRow]) << "part " << uRow;
        }
    }
}

// The player at 100 km/h holds the boost: the gearbox's boost entry lifts the body to 130 km/h while the
// gauge's 4.5 s last, the blur widening to the screen's edges at the top; then back to 110 km/h.
TEST_F(GwVehicleDrivingTest, APlayersBoostLiftsTheBodyToTheBoostTopSpeedWhileTheGaugeLasts)
{
    GwVehicle& oTruck = SpawnPlayer({0.0f, 0.0f, 1.0f});
    GwPlayerController& oController = *oTruck.m_pPlayerController;
    ASSERT_EQ(oTruck.m_fBoostTime, oTruck.m_fBoostMaxTime);
    Press(RcHumanController::s_iAccelerateEvent);
    RunUntilSpeed(oTruck, 100.0f, 20 * 60);
    Press(BOOST_EVENT);
    int iBoostFrames = 0;
    float fTopKmh = 0.0f;
    for (int i = 0; i < 8 * 60 && (iBoostFrames == 0 || oController.m_bBoosting); ++i)
    {
        RunFrames(1);
        iBoostFrames += oController.m_bBoosting ? 1 : 0;
        fTopKmh = std::max(fTopKmh, ForwardSpeed(oTruck) * 3.6f);
        if (oController.m_bBoosting)
        {
            ASSERT_TRUE(IsEnabled("SpeedRadialBlur"));
            const float fShare = oTruck.GetSpeed() / oTruck.GetMaxSpeed();
            EXPECT_FLOAT_EQ(Material(BLUR_MASK).GetFloat("RadialBlurLerp"),
                            0.1f + 0.9f * std::min(fShare, 1.0f));
        }
    }
    EXPECT_NEAR(iBoostFrames, 270, 1) << "a full gauge";
    EXPECT_LE(oTruck.m_fBoostTime, 0.0f);
    EXPECT_NEAR(fTopKmh, 130.0f, 1.0f);
    EXPECT_FALSE(IsEnabled("SpeedRadialBlur"));
    RunFrames(6 * 60);
    EXPECT_NEAR(ForwardSpeed(oTruck) * 3.6f, 110.0f, 0.5f);
}

// A computer driver's boost request lifts its truck to the boost top speed while it lasts.
TEST_F(GwVehicleDrivingTest, AComputerDriversBoostRequestLiftsItsTruckWhileItAsks)
{
    GwVehicle& oTruck = SpawnDriven("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    RcVirtualController& oComputer = Computer(oTruck);
    oComputer.m_fThrottleRequest = 1.0f;
    RunFrames(20 * 60);
    ASSERT_NEAR(ForwardSpeed(oTruck) * 3.6f, 110.0f, 0.5f);
    oComputer.m_bBoostRequest = true;
    RunFrames(4 * 60);
    EXPECT_TRUE(oTruck.IsBoosting());
    EXPECT_NEAR(oTruck.m_fSpeed * 3.6f, 130.0f, 0.01f);
    EXPECT_NEAR(ForwardSpeed(oTruck) * 3.6f, 130.0f, 0.5f);
    oComputer.m_bBoostRequest = false;
    RunFrames(4 * 60);
    EXPECT_NEAR(ForwardSpeed(oTruck) * 3.6f, 110.0f, 0.5f);
    // The boost is read from whichever controller the truck's actor carries now.
    oComputer.m_bBoostRequest = true;
    EXPECT_TRUE(oTruck.IsBoosting());
    oTruck.GetOwner().RemoveComponent(&oComputer);
    EXPECT_FALSE(oTruck.IsBoosting()) << "the controller is gone";
    Core::Testing::AddTo<RcVirtualController>(oTruck.GetOwner())->m_bBoostRequest = true;
    EXPECT_TRUE(oTruck.IsBoosting()) << "a new controller asks";
}

// Dropped from high above the road, the player's truck is respawned once, 5 s into its flight, with the
// respawn fade's flash, red and white; then it lands and is never placed again.
TEST_F(GwVehicleDrivingTest, ALongFlightRespawnsThePlayersTruckOnceWithTheRespawnFade)
{
    GwVehicle& oTruck = SpawnPlayer({0.0f, 0.0f, 600.0f});
    const GwPlayerController& oController = *oTruck.m_pPlayerController;
    std::size_t uSample = 0;
    RespawnCounter oRespawns;
    oTruck.AddListener(E_VEHICLE_EVENT_STATE_CHANGED, &oRespawns);
    int iFirst = 0;
    for (int iFrame = 1; iFrame <= 15 * 60; ++iFrame)
    {
        RunFrames(1);
        iFirst = iFirst == 0 && oRespawns.m_iCount > 0 ? iFrame : iFirst;
        if (uSample < std::size(s_aRespawnFade) && oController.m_fRespawnFade > 0.0f &&
            oController.m_fRespawnFade <= s_aRespawnFade[uSample].fLeft + 1e-4f)
        {
            ExpectRespawnFade(s_aRespawnFade[uSample++]);
        }
    }
    oTruck.RemoveListener(E_VEHICLE_EVENT_STATE_CHANGED, &oRespawns);
    EXPECT_EQ(oRespawns.m_iCount, 1);
    EXPECT_NEAR(iFirst / 60.0f, 5.0f, 2.0f / 60.0f);
    EXPECT_EQ(uSample, std::size(s_aRespawnFade));
    EXPECT_FALSE(IsEnabled("FadeToColor"));
    EXPECT_TRUE(oTruck.IsOnGround());
    EXPECT_LT(oTruck.GetReferencePosition().z, 2.0f);
}

// Full steering at 72 km/h: the model's roll out of the turn eases to its limit, pi/80, while the body stays
// upright on its wheels.
TEST_F(GwVehicleDrivingTest, AHardTurnRollsTheModelOutOfTheTurnUpToItsLimit)
{
    GwVehicle& oTruck = SpawnDriven("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    RcVirtualController& oComputer = Computer(oTruck);
    oComputer.m_fThrottleRequest = 1.0f;
    RunUntilSpeed(oTruck, 72.0f, 15 * 60);
    const Graphics::GraphNode& oModel = *oTruck.m_pMesh->GetNode();
    const auto Roll = [&oModel]()
    { return std::asin(std::clamp(oModel.GetLocalMatrix().GetAxisX().z, -1.0f, 1.0f)); };
    oComputer.m_fSteeringRequest = 1.0f;
    float fLowestUp = 1.0f;
    for (int i = 0; i < 3 * 60; ++i)
    {
        // The speed held at 72 km/h through the turn.
        oComputer.m_fThrottleRequest = oTruck.m_fSpeed * 3.6f < 72.0f ? 1.0f : 0.0f;
        RunFrames(1);
        fLowestUp = std::min(fLowestUp, Uprightness(oTruck));
    }
    EXPECT_NEAR(std::fabs(Roll()), Math::PI / 80.0f, 0.01f * Math::PI / 80.0f);
    EXPECT_GT(Body(oTruck).GetAngularVelocity().z, 0.3f) << "turning hard";
    EXPECT_GT(fLowestUp, 0.98f);
    EXPECT_TRUE(oTruck.IsOnGround());
}

// At speed, 300 points on "Left_Front" walk it to Out in one call: its joint is gone after one step, the part
// falls off onto the road, and the truck drives on at its speed, upright and on its line.
TEST_F(GwVehicleDrivingTest, APartKnockedOffAtSpeedFallsOffAndTheTruckDrivesOn)
{
    constexpr std::uint32_t LEFT_FRONT = 12; // COE_1's row
    GwVehicle& oTruck = SpawnDriven("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    Computer(oTruck).m_fThrottleRequest = 1.0f;
    RunUntilSpeed(oTruck, 60.0f, 10 * 60);
    TruckBodyPart& oPart = oTruck.m_aBodyParts[LEFT_FRONT];
    ASSERT_EQ(oPart.m_xDef.m_sName, "Left_Front");
    oPart.ApplyDamage(300.0f);
    EXPECT_EQ(oPart.m_eState, TruckBodyPartState::Out);
    EXPECT_EQ(oPart.m_fDamageRatio, 1.0f);
    RunFrames(1);
    EXPECT_EQ(m_pPhysics->GetJointCount(), 0u);
    const Physics::Actor* pBox = oPart.m_pPhysicActor;
    ASSERT_NE(pBox, nullptr);
    RunFrames(3 * 60);
    EXPECT_LT(pBox->GetGlobalPosition().z, 1.0f) << "on the road";
    EXPECT_GT((pBox->GetGlobalPosition() - Body(oTruck).GetGlobalPosition()).Length(), 3.0f)
        << "off the truck";
    EXPECT_NEAR(ForwardSpeed(oTruck), oTruck.m_fSpeed, 5.0f / 3.6f);
    EXPECT_GT(Uprightness(oTruck), 0.99f);
    EXPECT_LT(std::fabs(Body(oTruck).GetGlobalPosition().x), 0.5f);
}

// Knocked loose at speed, "Left_Front" hangs and swings along with the truck, falls off when its hanging
// time is up and becomes debris 5 s later, all through the truck's own frames.
TEST_F(GwVehicleDrivingTest, ALooseHangingPartSwingsFallsOffAndBecomesDebrisThroughTheTrucksFrames)
{
    constexpr std::uint32_t LEFT_FRONT = 12; // COE_1's row
    GwVehicle& oTruck = SpawnDriven("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    Computer(oTruck).m_fThrottleRequest = 1.0f;
    RunUntilSpeed(oTruck, 60.0f, 10 * 60);
    TruckBodyPart& oPart = oTruck.m_aBodyParts[LEFT_FRONT];
    oPart.ApplyDamage(240.0f);
    ASSERT_EQ(oPart.m_eState, TruckBodyPartState::Physic);
    oPart.m_fTimer = 0.5f;
    const Vector3 vHung = oPart.m_pPhysicNode->GetWorldMatrix().GetTranslation();
    RunFrames(15);
    EXPECT_EQ(oPart.m_eState, TruckBodyPartState::Physic);
    EXPECT_GT((oPart.m_pPhysicNode->GetWorldMatrix().GetTranslation() - vHung).Length(), 2.0f)
        << "it swings along with the truck";
    RunFrames(16);
    ASSERT_EQ(oPart.m_eState, TruckBodyPartState::Out) << "fallen off after its time";
    RunFrames(5 * 60 + 1);
    EXPECT_EQ(oPart.m_pPhysicActor->GetCollisionGroup(), TruckBodyPart::s_iDroppedGroup);
}
