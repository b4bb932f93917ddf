// The intro camera: a virtual target that travels the intro path at 30 m/s on the ground under it, framed
// by the chase springs; the modes the manager builds along the path.

#include "Common/Racing/Camera/RcIntroCameraMode.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Path/RcFastPathComp.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/Racing/CameraRig.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Corvane;
using Math::Vector3;
using Math::Test::IsNear;

namespace
{

class RcIntroCameraModeTest : public CameraTesting::CameraRig
{
protected:
    // A straight path along +X, a point every 10 m.
    GameServices::Actor& MakeStraightPath(float fLength)
    {
        GameServices::Actor& oPath = MakeActor("AIPath1");
        Add<RcFastPathComp>(oPath);
        for (int i = 0; i * 10.0f <= fLength; ++i)
        {
            MakeActor(("pt_" + std::to_string(i)).c_str(), &oPath,
                      Vector3(10.0f * static_cast<float>(i), 0.0f, 0.0f));
        }
        return oPath;
    }

    // Player 0's intro mode along the path, entered.
    RcIntroCameraMode& StartIntro(GameServices::Actor* pPath)
    {
        RcVehicle& oTruck = MakeTruck("Truck");
        m_pManager = &MakeManager();
        StartLevel();
        m_pManager->SetTarget(&oTruck, 0);
        m_pManager->CreateIntroModes(pPath);
        m_pManager->PrepareRaceCameras();
        return *static_cast<RcIntroCameraMode*>(m_pManager->GetMode(E_CAMERA_MODE_INTRO, 0));
    }

    RcCameraModeMgr* m_pManager = nullptr;
};

TEST_F(RcIntroCameraModeTest, TheManagerBuildsAnIntroModePerCameraAlongThePath)
{
    GameServices::Actor& oPath = MakeStraightPath(100.0f);
    RcIntroCameraMode& oIntro = StartIntro(&oPath);
    for (std::uint8_t uPlayer = 0; uPlayer < 2; ++uPlayer)
    {
        const auto* pMode =
            static_cast<RcIntroCameraMode*>(m_pManager->GetMode(E_CAMERA_MODE_INTRO, uPlayer));
        ASSERT_NE(pMode, nullptr);
        EXPECT_EQ(QelGameEngine::GetCamera(uPlayer)->FindMode("Intro"), pMode);
        EXPECT_FLOAT_EQ(pMode->GetSpeed(), 30.0f);
        EXPECT_EQ(pMode->GetPath()->GetPointCount(), 11);
    }
    EXPECT_EQ(m_pManager->GetCurrentMode(0), E_CAMERA_MODE_INTRO);
    EXPECT_EQ(QelGameEngine::GetCamera(0)->GetCurrentMode(), &oIntro);

    m_pManager->CreateIntroModes(nullptr);
    EXPECT_FALSE(m_pManager->HasMode(E_CAMERA_MODE_INTRO, 0)) << "no path, no intro";
    EXPECT_EQ(QelGameEngine::GetCamera(0)->FindMode("Intro"), nullptr);
}

// After the start-up of the smoothing the virtual target runs along the path at its speed, facing along it,
// and the springs keep the eye behind it.
TEST_F(RcIntroCameraModeTest, TheVirtualTargetTravelsThePathAtThirtyMetresASecond)
{
    GameServices::Actor& oPath = MakeStraightPath(400.0f);
    RcIntroCameraMode& oIntro = StartIntro(&oPath);
    RunFrames(240);
    const Vector3 vBefore = oIntro.GetTargetPosition();
    RunFrames(60);
    const Vector3 vAfter = oIntro.GetTargetPosition();
    EXPECT_NEAR(vAfter.x - vBefore.x, 30.0f, 0.5f);
    EXPECT_NEAR(vAfter.y, 0.0f, 1e-3f);
    // The pose smoother closes 2 % of the way every step: the turn from the start is nearly done.
    EXPECT_TRUE(IsNear(oIntro.GetHeading(), Vector3(1.0f, 0.0f, 0.0f), 5e-3f));
    EXPECT_TRUE(IsNear(oIntro.GetUpVector(), Math::V_VECTOR3_Z, 1e-4f));
    EXPECT_LT(oIntro.GetEye().x, vAfter.x - 5.0f) << "behind the virtual target";
    EXPECT_GT(oIntro.GetEye().z, 1.0f) << "above it";
    const Math::Matrix34& oShown = QelGameEngine::GetCamera(0)->GetGfxEngineCamera()->GetMatrix();
    EXPECT_TRUE(IsNear(oShown.GetTranslation(), oIntro.GetEye(), 0.6f)) << "the matrix of the frame's eye";
}

// The ground under the target gives its up vector: a ray down from 3 m above the target finds a slope of
// the level that lies over the flat ground.
TEST_F(RcIntroCameraModeTest, TheVirtualTargetHugsTheGround)
{
    const Math::Quaternion qTilt(Math::V_VECTOR3_X, 0.2f);
    AddStaticBox(Vector3(200.0f, 0.0f, 0.5f), Vector3(1000.0f, 1000.0f, 1.0f), 0, qTilt);
    const Vector3 vSlope = qTilt.Rotate(Math::V_VECTOR3_Z);
    GameServices::Actor& oPath = MakeStraightPath(400.0f);
    RcIntroCameraMode& oIntro = StartIntro(&oPath);
    RunFrames(240);
    EXPECT_TRUE(IsNear(oIntro.GetUpVector(), vSlope, 5e-3f));
    EXPECT_TRUE(IsNear(oIntro.GetTargetRotation().Rotate(Math::V_VECTOR3_Z), vSlope, 5e-3f));
}

// A mode that was never given a path keeps its virtual target where it was.
TEST_F(RcIntroCameraModeTest, WithoutAPathTheVirtualTargetHoldsItsPose)
{
    RcIntroCameraMode oIntro("Intro", nullptr, 0, nullptr);
    QelCamera oCamera;
    oCamera.AddMode(&oIntro);
    oCamera.EnterMode(&oIntro);
    for (int i = 0; i < 30; ++i)
    {
        QelGameContext::GetInstance().BeginFrame(1.0f / 60.0f, false);
        oIntro.AfterPhysicsStep(QelGameContext::GetInstance(), 1.0f / 60.0f);
    }
    EXPECT_EQ(oIntro.GetTargetPosition(), Vector3());
    EXPECT_TRUE(Math::Test::IsSameRotation(oIntro.GetTargetRotation(), Math::Quaternion()));
    EXPECT_TRUE(IsNear(oIntro.GetHeading(), -Math::V_VECTOR3_Y));
}

} // namespace
