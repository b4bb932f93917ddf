#include "Corvane/Physics/PhysicsManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Corvane::Core::DataCheck;
using Corvane::Physics::PhysicsManager;
using Corvane::Physics::PhysicsManagerDesc;

namespace
{

constexpr float SPHERE_RADIUS = 0.5f;
constexpr float DROP_HEIGHT = 10.0f;

// A ground plane at z = 0 and a 1 kg sphere above it, removed from the world before the world goes.
class DropScene
{
public:
    explicit DropScene(const PhysicsManagerDesc& oDesc)
        : m_oPlane(btVector3(0.0f, 0.0f, 1.0f), 0.0f), m_oSphere(SPHERE_RADIUS),
          m_oGround(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &m_oPlane)),
          m_oBall(BallInfo(m_oSphere))
    {
        m_iCreateResult = m_oManager.Create(oDesc);
        if (m_iCreateResult == 0)
        {
            m_oManager.GetWorld()->addRigidBody(&m_oGround);
            m_oManager.GetWorld()->addRigidBody(&m_oBall);
        }
    }
    ~DropScene()
    {
        if (m_iCreateResult == 0)
        {
            m_oManager.GetWorld()->removeRigidBody(&m_oBall);
            m_oManager.GetWorld()->removeRigidBody(&m_oGround);
        }
    }

    // The sphere's height after each step.
    std::vector<float> Run(int iSteps)
    {
        std::vector<float> vHeights;
        for (int i = 0; i < iSteps; ++i)
        {
            m_oManager.Step(m_oManager.GetFixedStep());
            vHeights.push_back(m_oBall.getWorldTransform().getOrigin().z());
        }
        return vHeights;
    }

    PhysicsManager m_oManager;
    int m_iCreateResult = 0;
    btStaticPlaneShape m_oPlane;
    btSphereShape m_oSphere;
    btRigidBody m_oGround;
    btRigidBody m_oBall;

private:
    static btRigidBody::btRigidBodyConstructionInfo BallInfo(btSphereShape& oSphere)
    {
        btVector3 oInertia;
        oSphere.calculateLocalInertia(1.0f, oInertia);
        btRigidBody::btRigidBodyConstructionInfo oInfo(1.0f, nullptr, &oSphere, oInertia);
        oInfo.m_startWorldTransform.setOrigin(btVector3(0.0f, 0.0f, DROP_HEIGHT));
        return oInfo;
    }
};

class PhysicsManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DataCheck::SetLogToStderr(false);
        DataCheck::ClearReports();
    }
    void TearDown() override { DataCheck::SetLogToStderr(true); }
};

} // namespace

TEST_F(PhysicsManagerTest, FallsByHalfGTimesTSquaredUnderTheDescribedGravity)
{
    struct Case
    {
        float fGravity;
        float fTolerance; // the integrator runs slightly ahead of the exact curve
    };
    const Case aCases[] = {{9.81f, 0.1f}, {0.0f, 1e-6f}, {3.0f, 0.04f}};
    for (const Case& oCase : aCases)
    {
        PhysicsManagerDesc oDesc;
        oDesc.m_oParameters[PhysicsManagerDesc::PHYSICS_PARAM_GRAVITY] = oCase.fGravity;
        DropScene oScene(oDesc);
        ASSERT_EQ(oScene.m_iCreateResult, 0);
        const std::vector<float> vHeights = oScene.Run(60);
        EXPECT_NEAR(DROP_HEIGHT - vHeights.back(), 0.5f * oCase.fGravity, oCase.fTolerance) << oCase.fGravity;
        EXPECT_EQ(oScene.m_oManager.GetStepCount(), 60);
        EXPECT_NEAR(oScene.m_oBall.getLinearVelocity().z(), -oCase.fGravity, 1e-3f);
    }
}

TEST_F(PhysicsManagerTest, DroppedSphereComesToRestOnThePlane)
{
    DropScene oScene{PhysicsManagerDesc()};
    const std::vector<float> vHeights = oScene.Run(300);
    EXPECT_NEAR(vHeights.back(), SPHERE_RADIUS, 0.05f);
    EXPECT_LT(oScene.m_oBall.getLinearVelocity().length(), 0.05f);
}

TEST_F(PhysicsManagerTest, SameDescriptionGivesTheSameTrajectory)
{
    DropScene oFirst{PhysicsManagerDesc()};
    DropScene oSecond{PhysicsManagerDesc()};
    EXPECT_EQ(oFirst.Run(300), oSecond.Run(300));
}

TEST_F(PhysicsManagerTest, RefusesAnUnusableDescriptionAndStaysEmpty)
{
    struct Case
    {
        const char* szTitle;
        float fFixedStep;
        bool bEraseGravity;
        float fGravity;
    };
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const Case aCases[] = {
        {"zero step", 0.0f, false, 9.81f},
        {"negative step", -1.0f / 60.0f, false, 9.81f},
        {"step not a number", fNaN, false, 9.81f},
        {"no gravity", 1.0f / 60.0f, true, 9.81f},
        {"infinite gravity", 1.0f / 60.0f, false, std::numeric_limits<float>::infinity()},
    };
    for (const Case& oCase : aCases)
    {
        DataCheck::ClearReports();
        PhysicsManagerDesc oDesc;
        oDesc.m_fFixedStep = oCase.fFixedStep;
        oDesc.m_oParameters[PhysicsManagerDesc::PHYSICS_PARAM_GRAVITY] = oCase.fGravity;
        if (oCase.bEraseGravity)
        {
            oDesc.m_oParameters.erase(PhysicsManagerDesc::PHYSICS_PARAM_GRAVITY);
        }
        PhysicsManager oManager;
        EXPECT_EQ(oManager.Create(oDesc), CV_E_FAILED) << oCase.szTitle;
        EXPECT_EQ(oManager.GetWorld(), nullptr) << oCase.szTitle;
        EXPECT_EQ(DataCheck::GetReports().size(), 1u) << oCase.szTitle;
        EXPECT_FLOAT_EQ(oManager.GetFixedStep(), 1.0f / 60.0f) << oCase.szTitle;
    }
}

TEST_F(PhysicsManagerTest, SecondCreateIsRefusedAndKeepsTheWorld)
{
    PhysicsManager oManager;
    ASSERT_EQ(oManager.Create(PhysicsManagerDesc()), 0);
    btDiscreteDynamicsWorld* pWorld = oManager.GetWorld();
    PhysicsManagerDesc oOther;
    oOther.m_fFixedStep = 0.01f;
    EXPECT_EQ(oManager.Create(oOther), CV_E_FAILED);
    EXPECT_EQ(oManager.GetWorld(), pWorld);
    EXPECT_FLOAT_EQ(oManager.GetFixedStep(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(pWorld->getGravity().z(), -9.81f);
}

TEST_F(PhysicsManagerTest, StepWithoutAWorldDoesNothing)
{
    PhysicsManager oManager;
    oManager.Step(1.0f / 60.0f);
    EXPECT_EQ(oManager.GetStepCount(), 0);
    EXPECT_EQ(DataCheck::GetReports().size(), 1u);
}
