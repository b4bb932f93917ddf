/*
 * Checks how a movable level prop reacts to being restarted and knocked. Every test builds a crate
 * with AddProp and then drives it in one of three ways: by restarting its actor, by running
 * frames, or by handing its element a contact report through Knock. Results are read from the
 * element's timer, the lamp's flare and the plays recorded by the audio driver. The last test
 * instead follows the static list of elements across the life of a level.
 */
#include "Common/Racing/Race/RcRigidbodyElement.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/BankSound.h"
#include "Corvane/GameServices/LensFlare.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ContactReport.h"
#include "tests/Support/Racing/PathActors.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Corvane;
using Corvane::Math::Vector3;

namespace
{

// Half the crate's 1 m height, so its underside lies at z = 0. Its face towards -X lies at 4.5,
// where Knock puts the contact point.
const Vector3 PLACED(5.0f, 0.0f, 0.5f);

template <class T> T* Add(GameServices::Actor& oActor)
{
    // The actor takes the component over; the pointer returned is for use only and dies with the
    // actor.
    return static_cast<T*>(oActor.AddComponent(std::make_unique<T>(oActor, GameServices::CreationDesc())));
}

// A 1 m crate resting on the ground where the level placed it, with a collision sound and, unless asked
// otherwise, a lamp with a lens flare on it.
class RcRigidbodyElementTest : public VehicleWorld
{
protected:
    void SetUp() override
    {
        VehicleWorld::SetUp();
        m_pDriver = &Audio::AudioDriver::CreateInstance();
    }

    // Builds the crate in a fixed order: body, sound, element with its properties, then the lamp.
    // CatchUp comes last, once everything the element may look for is in place.
    RcRigidbodyElement& AddProp(bool bWithLamp = true)
    {
        m_pProp = m_pLevel->CreateActor("Crate", nullptr);
        m_pProp->SetPos(PLACED);
        auto* pBody = Add<GameServices::RigidBody>(*m_pProp);
        pBody->m_vShapes.push_back(Physics::ShapeDesc());
        pBody->m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
        pBody->m_oBody.m_fMass = 20.0f;
        Add<GameServices::BankSound>(*m_pProp)->m_vSounds = {"DATA:/SOUNDS/CRATE_HIT.CAF"};
        auto* pElement = Add<RcRigidbodyElement>(*m_pProp);
        PathTesting::SetProperty(*pElement, "Collision sound gain", 0.8f);
        PathTesting::SetProperty(*pElement, "Sound min distance", 5.0f);
        PathTesting::SetProperty(*pElement, "Sound max distance", 60.0f);
        if (bWithLamp)
        {
            // The flare sits on a child actor, not on the crate itself, so the element has to find
            // its lights below its owner. Without a lamp m_pFlare stays null.
            m_pFlare = Add<GameServices::LensFlare>(*m_pLevel->CreateActor("Lamp", m_pProp));
        }
        m_pLevel->CatchUp(*m_pProp);
        return *pElement;
    }

    // A knock by the actor along the normal +X, the knocker moving along it at fSpeed.
    static void Knock(RcRigidbodyElement& oElement, GameServices::Actor& oBy, float fSpeed)
    {
        // A knocker without a rigid body gets no velocity, and fSpeed then has no effect.
        if (const auto* pBody = oBy.GetComponent<GameServices::RigidBody>())
        {
            pBody->GetPhysicActor(0)->SetLinearVelocity(Vector3(fSpeed, 0.0f, 0.0f));
        }
        Physics::ContactReport oContact;
        oContact.m_pOtherActor = &oBy;
        oContact.m_vPoint = Vector3(4.5f, 0.0f, 0.5f);
        // The velocity set above lies wholly along this normal, so the speed of the knock is
        // exactly fSpeed.
        oContact.m_vNormal = Vector3(1.0f, 0.0f, 0.0f);
        // The handler is called directly, so the outcome can be checked at once without running a
        // frame.
        oElement.OnCollisionGameplay(oContact);
    }

    Audio::AudioDriver* m_pDriver = nullptr;
    GameServices::Actor* m_pProp = nullptr;
    GameServices::LensFlare* m_pFlare = nullptr;
};

} // namespace

TEST_F(RcRigidbodyElementTest, AStartPutsThePropBackWhereTheLevelPlacedItAtRest)
{
    AddProp();
    Physics::Actor* pBody = m_pProp->GetComponent<GameServices::RigidBody>()->GetPhysicActor(0);
    // Everything a start must undo is disturbed first: place, heading, velocity and the lamp.
    pBody->SetGlobalPose(
        Math::Matrix34(Math::Quaternion(Math::V_VECTOR3_Z, 1.0f), Vector3(20.0f, 3.0f, 0.5f)));
    pBody->SetLinearVelocity(Vector3(0.0f, 4.0f, 0.0f));
    m_pFlare->EnableLensFlare(false);
    RunFrames(10);
    // Proves that the body carried the actor along (ten frames at 4 m/s are about 0.67 m past y =
    // 3), so the checks after the restart can't pass on a crate that never moved.
    ASSERT_GT(m_pProp->GetWorldPos().y, 3.0f);

    m_pProp->Stop();
    m_pProp->Start();
    EXPECT_EQ(m_pProp->GetWorldPos(), PLACED);
    // The body is asked for again, so that nothing depends on the old pointer outliving the stop
    // and start.
    pBody = m_pProp->GetComponent<GameServices::RigidBody>()->GetPhysicActor(0);
    EXPECT_EQ(pBody->GetGlobalPosition(), PLACED);
    EXPECT_EQ(pBody->GetLinearVelocity(), Vector3());
    EXPECT_TRUE(m_pFlare->IsEnabled());
    // A timer of -1 means that no countdown is running.
    EXPECT_EQ(m_pProp->GetComponent<RcRigidbodyElement>()->GetLightsOutTimer(), -1.0f);
}

// Two seconds after a hard knock the lights go out; a knock while the countdown runs does not restart it,
// and a knock of 0.2 m/s is not hard.
TEST_F(RcRigidbodyElementTest, AHardKnockPutsTheLightsOutTwoSecondsLater)
{
    RcRigidbodyElement& oElement = AddProp();
    RcVehicle* pTruck = AddVehicle("Truck", Vector3(-5.0f, 0.0f, 3.0f));
    Knock(oElement, pTruck->GetOwner(), 0.2f);
    EXPECT_EQ(oElement.GetLightsOutTimer(), -1.0f);
    Knock(oElement, pTruck->GetOwner(), 6.0f);
    EXPECT_EQ(oElement.GetLightsOutTimer(), 2.0f);
    // Sixty frames are one second, which takes the timer from 2 to 1. The knock that follows would
    // put it back to 2 if it restarted the countdown.
    RunFrames(60);
    Knock(oElement, pTruck->GetOwner(), 6.0f);
    EXPECT_NEAR(oElement.GetLightsOutTimer(), 1.0f, 1e-4f);
    // This makes 119 frames since the hard knock, one short of two seconds; the two frames after
    // it make 121. Staying a frame clear of 120 on both sides keeps rounding in the timer from
    // deciding the test.
    RunFrames(59);
    EXPECT_TRUE(m_pFlare->IsEnabled());
    RunFrames(2);
    EXPECT_FALSE(m_pFlare->IsEnabled());
}

// The same 6 m/s knock that starts a two-second countdown on a crate with a lamp must leave the
// timer at -1 here.
TEST_F(RcRigidbodyElementTest, APropWithoutLightsKeepsNoCountdown)
{
    RcRigidbodyElement& oElement = AddProp(false);
    RcVehicle* pTruck = AddVehicle("Truck", Vector3(-5.0f, 0.0f, 3.0f));
    Knock(oElement, pTruck->GetOwner(), 6.0f);
    EXPECT_EQ(oElement.GetLightsOutTimer(), -1.0f);
}

// Only a vehicle's knock sounds, at the contact, louder for a harder knock within a quarter and a half of the
// gain; a new knock stops the sound of the last.
TEST_F(RcRigidbodyElementTest, AVehiclesKnockPlaysTheCollisionSound)
{
    RcRigidbodyElement& oElement = AddProp();
    GameServices::Actor* pCrate = m_pLevel->CreateActor("OtherCrate", nullptr);
    // This actor has no components at all, so it is no vehicle and its contact must stay silent.
    Knock(oElement, *pCrate, 0.0f);
    EXPECT_TRUE(m_pDriver->GetPositionalPlays().empty());

    RcVehicle* pTruck = AddVehicle("Truck", Vector3(-5.0f, 0.0f, 3.0f));
    // The three speeds cover both bounds and the range between. The expected shares fit a tenth of
    // the speed: 1 m/s gives 0.1, raised to 0.25; 4 m/s gives 0.4, kept as it is; 30 m/s gives 3,
    // cut to 0.5.
    Knock(oElement, pTruck->GetOwner(), 1.0f);
    Knock(oElement, pTruck->GetOwner(), 4.0f);
    Knock(oElement, pTruck->GetOwner(), 30.0f);
    const auto& vPlayed = m_pDriver->GetPositionalPlays();
    // Has to stop the test on failure, as the lines below index all three plays.
    ASSERT_EQ(vPlayed.size(), 3u);
    EXPECT_EQ(m_pDriver->GetEventPath(vPlayed[0].m_iEvent), "DATA:/SOUNDS/CRATE_HIT.CAF");
    EXPECT_EQ(vPlayed[0].m_vPosition, Vector3(4.5f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(vPlayed[0].m_oSettings.m_fVolume, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(vPlayed[1].m_oSettings.m_fVolume, 0.8f * 0.4f);
    EXPECT_FLOAT_EQ(vPlayed[2].m_oSettings.m_fVolume, 0.8f * 0.5f);
    EXPECT_EQ(vPlayed[2].m_oSettings.m_fMinDistance, 5.0f);
    EXPECT_EQ(vPlayed[2].m_oSettings.m_fMaxDistance, 60.0f);
    // Each play keeps its own event handle, which shows that the first two sounds were stopped and
    // only the latest goes on.
    EXPECT_FALSE(m_pDriver->IsEventPlaying(vPlayed[0].m_hEvent));
    EXPECT_FALSE(m_pDriver->IsEventPlaying(vPlayed[1].m_hEvent));
    EXPECT_TRUE(m_pDriver->IsEventPlaying(vPlayed[2].m_hEvent));

    // The end of a contact carries no point: no knock.
    Physics::ContactReport oEnd;
    // The same truck that has just sounded three times, so a fourth play could not be put down to
    // a different knocker.
    oEnd.m_pOtherActor = &pTruck->GetOwner();
    oEnd.m_uEvents = Physics::ContactReport::E_CONTACT_END;
    oElement.OnCollisionGameplay(oEnd);
    EXPECT_EQ(m_pDriver->GetPositionalPlays().size(), 3u);
}

TEST_F(RcRigidbodyElementTest, EveryElementIsListedWhileItExists)
{
    // Counting from the size found here keeps the test independent of elements that exist already.
    const std::size_t uBefore = RcRigidbodyElement::GetElements().size();
    RcRigidbodyElement& oElement = AddProp();
    const auto& vElements = RcRigidbodyElement::GetElements();
    EXPECT_EQ(vElements.size(), uBefore + 1);
    EXPECT_NE(std::find(vElements.begin(), vElements.end(), &oElement), vElements.end());
    // Destroying the level destroys the crate and its element, so oElement and m_pProp dangle from
    // here on and only the size of the list may be read.
    m_pLevel.reset();
    EXPECT_EQ(RcRigidbodyElement::GetElements().size(), uBefore);
}
