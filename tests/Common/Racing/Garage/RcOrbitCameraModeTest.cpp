/*
 * Drives the orbit camera mode through a small physics world: two ball bodies, one at the look-at
 * point and one at the eye, are held apart by a distance joint, and the mode's matrix follows
 * them. Input axes change the wanted distance or push the pair sideways, and the world has to be
 * stepped before the bodies react. The rig needs its physical material file when CreateBodies
 * runs; without bodies an update succeeds and leaves the matrix alone. Input and frame time come
 * through singletons, so the fixture releases the axes after each test.
 */
#include "Common/Racing/Garage/RcOrbitCameraMode.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/DistanceJoint.h"
#include "Corvane/Physics/PhysicalMaterial.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/PhysicsManagerDesc.h"
#include "Corvane/Physics/ShapeDesc.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr float FRAME = 1.0f / 60.0f;
constexpr int DISTANCE_AXIS = 0x22; // the event the distance axis reads
constexpr int SIDE_AXIS = 0x21;

// The orbit mode on a physics world of its own, stepped at the game's rate; camera 0 stands in for the
// engine's.
class RcOrbitCameraModeTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // CreateBodies looks for this file, so it has to exist before a test calls it. Tests that
        // need another surface or a missing file change it first.
        m_oData.WriteFile("PhysicalMaterial/CamOrbit.cmc", "Friction = 0\nRestitution = 0\n");
        Physics::PhysicsManagerDesc oDesc;
        m_pPhysics = std::make_unique<Physics::PhysicsManager>();
        ASSERT_EQ(m_pPhysics->Create(oDesc), 0);
    }
    void TearDown() override
    {
        // The bodies and the joint live in the physics world, so the mode lets go of them before
        // the world is destroyed.
        m_oMode.DestroyBodies();
        m_pPhysics.reset();
        // The input manager outlives the test, and an axis left held would steer the camera of the
        // next one.
        Input::InputManager::GetInstance().ReleaseEvent(DISTANCE_AXIS, 0);
        Input::InputManager::GetInstance().ReleaseEvent(SIDE_AXIS, 0);
        EngineFixture::TearDown();
    }
    void Run(int iFrames)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            // Update takes no time argument, so the frame time has to be set in the game context
            // beforehand. The physics step comes last and moves the bodies by what the update
            // asked for; the matrix therefore reflects the positions before that step.
            QelGameContext::GetInstance().BeginFrame(FRAME, false);
            ASSERT_EQ(m_oMode.Update(m_oCamera), 0);
            m_pPhysics->Step(FRAME);
        }
    }
    // Measures where the bodies really are, as opposed to GetDistance, which is the length the
    // mode wants. Both bodies must exist.
    float BodyDistance() const
    {
        return (m_oMode.GetCameraBody()->GetGlobalPosition() - m_oMode.GetTargetBody()->GetGlobalPosition())
            .Length();
    }

    std::unique_ptr<Physics::PhysicsManager> m_pPhysics;
    QelCamera m_oCamera;
    RcOrbitCameraMode m_oMode;
};

TEST_F(RcOrbitCameraModeTest, TheBodiesStartAtTheLookAtHeightAndTheStartPositionHeldAtTheirDistance)
{
    // The eye starts 4 m from the look-at point at the same height of 0.8, which gives the
    // distance of 4 expected below.
    m_oMode.SetStartPosition(Vector3(0.0f, 4.0f, 0.8f));
    m_oMode.CreateBodies();
    ASSERT_NE(m_oMode.GetJoint(), nullptr);
    EXPECT_EQ(m_oMode.GetTargetBody()->GetGlobalPosition(), Vector3(0.0f, 0.0f, 0.8f));
    EXPECT_FLOAT_EQ(m_oMode.GetDistance(), 4.0f);
    EXPECT_FLOAT_EQ(m_oMode.GetNearPlane(), 0.01f);
    for (const Physics::Actor* pBody : {m_oMode.GetTargetBody(), m_oMode.GetCameraBody()})
    {
        ASSERT_NE(pBody->GetMaterial(), nullptr);
        // The material is registered under the upper-case form of its path, whatever the case of
        // the file written in SetUp.
        EXPECT_EQ(pBody->GetMaterial()->GetName(), Core::StringId("DATA:/PHYSICALMATERIAL/CAMORBIT.CMC"));
    }
    // One second of simulation. The joint holds the distance through the solver, so the bodies are
    // compared with a tolerance.
    Run(60);
    EXPECT_NEAR(BodyDistance(), 4.0f, 0.1f);
    // The camera looks from the eye at the look-at point (its -Z axis).
    const Vector3 vView = -m_oMode.GetMatrix().GetAxisZ();
    const Vector3 vToTarget =
        (m_oMode.GetTargetBody()->GetGlobalPosition() - m_oMode.GetCameraBody()->GetGlobalPosition())
            .GetNormalized();
    EXPECT_NEAR(vView.Dot(vToTarget), 1.0f, 1e-4f);
}

TEST_F(RcOrbitCameraModeTest, TheDistanceAxisHeldAtFullDeflectionStopsAtEitherBound)
{
    m_oMode.SetMaxDistance(4.5f);
    m_oMode.CreateBodies();
    ASSERT_NE(m_oMode.GetJoint(), nullptr);
    // Positive deflection brings the eye closer and negative moves it away. The second case starts
    // from the near bound the first one left and so crosses the whole range.
    const struct
    {
        float fAxis;
        float fBound;
    } aCases[] = {{1.0f, RcOrbitCameraMode::s_fMinDistance}, {-1.0f, 4.5f}};
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.fAxis);
        ASSERT_TRUE(Input::InputManager::GetInstance().PressEvent(DISTANCE_AXIS, 0, oCase.fAxis));
        Run(600);
        // The wanted distance is clamped and must match the bound exactly, while the bodies follow
        // through the joint and may be a little off.
        EXPECT_FLOAT_EQ(m_oMode.GetDistance(), oCase.fBound);
        EXPECT_NEAR(BodyDistance(), oCase.fBound, 0.15f);
    }
}

TEST_F(RcOrbitCameraModeTest, TheSideAxisMovesTheEyeAndTheLookAtPointSidewaysTogetherAtTheirDistance)
{
    m_oMode.CreateBodies();
    const Vector3 vStart = m_oMode.GetCameraBody()->GetGlobalPosition();
    ASSERT_TRUE(Input::InputManager::GetInstance().PressEvent(SIDE_AXIS, 0, 1.0f));
    Run(120);
    // Two seconds at full deflection must carry the eye more than half a metre, while the default
    // distance of 3 m is kept.
    EXPECT_GT((m_oMode.GetCameraBody()->GetGlobalPosition() - vStart).Length(), 0.5f);
    EXPECT_NEAR(BodyDistance(), 3.0f, 0.15f);
}

// The bodies are balls of 5 cm radius made of the material file's surface.
TEST_F(RcOrbitCameraModeTest, TheBodiesAreSmallBallsOfTheMaterialFilesSurface)
{
    // Replaces the file from SetUp before the bodies are made. A friction of 0.125 differs from
    // the usual 0 and is exact in a float, so finding it on a body shows that the file was read.
    m_oData.WriteFile("PhysicalMaterial/CamOrbit.cmc", "Friction = 0.125\nRestitution = 0\n");
    m_oMode.CreateBodies();
    for (const Physics::Actor* pBody : {m_oMode.GetTargetBody(), m_oMode.GetCameraBody()})
    {
        ASSERT_NE(pBody, nullptr);
        ASSERT_EQ(pBody->GetShapes().size(), 1u);
        EXPECT_EQ(pBody->GetShapes()[0].m_eType, Physics::ShapeDesc::E_SHAPE_SPHERE);
        EXPECT_FLOAT_EQ(pBody->GetShapes()[0].m_fRadius, 0.05f);
        EXPECT_FLOAT_EQ(pBody->GetMass(), 1.0f);
        EXPECT_FLOAT_EQ(pBody->GetMaterial()->GetFriction(), 0.125f);
    }
}

// Without its material file the rig is not made: the file is named in a data check, and the camera keeps
// the matrix it had while the axes are held.
TEST_F(RcOrbitCameraModeTest, WithoutItsMaterialFileTheRigIsNotMadeAndTheMatrixStays)
{
    std::filesystem::remove(m_oData.GetPath() / "PhysicalMaterial" / "CamOrbit.cmc");
    // Reports of earlier work would otherwise be counted in the check for exactly one below.
    Core::DataCheck::ClearReports();
    m_oMode.CreateBodies();
    EXPECT_EQ(m_oMode.GetTargetBody(), nullptr);
    EXPECT_EQ(m_oMode.GetCameraBody(), nullptr);
    EXPECT_EQ(m_oMode.GetJoint(), nullptr);
    // No half-built rig may stay behind: the world holds no actor at all.
    EXPECT_EQ(m_pPhysics->GetActorCount(), 0u);
    const std::vector<Core::DataCheckReport> vReports = Core::DataCheck::GetReports();
    ASSERT_EQ(vReports.size(), 1u);
    EXPECT_EQ(vReports[0].m_sContext, "physical material DATA:/PHYSICALMATERIAL/CAMORBIT.CMC");

    const Math::Matrix34 oBefore = m_oMode.GetMatrix();
    ASSERT_TRUE(Input::InputManager::GetInstance().PressEvent(SIDE_AXIS, 0, 1.0f));
    // Run also asserts that each update returns 0, so a missing rig is not an error for the frame.
    Run(30);
    EXPECT_EQ(m_oMode.GetMatrix().GetTranslation(), oBefore.GetTranslation());
    EXPECT_EQ(m_oMode.GetMatrix().GetAxisZ(), oBefore.GetAxisZ());
}

TEST_F(RcOrbitCameraModeTest, WithoutItsBodiesTheModeLeavesTheMatrixAsItIs)
{
    ASSERT_TRUE(Input::InputManager::GetInstance().PressEvent(DISTANCE_AXIS, 0, 1.0f));
    const Math::Matrix34 oBefore = m_oMode.GetMatrix();
    QelGameContext::GetInstance().BeginFrame(FRAME, false);
    EXPECT_EQ(m_oMode.Update(m_oCamera), 0);
    // CreateBodies was not called, so the held axis does not even change the wanted distance from
    // its default of 3.
    EXPECT_FLOAT_EQ(m_oMode.GetDistance(), 3.0f);
    EXPECT_EQ(m_oMode.GetMatrix().GetTranslation(), oBefore.GetTranslation());
}

} // namespace
