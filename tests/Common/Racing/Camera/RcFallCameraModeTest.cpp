// The fall camera: entered at the rest pose behind the truck, it stays where it was put and keeps looking
// at the truck while the truck is taken away to its respawn point.

#include "Common/Racing/Camera/RcFallCameraMode.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/Racing/CameraRig.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Math::Vector3;
using Math::Test::IsNear;

namespace
{

using RcFallCameraModeTest = CameraTesting::CameraRig;

TEST_F(RcFallCameraModeTest, TheEyeStaysAndKeepsLookingAtTheTruck)
{
    RcVehicle& oTruck = MakeTruck("Truck", Vector3(5.0f, 5.0f, 0.0f));
    RcCameraModeMgr& oManager = MakeManager();
    StartLevel();
    oManager.SetTarget(&oTruck, 0);
    RunFrame();
    oTruck.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING] = true;
    RunFrame();
    auto& oFall = *static_cast<RcFallCameraMode*>(oManager.GetMode(E_CAMERA_MODE_FALL, 0));
    ASSERT_EQ(QelGameEngine::GetCamera(0)->GetCurrentMode(), &oFall);
    EXPECT_TRUE(oFall.IsLookingAtTarget());
    const Vector3 vEye = oFall.GetEye();
    EXPECT_GT(vEye.y, 5.0f) << "behind the truck";

    oTruck.GetOwner().SetPos(Vector3(-40.0f, 10.0f, 2.0f));
    RunFrames(30);
    EXPECT_EQ(oFall.GetEye(), vEye);
    EXPECT_EQ(oFall.GetLookAt(), Vector3(-40.0f, 10.0f, 2.0f));
    const Graphics::Camera& oShown = *QelGameEngine::GetCamera(0)->GetGfxEngineCamera();
    EXPECT_TRUE(IsNear(oShown.GetMatrix().GetTranslation(), vEye));
    EXPECT_TRUE(
        IsNear(-oShown.GetMatrix().GetAxisZ(), (Vector3(-40.0f, 10.0f, 2.0f) - vEye).GetNormalized()));
    EXPECT_FLOAT_EQ(oShown.GetFov(), 1.04719758f) << "the engine's field of view of a mode";
}

} // namespace
