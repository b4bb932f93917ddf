// Ten racers waiting on a sample level's grid through a whole intro and the countdown: the race switches
// their gravity off while they wait, and nothing may lift them off it. Every frame of the wait each truck
// stands on its wheels on its own grid place, at its height, barely moving and never respawning; after
// the start, gravity back, every truck is still on its wheels, and the player's still on its place, not
// given an automatic respawn for the wait.

#include "Common/Racing/Controller/RcHumanController.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcStartPos.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Physics/Actor.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr int s_iIntroFrames = static_cast<int>(RcRace::s_fIntroValue * 60.0f);

class SampleGridWaitTest : public RaceLevelRun, public ::testing::WithParamInterface<const char*>
{
protected:
    // Each truck where a waiting truck belongs; the frame's name in the failures.
    void ExpectWaitingOnTheGrid(const std::string& sFrame) const
    {
        for (const RcVehicle* pTruck : m_vRacers)
        {
            SCOPED_TRACE(sFrame + ", " + pTruck->GetOwner().GetName().GetString());
            const Physics::Actor* pBody = pTruck->m_pRigidBody->GetPhysicActor(0);
            const Vector3 vPlace =
                g_pRcRace->GetStartPosition(pTruck->m_iGridIndex)->GetOwner().GetWorldPos();
            const Vector3 vOff = pTruck->GetReferencePosition() - vPlace;
            ASSERT_FALSE(pTruck->m_abStateFlags[E_VEHICLE_STATE_RESPAWNING]);
            ASSERT_TRUE(pBody->IsGravityDisabled());
            ASSERT_EQ(pTruck->m_pVehiclePhysic->m_nGroundedWheels, pTruck->GetWheelCount())
                << "on its wheels";
            ASSERT_GT(pTruck->GetUpVector().z, 0.99f);
            ASSERT_LT(std::hypot(vOff.x, vOff.y), 0.1f) << "on its grid place";
            ASSERT_LT(std::fabs(pBody->GetGlobalPosition().z - vPlace.z), 0.2f) << "at its height";
            ASSERT_LT(pBody->GetLinearVelocity().Length(), 0.5f) << "m/s";
        }
    }
};

} // namespace

TEST_P(SampleGridWaitTest, TenWaitingTrucksStayOnTheirGridPlacesOnTheirWheelsUntilTheStart)
{
    LoadRace(GetParam(), 1, 9);
    ASSERT_EQ(m_vRacers.size(), 10u);
    for (int i = 0; i < s_iIntroFrames; ++i)
    {
        RunRaceFrame();
        ASSERT_NO_FATAL_FAILURE(ExpectWaitingOnTheGrid("intro frame " + std::to_string(i)));
    }
    ASSERT_EQ(g_pRcRace->GetState(), E_RACE_STATE_INTRO);
    Input::InputManager::GetInstance().PressEvent(RcHumanController::s_iValidateEvent, 0);
    RunRaceFrame();
    Input::InputManager::GetInstance().ReleaseEvent(RcHumanController::s_iValidateEvent, 0);
    ASSERT_EQ(g_pRcRace->GetState(), E_RACE_STATE_COUNTDOWN);
    int iCountdown = 0;
    for (; iCountdown < s_iFrameCap && g_pRcRace->GetState() == E_RACE_STATE_COUNTDOWN; ++iCountdown)
    {
        ASSERT_NO_FATAL_FAILURE(ExpectWaitingOnTheGrid("countdown frame " + std::to_string(iCountdown)));
        RunRaceFrame();
    }
    EXPECT_NEAR(iCountdown, static_cast<int>(RcRace::s_fCountdown * 60.0f), 2);
    ASSERT_EQ(g_pRcRace->GetState(), E_RACE_STATE_RACING);
    // A second after the start, gravity back: the computer drivers have driven off on their wheels, and
    // the player's truck, not driven, has settled where it waited.
    RunRaceFrames(60);
    for (const RcVehicle* pTruck : m_vRacers)
    {
        SCOPED_TRACE(pTruck->GetOwner().GetName().GetString());
        EXPECT_FALSE(pTruck->m_pRigidBody->GetPhysicActor(0)->IsGravityDisabled());
        EXPECT_FALSE(pTruck->m_abStateFlags[E_VEHICLE_STATE_RESPAWNING]);
        EXPECT_TRUE(StandsOnItsWheels(*pTruck));
    }
    const RcVehicle& oPlayer = *m_vRacers[0];
    const Vector3 vPlace = g_pRcRace->GetStartPosition(oPlayer.m_iGridIndex)->GetOwner().GetWorldPos();
    const Vector3 vOff = oPlayer.GetReferencePosition() - vPlace;
    EXPECT_LT(std::hypot(vOff.x, vOff.y), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, SampleGridWaitTest, ::testing::Values("SPRINT_A", "CIRCUIT_A"));
