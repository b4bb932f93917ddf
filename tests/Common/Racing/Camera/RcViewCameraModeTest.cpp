// The views rigidly attached to the truck: the spherical points around the anchor and the views the
// manager builds from its view cameras, which look at their anchor.

#include "Common/Racing/Camera/RcViewCameraMode.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Camera/RcViewCamera.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Matrix34.h"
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

TEST(SphericalPointTest, YawTurnsAroundTheUpAxisAndPitchFromIt)
{
    const struct
    {
        SphericalPoint oPoint;
        Vector3 vExpected;
    } aCases[] = {
        {{2.0f, 0.0f, Math::PI / 2.0f}, Vector3(0.0f, -2.0f, 0.0f)},    // ahead of the truck
        {{2.0f, Math::PI, Math::PI / 2.0f}, Vector3(0.0f, 2.0f, 0.0f)}, // behind it
        {{3.0f, Math::PI / 2.0f, Math::PI / 2.0f}, Vector3(3.0f, 0.0f, 0.0f)},
        {{4.0f, 1.0f, 0.0f}, Vector3(0.0f, 0.0f, 4.0f)}, // straight above
        {{0.0f, 1.0f, 1.0f}, Vector3()},
    };
    for (const auto& oCase : aCases)
    {
        EXPECT_TRUE(IsNear(oCase.oPoint.ToVector(), oCase.vExpected));
    }
}

using RcViewCameraModeTest = CameraTesting::CameraRig;

// The manager's views look at their anchor (the truck's position plus the turned offset); "Rear" at yaw pi
// and pitch pi/2 sits behind the truck, level with the anchor.
TEST_F(RcViewCameraModeTest, AViewLooksAtItsAnchorFromItsSphericalPoint)
{
    const Quaternion qTurned(Math::V_VECTOR3_Z, Math::PI / 2.0f);
    RcVehicle& oTruck = MakeTruck("Truck", Vector3(10.0f, 0.0f, 0.0f), qTurned);
    RcCameraModeMgr& oManager = MakeManager();
    AddViewCameras(oManager);
    SetProperty(*oManager.GetOwner().GetChildren()[1]->GetComponent<RcViewCamera>(), "Offset",
                Vector3(0.0f, 0.0f, 1.0f));
    StartLevel();
    oManager.SetTarget(&oTruck, 0);
    QelCamera& oCamera = *QelGameEngine::GetCamera(0);
    auto& oRear = *static_cast<RcViewCameraMode*>(oManager.GetMode(E_CAMERA_MODE_REAR, 0));
    oRear.BeforePhysicsStep(QelGameContext::GetInstance(), 1.0f / 60.0f);
    oRear.Update(oCamera);
    const Vector3 vAnchor(10.0f, 0.0f, 1.0f);
    EXPECT_TRUE(IsNear(oRear.GetLookAt(), vAnchor));
    // Behind a truck that faces +X (its -Y turned a quarter): 6 m along -X.
    EXPECT_TRUE(IsNear(oRear.GetEye(), Vector3(4.0f, 0.0f, 1.0f), 1e-4f));
    EXPECT_TRUE(IsNear(oRear.GetUp(), Math::V_VECTOR3_Z));
    EXPECT_TRUE(IsNear(oRear.GetMatrix().GetTranslation(), oRear.GetEye(), 1e-4f));
    EXPECT_TRUE(IsNear(-oRear.GetMatrix().GetAxisZ(), Vector3(1.0f, 0.0f, 0.0f), 1e-4f));

    RcCameraMode& oRight = *oManager.GetMode(E_CAMERA_MODE_RIGHT, 0);
    oRight.Update(oCamera);
    EXPECT_TRUE(IsNear(oRight.GetEye(), Vector3(10.0f, 6.0f, 0.0f), 1e-4f))
        << "the truck's +X side, turned to +Y";
}

// The custom camera setting shows a view on the engine camera.
TEST_F(RcViewCameraModeTest, AForcedViewIsWhatTheCameraShows)
{
    RcVehicle& oTruck = MakeTruck("Truck");
    RcCameraModeMgr& oManager = MakeManager();
    AddViewCameras(oManager);
    SetProperty(oManager, "CustomCam", 1);
    SetProperty<int>(oManager, "CustomCamIndex", E_CAMERA_MODE_UP);
    StartLevel();
    oManager.SetTarget(&oTruck, 0);
    RunFrames(2);
    ASSERT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_UP);
    EXPECT_TRUE(IsNear(QelGameEngine::GetCamera(0)->GetGfxEngineCamera()->GetMatrix().GetTranslation(),
                       Vector3(0.0f, 0.0f, 6.0f), 1e-4f))
        << "straight above the truck";
}

TEST_F(RcViewCameraModeTest, WithoutATargetTheViewStaysWhereItWas)
{
    RcViewCameraMode oMode("Rear", nullptr, 0);
    QelCamera oCamera;
    oMode.BeforePhysicsStep(QelGameContext::GetInstance(), 1.0f / 60.0f);
    oMode.Update(oCamera);
    EXPECT_EQ(oMode.GetEye(), Vector3());
    EXPECT_EQ(oMode.GetLook().m_fDistance, 8.0f) << "the mode's own look triple until the manager sets it";
    EXPECT_FLOAT_EQ(oMode.GetEyePlacement().m_fYaw, Math::PI);
}

} // namespace
