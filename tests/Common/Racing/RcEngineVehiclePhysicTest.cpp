/*
 * Holds the truck's throttle fully open for 25 * 60 = 1500 frames, then checks its final speed and
 * sideways drift, and the lowest uprightness seen on the way.
 */
#include "Common/Racing/RcEngineVehiclePhysic.h"

#include "Common/Racing/RcVehicleCarac.h"
#include "Common/Racing/RcVehiclePhysicSettings.h"
#include "Common/Racing/RcVirtualController.h"
#include "Corvane/Physics/Actor.h"

#include "tests/Common/Racing/DrivingWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Corvane;

namespace
{

class RcEngineVehiclePhysicTest : public DrivingWorld
{
};

} // namespace

// The general after-step (the showroom car's) drives the sample truck as the truck's own does.
TEST_F(RcEngineVehiclePhysicTest, FullThrottleReachesTheGearboxTopSpeedUprightAndStraight)
{
    DrivingTruck oTruck = AddTruck("Car", {0.0f, 0.0f, START_HEIGHT});
    oTruck.pComputer->m_fThrottleRequest = 1.0f;
    float fLowestUp = 1.0f;
    for (int i = 0; i < 25 * 60; ++i)
    {
        RunFrames(1);
        // Sampled after every frame, so a lean that the truck recovers from before the end still
        // fails the test.
        fLowestUp = std::min(fLowestUp, oTruck.GetUprightness());
    }
    // 3.6 turns m/s into km/h; the 5% band accepts 104.5 to 115.5 km/h.
    EXPECT_NEAR(oTruck.GetForwardSpeed() * 3.6f, 110.0f, 110.0f * 0.05f);
    EXPECT_GT(fLowestUp, std::cos(11.0f * 3.1415927f / 180.0f));
    EXPECT_LT(std::fabs(oTruck.GetPosition().x), 0.5f);
}
