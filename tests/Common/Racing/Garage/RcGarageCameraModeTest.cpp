// The garage's fixed-camera cuts on camera 0, with fixed cameras under a "Camera_Truck" actor of the camera
// tests' world.

#include "Common/Racing/Garage/RcGarageCameraMode.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelCameraFixed.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "tests/Support/Racing/CameraRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

using namespace Corvane;
using Math::Vector3;

namespace
{

// The drift speed the tests expect of a shot: one of 6 s covers 0.3 m, so its start lies 0.15 m
// from the fixed camera.
constexpr float DRIFT_SPEED = 0.05f; // m/s

// Holds the mode under test as a member, so one object goes through the stays and keeps its state
// between them. Tests build the fixed cameras first, then call StartLevel and EnterMode.
class RcGarageCameraModeTest : public CameraTesting::CameraRig
{
protected:
    void TearDown() override
    {
        // Camera 0 was handed the address of m_oMode, so the mode is taken off it before the rig
        // goes down and the member dies with the fixture.
        if (QelCamera* pCamera = QelGameEngine::GetCamera(0))
        {
            pCamera->RemoveMode(m_oMode.GetName());
        }
        CameraRig::TearDown();
    }
    GameServices::Actor& MakeCameraTruck() { return MakeActor("Camera_Truck"); }
    QelCameraFixed& AddFixedCamera(GameServices::Actor& oParent, const char* szName, const Vector3& vPosition,
                                   float fFov, GameServices::Actor* pTarget = nullptr,
                                   const Math::Quaternion& qRotation = {})
    {
        QelCameraFixed& oFixed = Add<QelCameraFixed>(MakeActor(szName, &oParent, vPosition, qRotation));
        CameraTesting::SetProperty<float>(oFixed, "Fov", fFov);
        // The target is stored as the actor's UID. Without one the property stays unset, which is
        // the case where the view keeps the camera's own rotation.
        if (pTarget)
        {
            CameraTesting::SetProperty<Core::EntityProperty>(oFixed, "Target",
                                                             Core::EntityProperty(pTarget->GetUID()));
        }
        return oFixed;
    }
    void EnterMode()
    {
        QelCamera* pCamera = QelGameEngine::GetCamera(0);
        pCamera->AddMode(&m_oMode);
        pCamera->EnterMode(&m_oMode);
    }
    // Frames until the current shot has fSeconds left (to the frame).
    void RunUntilRemaining(float fSeconds)
    {
        // Adding 0.5 before the cast rounds to the nearest whole frame, so the clock ends within
        // half a frame of fSeconds. A negative fSeconds runs past the end of the shot.
        RunFrames(static_cast<int>((m_oMode.GetShotRemaining() - fSeconds) / FRAME + 0.5f));
    }
    Vector3 Eye() const { return m_oMode.GetMatrix().GetTranslation(); }

    RcGarageCameraMode m_oMode;
};

TEST_F(RcGarageCameraModeTest, AShotDriftsThroughItsFixedCameraAtMidShotLookingAtTheTarget)
{
    GameServices::Actor& oTruck = MakeActor("Truck", nullptr, Vector3(0.0f, 0.0f, 0.8f));
    AddFixedCamera(MakeCameraTruck(), "Cam", Vector3(4.0f, 1.0f, 2.0f), 40.0f, &oTruck);
    StartLevel();
    EnterMode();
    const float fLength = m_oMode.GetShotRemaining();
    // Shot lengths are drawn from 5 s up to, but not including, 8 s.
    EXPECT_GE(fLength, 5.0f);
    EXPECT_LT(fLength, 8.0f);
    EXPECT_FLOAT_EQ(m_oMode.GetFov(), 40.0f * Math::DEG_TO_RAD);
    EXPECT_NEAR(m_oMode.GetDriftDir().Length(), 1.0f, 1e-5f);
    // The drift path is the shot's length times the drift speed long, centred on the fixed camera.
    EXPECT_NEAR((Vector3(4.0f, 1.0f, 2.0f) - m_oMode.GetShotStart()).Length(), 0.5f * fLength * DRIFT_SPEED,
                1e-5f);
    // Half the length left is the middle of the path, where the eye should pass through the fixed
    // camera. Stopping on a whole frame can miss that point slightly, hence the tolerance of one
    // frame's drift.
    RunUntilRemaining(0.5f * fLength);
    EXPECT_NEAR((Eye() - Vector3(4.0f, 1.0f, 2.0f)).Length(), 0.0f, DRIFT_SPEED * FRAME);
    const Vector3 vToTruck = (oTruck.GetWorldPos() - Eye()).GetNormalized();
    // The view runs along -Z, so a dot product of 1 with the direction to the truck means that the
    // camera looks straight at it.
    EXPECT_NEAR((-m_oMode.GetMatrix().GetAxisZ()).Dot(vToTruck), 1.0f, 1e-5f);
    // The property is in degrees, while the mode and the engine's camera hold radians: 40 degrees
    // is about 0.698.
    EXPECT_FLOAT_EQ(QelGameEngine::GetCamera(0)->GetGfxEngineCamera()->GetFov(), 40.0f * Math::DEG_TO_RAD);
}

TEST_F(RcGarageCameraModeTest, WithoutATargetTheViewKeepsTheFixedCamerasTurn)
{
    const Math::Quaternion qTurn(Vector3(0.0f, 0.0f, 1.0f), 0.7f);
    AddFixedCamera(MakeCameraTruck(), "Cam", Vector3(-3.0f, 2.0f, 3.0f), 55.0f, nullptr, qTurn);
    StartLevel();
    EnterMode();
    RunFrames(30);
    // Built without a translation because just the axes are compared. Z and X together fix the
    // whole rotation.
    const Math::Matrix34 oFixed(qTurn, Vector3());
    EXPECT_NEAR(m_oMode.GetMatrix().GetAxisZ().Dot(oFixed.GetAxisZ()), 1.0f, 1e-5f);
    EXPECT_NEAR(m_oMode.GetMatrix().GetAxisX().Dot(oFixed.GetAxisX()), 1.0f, 1e-5f);
    // Half a second along the drift.
    EXPECT_NEAR((Eye() - (m_oMode.GetShotStart() + m_oMode.GetDriftDir() * (0.5f * DRIFT_SPEED))).Length(),
                0.0f, 1e-5f);
}

TEST_F(RcGarageCameraModeTest, OneFixedCameraCutsBackToItselfWithANewLengthAndDrift)
{
    AddFixedCamera(MakeCameraTruck(), "Cam", Vector3(4.0f, 0.0f, 2.0f), 40.0f);
    StartLevel();
    EnterMode();
    std::set<float> oLengths;
    for (int iShot = 0; iShot < 4; ++iShot)
    {
        SCOPED_TRACE(iShot);
        const float fLength = m_oMode.GetShotRemaining();
        const Vector3 vDrift = m_oMode.GetDriftDir();
        EXPECT_GE(fLength, 5.0f);
        EXPECT_LT(fLength, 8.0f);
        oLengths.insert(fLength);
        // Half a frame below zero makes the rounding give the first frame count beyond the shot's
        // end. With 330.3 frames left it runs 331, so the cut has just happened and the new shot
        // has barely begun.
        RunUntilRemaining(-0.5f * FRAME);
        EXPECT_EQ(m_oMode.GetShot(), 0u);
        EXPECT_NE(m_oMode.GetDriftDir(), vDrift);
        // The new shot runs through the same camera at its middle.
        EXPECT_NEAR((Vector3(4.0f, 0.0f, 2.0f) - m_oMode.GetShotStart()).Length(),
                    0.5f * m_oMode.GetShotRemaining() * DRIFT_SPEED, 1e-4f);
    }
    // Four different lengths show that each cut drew a new one.
    EXPECT_EQ(oLengths.size(), 4u);
}

TEST_F(RcGarageCameraModeTest, EachStayCollectsTheFixedCamerasAgainAndShufflesThemAnew)
{
    GameServices::Actor& oParent = MakeCameraTruck();
    std::vector<std::uint32_t> vIds;
    for (const char* szName : {"Cam_A", "Cam_B", "Cam_C", "Cam_D"})
    {
        vIds.push_back(AddFixedCamera(oParent, szName, Vector3(5.0f, 0.0f, 2.0f), 45.0f).GetOwner().GetUID());
    }
    // A child without a fixed camera component, which must not turn up in the collected list.
    MakeActor("NotACamera", &oParent);
    StartLevel();
    // Sorted once here and again on a copy of each stay's list, so the comparison covers which
    // cameras were collected and leaves their order aside.
    std::sort(vIds.begin(), vIds.end());
    std::set<std::vector<std::uint32_t>> oOrders;
    for (int iStay = 0; iStay < 8; ++iStay)
    {
        EnterMode();
        std::vector<std::uint32_t> vCameras = m_oMode.GetCameras();
        oOrders.insert(vCameras);
        // The first shot shows the camera at index 1.
        EXPECT_EQ(m_oMode.GetShot(), 1u);
        std::sort(vCameras.begin(), vCameras.end());
        EXPECT_EQ(vCameras, vIds);
        // Leaving the mode empties the list and resets the index, so the next stay starts from
        // nothing.
        QelGameEngine::GetCamera(0)->ExitMode(&m_oMode);
        EXPECT_TRUE(m_oMode.GetCameras().empty());
        EXPECT_EQ(m_oMode.GetShot(), 0u);
    }
    // A shuffle may repeat an order, so the test asks for more than one among the eight stays and
    // not for eight different ones.
    EXPECT_GT(oOrders.size(), 1u);
}

TEST_F(RcGarageCameraModeTest, WithoutFixedCamerasTheMatrixStaysAsItWas)
{
    // First there is no "Camera_Truck" actor at all, then there is one whose child carries no
    // fixed camera.
    for (const bool bParent : {false, true})
    {
        SCOPED_TRACE(bParent);
        if (bParent)
        {
            MakeActor("Plain", &MakeCameraTruck());
        }
        StartLevel();
        EnterMode();
        // Ten seconds, longer than the longest shot, so a cut that ran on an empty list would show
        // up here.
        RunFrames(600);
        EXPECT_TRUE(m_oMode.GetCameras().empty());
        EXPECT_EQ(Eye(), Vector3());
    }
}

} // namespace
