/*
 * Checks how a controller's throttle and steering cross the network from a sending truck to its
 * copy. Tests set the inputs on the sending controller, Send writes them into a block behind the
 * vehicle's state, and Deliver carries them to the copy's controller, where the received values
 * are compared.
 */
#include "Common/Racing/Controller/RcController.h"

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/GameServices/Actor.h"
#include "Platform/RakNet/BitStream.h"

#include "tests/Support/Racing/NetworkVehicles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace Corvane;

namespace
{

class RcControllerTest : public NetworkPairWorld
{
protected:
    // The two bytes after the vehicle's state in the sender's block.
    void ReadControlBytes(std::uint8_t& uThrottle, std::uint8_t& uSteering) const
    {
        // The vehicle's state is written alone to measure its length, then that many bits are
        // skipped in the full block. Skipping goes bit by bit because the state need not end on a
        // whole byte.
        RakNet::BitStream oState;
        m_pSender->WriteNetworkState(oState);
        RakNet::BitStream oBlock = Send();
        bool bBit = false;
        for (std::size_t i = 0; i < oState.GetNumberOfBitsUsed(); ++i)
        {
            oBlock.ReadBit(bBit);
        }
        EXPECT_TRUE(oBlock.ReadByte(uThrottle) && oBlock.ReadByte(uSteering));
    }
};

} // namespace

TEST_F(RcControllerTest, ControllersFindTheirVehicle)
{
    EXPECT_EQ(m_pSenderController->m_pVehicle, m_pSender);
    EXPECT_EQ(m_pCopyController->m_pVehicle, m_pCopy);
}

TEST_F(RcControllerTest, ThrottleAndSteeringTravelAsWholeHundredthsInOneSignedByteEach)
{
    struct Case
    {
        float fInput;
        std::uint8_t uByte;
        float fReceived;
    };
    // Inputs are scaled by 100 and cut towards zero: -0.257 gives -25, sent as 256 - 25 = 0xE7 and
    // read back as -0.25. Nothing is clamped, so 1.5 sends 150, which reads as 150 - 256 = -106.
    const Case aCases[] = {
        {-1.0f, 0x9C, -1.0f},
        {0.999f, 99, 0.99f},
        {1.0f, 100, 1.0f},
        {0.0f, 0, 0.0f},
        {-0.257f, 0xE7, -0.25f},
        {0.005f, 0, 0.0f},
        {1.5f, 150, -1.06f}, // the low 8 bits of 150
        {std::numeric_limits<float>::quiet_NaN(), 0, 0.0f},
    };
    for (const Case& oCase : aCases)
    {
        m_pSenderController->m_fThrottle = oCase.fInput;
        // Steering takes the opposite sign, so each case covers both: -1.5 gives -150, whose low 8
        // bits are 106, received as 1.06.
        m_pSenderController->m_fSteering = -oCase.fInput;
        std::uint8_t uThrottle = 0;
        std::uint8_t uSteering = 0;
        ReadControlBytes(uThrottle, uSteering);
        EXPECT_EQ(uThrottle, oCase.uByte) << oCase.fInput;
        ASSERT_TRUE(Deliver());
        EXPECT_EQ(m_pCopyController->m_fReceivedThrottle, oCase.fReceived) << oCase.fInput;
        EXPECT_EQ(m_pCopyController->m_fReceivedSteering, -oCase.fReceived) << oCase.fInput;
    }
}

TEST_F(RcControllerTest, TheInputsOfATruckWithADeadMotorArriveAsTheyWereSent)
{
    // A negative motor life must not zero the inputs on either side.
    m_pSender->m_fMotorLife = -1.0f;
    m_pSenderController->m_fThrottle = -1.0f;
    m_pSenderController->m_fSteering = 0.5f;
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(m_pCopy->m_fMotorLife, -1.0f);
    EXPECT_EQ(m_pCopyController->m_fReceivedThrottle, -1.0f);
    EXPECT_EQ(m_pCopyController->m_fReceivedSteering, 0.5f);
}

TEST_F(RcControllerTest, WithoutAVehicleAControllerWritesAndTakesNothing)
{
    GameServices::Actor oLone("Lone", 1, nullptr);
    ScriptedController oController(oLone, GameServices::CreationDesc());
    m_pSenderController->m_fThrottle = 1.0f;
    RakNet::BitStream oBlock = Send();
    RakNet::BitStream oNothing;
    oController.WriteNetworkState(oNothing);
    EXPECT_EQ(oNothing.GetNumberOfBitsUsed(), 0u);
    // The block holds a full throttle, yet the read reports failure and leaves the received value
    // at 0.
    EXPECT_FALSE(oController.ReadNetworkState(oBlock, 0.05f));
    EXPECT_EQ(oController.m_fReceivedThrottle, 0.0f);
}
