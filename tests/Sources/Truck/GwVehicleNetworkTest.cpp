// Two sample trucks on the flat test level standing for one truck on two peers: the state the driving
// peer's truck writes, read by the other peer's copy through its network controller, pulls the copy toward
// the extrapolated pose at its next physics step and carries the throttle and the motor's life; a state
// for a truck this peer drives, or one with a NaN position, is refused and changes nothing.

#include "Sources/Truck/GwVehicle.h"

#include "Common/Racing/Controller/RcNetworkController.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Platform/RakNet/BitStream.h"
#include "tests/Support/Game/TruckTemplateFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr float LATENCY = 0.05f;
constexpr float TOLERANCE = 0.01f; // m: the 16-bit velocity over the latency, and the step's own motion

class GwVehicleNetworkTest : public TruckTemplateFixture
{
protected:
    void SetUp() override
    {
        TruckTemplateFixture::SetUp();
        m_pSender = &Spawn("TRUCK_COE_01", "Sender", {0.0f, 0.0f, 1.0f});
        ASSERT_EQ(m_iStartResult, 0);
        m_pCopy = &Spawn("TRUCK_COE_01", "Copy", {20.0f, 0.0f, 1.0f});
        ASSERT_EQ(m_iStartResult, 0);
        m_pCopy->m_eControl = VehicleControl(VehicleControl::E_CONTROL_NETWORK);
        m_pSenderController = m_pSender->GetOwner().GetComponent<RcVirtualController>();
        m_pCopyController = m_pCopy->GetOwner().GetComponent<RcNetworkController>();
        ASSERT_TRUE(m_pSenderController && m_pCopyController);
    }
    void TearDown() override
    {
        m_pCopy->m_eControl = VehicleControl(VehicleControl::E_CONTROL_AI);
        TruckTemplateFixture::TearDown();
    }

    static Physics::Actor& Body(const GwVehicle& oTruck) { return *oTruck.m_pRigidBody->GetPhysicActor(0); }

    RakNet::BitStream Send() const
    {
        RakNet::BitStream oStream;
        m_pSenderController->WriteNetworkState(oStream);
        return oStream;
    }
    // The copy's physics step, then its correction: where the step left it.
    Vector3 StepCopy()
    {
        m_pPhysics->Step(s_fFrame);
        const Vector3 vStepped = Body(*m_pCopy).GetGlobalPosition();
        m_pCopy->AfterPhysicsStep(QelGameContext::GetInstance(), s_fFrame);
        return vStepped;
    }

    GwVehicle* m_pSender = nullptr;
    GwVehicle* m_pCopy = nullptr;
    RcVirtualController* m_pSenderController = nullptr;
    RcNetworkController* m_pCopyController = nullptr;
};

} // namespace

// The copy 4 m from where the sender will be moves 0.4 m toward it; 6 m away it is put there at once.
TEST_F(GwVehicleNetworkTest, ACopyMovesATenthOfTheWayToTheExtrapolatedPoseAndSnapsFromFiveMetres)
{
    const Vector3 vVelocity(0.0f, -10.0f, 0.0f);
    for (const float fOffset : {4.0f, 6.0f})
    {
        SCOPED_TRACE(fOffset);
        Body(*m_pSender).SetLinearVelocity(vVelocity);
        m_pSender->m_fSpeed = 10.0f;
        const Vector3 vPredicted = Body(*m_pSender).GetGlobalPosition() + vVelocity * LATENCY;
        Body(*m_pCopy).ResetPose(Math::Matrix34(Body(*m_pSender).GetGlobalOrientation(),
                                                vPredicted + Vector3(fOffset, 0.0f, 0.0f)));
        RakNet::BitStream oStream = Send();
        ASSERT_TRUE(m_pCopyController->ReadNetworkState(oStream, LATENCY));
        Body(*m_pCopy).SetLinearVelocity(Vector3());
        const Vector3 vStepped = StepCopy();
        const Vector3 vExpected = fOffset < 5.0f ? vStepped + (vPredicted - vStepped) * 0.1f : vPredicted;
        const Vector3 vPosition = Body(*m_pCopy).GetGlobalPosition();
        EXPECT_NEAR(vPosition.x, vExpected.x, TOLERANCE);
        EXPECT_NEAR(vPosition.y, vExpected.y, TOLERANCE);
        EXPECT_NEAR(vPosition.z, vExpected.z, TOLERANCE);
        EXPECT_NEAR(Body(*m_pCopy).GetLinearVelocity().y, -10.0f, 0.1f) << "the sender's motion taken";
        EXPECT_NEAR(m_pCopy->m_fSpeed, 10.0f, 0.1f);
    }
}

// A full brake comes across as the byte -100, and half the motor's life as half of the copy's.
TEST_F(GwVehicleNetworkTest, TheThrottleOfMinusOneAndHalfTheMotorsLifeComeAcross)
{
    m_pSenderController->m_fThrottleRequest = -1.0f;
    m_pSender->m_fMotorLife = 50.0f;
    RakNet::BitStream oStream = Send();
    ASSERT_TRUE(m_pCopyController->ReadNetworkState(oStream, LATENCY));
    EXPECT_EQ(m_pCopyController->m_fReceivedThrottle, -1.0f);
    EXPECT_NEAR(m_pCopy->m_fMotorLife, 50.0f, 0.01f);
    EXPECT_EQ(oStream.GetNumberOfUnreadBits() < 8, true) << "the whole block read";

    m_pSender->SetEngineDown(nullptr);
    oStream = Send();
    ASSERT_TRUE(m_pCopyController->ReadNetworkState(oStream, LATENCY));
    EXPECT_EQ(m_pCopy->m_fMotorLife, -1.0f);
    EXPECT_FALSE(m_pCopy->IsMotorAlive());
}

// Nothing a peer sends may drive this peer's own truck, nor a state with a NaN position any copy.
TEST_F(GwVehicleNetworkTest, AStateForAHumanTruckOrWithANaNPositionIsRefusedAndChangesNothing)
{
    m_pSender->m_fMotorLife = 50.0f;
    const Vector3 vCopy = Body(*m_pCopy).GetGlobalPosition();
    m_pCopy->m_eControl = VehicleControl(VehicleControl::E_CONTROL_HUMAN);
    RakNet::BitStream oStream = Send();
    EXPECT_FALSE(m_pCopyController->ReadNetworkState(oStream, LATENCY));
    m_pCopy->m_eControl = VehicleControl(VehicleControl::E_CONTROL_NETWORK);

    RakNet::BitStream oForged;
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    oForged.WriteVector(fNaN, 0.0f, 1.0f);
    RakNet::BitStream oBlock = Send();
    oBlock.ResetReadPointer();
    float fX = 0.0f, fY = 0.0f, fZ = 0.0f;
    ASSERT_TRUE(oBlock.ReadVector(fX, fY, fZ));
    bool bBit = false;
    while (oBlock.ReadBit(bBit))
    {
        oForged.WriteBit(bBit);
    }
    EXPECT_FALSE(m_pCopyController->ReadNetworkState(oForged, LATENCY));

    EXPECT_EQ(m_pCopy->m_fMotorLife, 100.0f);
    EXPECT_EQ(m_pCopy->m_xNetState.m_uReceived, 0);
    EXPECT_EQ(m_pCopyController->m_fReceivedThrottle, 0.0f);
    StepCopy();
    EXPECT_NEAR(Body(*m_pCopy).GetGlobalPosition().x, vCopy.x, 1e-4f);
}
