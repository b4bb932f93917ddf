// A player's scenaric mode: the eye at the trackside camera, looking at the truck, along the camera actor's
// own axis, or, for an actor that is not rotated, along the camera's "Pitch", "Yaw" and "Roll".

#include "Common/Racing/Camera/RcScenaricCameraMode.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Camera/RcScenaricCamera.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/Racing/CameraRig.h"

#include <gtest/gtest.h>

using namespace Corvane;
using CameraTesting::SetProperty;
using Math::Quaternion;
using Math::Vector3;
using Math::Test::IsNear;

namespace
{

using RcScenaricCameraModeTest = CameraTesting::CameraRig;

TEST_F(RcScenaricCameraModeTest, TheModeLooksAtTheTruckOrAlongTheCamerasAxis)
{
    // Each case also has a yaw of 90 degrees, so the table shows which source wins: following
    // ignores both the actor's rotation and the yaw, and a rotated actor ignores the yaw. Without
    // following, the look-at point lies one unit from the eye: yaw 90 turns -Y into +X, giving (0,
    // 10, 5) + (1, 0, 0) = (1, 10, 5).
    const struct
    {
        const char* szCase;
        int iFollow;
        Quaternion qActor;
        Vector3 vLookAt;
    } aCases[] = {
        {"aimed at the truck", 1, Quaternion(Math::V_VECTOR3_X, 0.5f), Vector3(20.0f, 0.0f, 0.0f)},
        {"not rotated: its yaw of 90 degrees", 0, Quaternion(), Vector3(1.0f, 10.0f, 5.0f)},
        {"rotated: the actor's -Z", 0, Quaternion(Math::V_VECTOR3_X, Math::HALF_PI),
         Vector3(0.0f, 11.0f, 5.0f)},
    };
    for (const auto& oCase : aCases)
    {
        // Every case needs its own level and manager. The first pass drops the rig that gtest set
        // up, and gtest tears down the last one, so the calls stay paired.
        TearDown();
        SetUp();
        RcVehicle& oTruck = MakeTruck("Truck", Vector3(20.0f, 0.0f, 0.0f));
        RcCameraModeMgr& oManager = MakeManager();
        RcScenaricCamera& oCamera =
            AddScenaricCamera(oManager.GetOwner(), "Trackside", Vector3(0.0f, 10.0f, 5.0f), 1.0f);
        oCamera.GetOwner().SetQuaternion(oCase.qActor);
        SetProperty(oCamera, "Yaw", 90.0f);
        StartLevel();
        oManager.SetTarget(&oTruck, 0);
        auto& oScenaric = *static_cast<RcScenaricCameraMode*>(oManager.GetMode(E_CAMERA_MODE_SCENARIC, 0));
        oScenaric.SetCamera(&oCamera);
        oCamera.SetFollowTarget(oCase.iFollow);
        // The mode is driven by hand instead of through RunFrame, so the step and the update must
        // both be called before the pose and the matrix are read.
        oScenaric.BeforePhysicsStep(QelGameContext::GetInstance(), 1.0f / 60.0f);
        oScenaric.Update(*QelGameEngine::GetCamera(0));
        EXPECT_EQ(oScenaric.GetEye(), Vector3(0.0f, 10.0f, 5.0f)) << oCase.szCase;
        EXPECT_TRUE(IsNear(oScenaric.GetLookAt(), oCase.vLookAt, 1e-5f)) << oCase.szCase;
        EXPECT_EQ(oScenaric.GetUp(), Math::V_VECTOR3_Z) << oCase.szCase;
        // The matrix looks along its -Z axis, so the negated Z axis has to match the direction
        // from eye to look-at point.
        EXPECT_TRUE(IsNear(-oScenaric.GetMatrix().GetAxisZ(),
                           (oCase.vLookAt - oScenaric.GetEye()).GetNormalized(), 1e-5f))
            << oCase.szCase;
    }
}

TEST_F(RcScenaricCameraModeTest, WithoutACameraOrATargetTheModeStays)
{
    // This mode is built outside the manager and never gets a camera, so Update has no pose to
    // take and must leave both points at zero.
    RcScenaricCameraMode oMode("Scenaric", nullptr, 0);
    QelCamera oCamera;
    oMode.Update(oCamera);
    EXPECT_EQ(oMode.GetCamera(), nullptr);
    EXPECT_EQ(oMode.GetEye(), Vector3());
    EXPECT_EQ(oMode.GetLookAt(), Vector3());
}

} // namespace
