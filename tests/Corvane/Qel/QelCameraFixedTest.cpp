#include "Corvane/Qel/QelCameraFixed.h"

#include "Corvane/GameServices/Actor.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;

// One fixed camera is active at a time: an activation takes the place of the camera active before, a
// release of another camera changes nothing, and an active camera that goes is released.
TEST(QelCameraFixedTest, OneFixedCameraIsActiveAtATime)
{
    GameServices::Actor oTitles("Camera_Titles", 1, nullptr);
    GameServices::Actor oGarage("Cam_TwoPlayer", 2, nullptr);
    QelCameraFixed oFirst(oTitles);
    auto pSecond = std::make_unique<QelCameraFixed>(oGarage);
    EXPECT_EQ(QelCameraFixed::GetActive(), nullptr);
    oFirst.Activate(false);
    EXPECT_TRUE(oFirst.IsActive());
    pSecond->Activate(false);
    EXPECT_FALSE(oFirst.IsActive());
    oFirst.Release(false);
    EXPECT_EQ(QelCameraFixed::GetActive(), pSecond.get());
    pSecond.reset();
    EXPECT_EQ(QelCameraFixed::GetActive(), nullptr);
    oFirst.Activate(false);
    oFirst.Release(false);
    EXPECT_EQ(QelCameraFixed::GetActive(), nullptr);
}
