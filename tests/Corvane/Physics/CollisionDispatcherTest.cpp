#include "Corvane/Physics/CollisionDispatcher.h"

#include "Corvane/Physics/GriddedMeshShape.h"

#include <btBulletDynamicsCommon.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using Corvane::Physics::CollisionDispatcher;
using Corvane::Physics::GriddedMeshShape;

namespace
{

// A hilly ground of 2 m quads with a ridge and a mast, placed turned and moved, and bodies of several shapes
// thrown over it: they fly clear of it, land, bounce, slide, rest and fall off its edge. One world runs
// Bullet's own dispatcher, the other ours.
class World
{
public:
    explicit World(bool bOurs)
    {
        MakeGround();
        m_pDispatcher = bOurs ? std::make_unique<CollisionDispatcher>(&m_oConfiguration)
                              : std::make_unique<btCollisionDispatcher>(&m_oConfiguration);
        m_pWorld = std::make_unique<btDiscreteDynamicsWorld>(m_pDispatcher.get(), &m_oBroadphase, &m_oSolver,
                                                             &m_oConfiguration);
        m_pWorld->setGravity(btVector3(0.0f, 0.0f, -9.81f));
        const btTransform oPlace(btQuaternion(btVector3(0.0f, 0.0f, 1.0f), 0.3f),
                                 btVector3(5.0f, -3.0f, 1.0f));
        AddBody(m_pGround.get(), 0.0f, oPlace, btVector3(0.0f, 0.0f, 0.0f));
        MakeBodies();
    }

    ~World()
    {
        for (const std::unique_ptr<btRigidBody>& pBody : m_vBodies)
        {
            m_pWorld->removeRigidBody(pBody.get());
        }
    }

    void Step() { m_pWorld->stepSimulation(1.0f / 60.0f, 0); }

    // Every body thrown up at once, out of its contacts within a step.
    void ThrowUp()
    {
        for (const std::unique_ptr<btRigidBody>& pBody : m_vBodies)
        {
            pBody->setLinearVelocity(pBody->getLinearVelocity() + btVector3(0.0f, 0.0f, 120.0f));
        }
    }

    // Each body's place and velocities, then each contact manifold's bodies and points, bit for bit.
    std::vector<float> GetState() const
    {
        std::vector<float> vState;
        for (const std::unique_ptr<btRigidBody>& pBody : m_vBodies)
        {
            const btTransform& oPlace = pBody->getWorldTransform();
            for (int i = 0; i < 3; ++i)
            {
                vState.insert(vState.end(), {oPlace.getBasis()[i].x(), oPlace.getBasis()[i].y(),
                                             oPlace.getBasis()[i].z(), oPlace.getOrigin()[i],
                                             pBody->getLinearVelocity()[i], pBody->getAngularVelocity()[i]});
            }
        }
        for (int i = 0; i < m_pDispatcher->getNumManifolds(); ++i)
        {
            const btPersistentManifold& oManifold = *m_pDispatcher->getManifoldByIndexInternal(i);
            vState.push_back(static_cast<float>(IndexOf(oManifold.getBody0())));
            vState.push_back(static_cast<float>(IndexOf(oManifold.getBody1())));
            for (int j = 0; j < oManifold.getNumContacts(); ++j)
            {
                const btManifoldPoint& oPoint = oManifold.getContactPoint(j);
                vState.insert(vState.end(), {oPoint.m_positionWorldOnB.x(), oPoint.m_positionWorldOnB.y(),
                                             oPoint.m_positionWorldOnB.z(), oPoint.m_appliedImpulse});
            }
        }
        return vState;
    }

    // How many bodies touch the ground now.
    int CountTouching() const
    {
        int iCount = 0;
        for (int i = 0; i < m_pDispatcher->getNumManifolds(); ++i)
        {
            iCount += m_pDispatcher->getManifoldByIndexInternal(i)->getNumContacts() > 0 ? 1 : 0;
        }
        return iCount;
    }

private:
    void MakeGround()
    {
        constexpr int iSide = 21;
        for (int iRow = 0; iRow < iSide; ++iRow)
        {
            for (int iColumn = 0; iColumn < iSide; ++iColumn)
            {
                const float fRidge = iColumn == 12 ? 1.5f : 0.0f;
                const float fHeight = 0.4f * std::sin(0.5f * iColumn) * std::cos(0.3f * iRow) + fRidge;
                m_vVertices.insert(m_vVertices.end(),
                                   {-20.0f + 2.0f * iColumn, -20.0f + 2.0f * iRow, fHeight});
            }
        }
        for (int iRow = 0; iRow + 1 < iSide; ++iRow)
        {
            for (int iColumn = 0; iColumn + 1 < iSide; ++iColumn)
            {
                const int i = iRow * iSide + iColumn;
                m_vIndices.insert(m_vIndices.end(), {i, i + 1, i + iSide + 1, i, i + iSide + 1, i + iSide});
            }
        }
        // A mast in a corner, 30 m tall, so that a body thrown up stays inside the mesh's box.
        const int iMast = static_cast<int>(m_vVertices.size() / 3);
        m_vVertices.insert(m_vVertices.end(), {19.0f, 19.0f, 0.0f, 19.5f, 19.0f, 0.0f, 19.2f, 19.2f, 30.0f});
        m_vIndices.insert(m_vIndices.end(), {iMast, iMast + 1, iMast + 2});
        m_pArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(m_vIndices.size() / 3), m_vIndices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(m_vVertices.size() / 3), m_vVertices.data(),
            static_cast<int>(3 * sizeof(float)));
        m_pGround = std::make_unique<GriddedMeshShape>(m_pArray.get());
    }

    // A one-box body (a truck's), a tall body of two boxes, one holding a compound of a box, a lone box;
    // thrown from heights and at speeds that take some of them over the ridge and off the ground's edge.
    void MakeBodies()
    {
        m_oBox.setMargin(0.04f);
        m_oSingle.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 0.0f, 0.3f)),
                                &m_oBox);
        m_oDouble.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 0.0f, -1.5f)),
                                &m_oBox);
        m_oDouble.addChildShape(
            btTransform(btQuaternion(btVector3(1.0f, 0.0f, 0.0f), 0.5f), btVector3(0.0f, 0.0f, 1.5f)),
            &m_oBox);
        m_oInner.addChildShape(btTransform::getIdentity(), &m_oBox);
        m_oNested.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.5f, 0.0f, 0.0f)),
                                &m_oInner);
        struct Throw
        {
            btCollisionShape* m_pShape;
            btVector3 m_vFrom;
            btVector3 m_vVelocity;
        };
        const Throw aThrows[] = {{&m_oSingle, {0.0f, 0.0f, 7.0f}, {6.0f, 0.0f, 0.0f}},
                                 {&m_oSingle, {-8.0f, 6.0f, 5.0f}, {0.0f, 0.0f, 3.0f}},
                                 {&m_oSingle, {8.0f, -4.0f, 4.5f}, {14.0f, 2.0f, 1.0f}},
                                 {&m_oDouble, {-4.0f, -8.0f, 6.0f}, {2.0f, 5.0f, 0.0f}},
                                 {&m_oNested, {4.0f, 8.0f, 5.0f}, {-3.0f, 0.0f, 0.0f}},
                                 {&m_oBox, {-12.0f, 0.0f, 5.5f}, {0.0f, -4.0f, 0.0f}}};
        for (const Throw& oThrow : aThrows)
        {
            AddBody(oThrow.m_pShape, 800.0f,
                    btTransform(btQuaternion(btVector3(0.3f, 0.2f, 1.0f), 0.4f), oThrow.m_vFrom),
                    oThrow.m_vVelocity);
        }
    }

    void AddBody(btCollisionShape* pShape, float fMass, const btTransform& oPlace, const btVector3& vVelocity)
    {
        btVector3 vInertia(0.0f, 0.0f, 0.0f);
        if (fMass > 0.0f)
        {
            pShape->calculateLocalInertia(fMass, vInertia);
        }
        btRigidBody::btRigidBodyConstructionInfo oInfo(fMass, nullptr, pShape, vInertia);
        oInfo.m_startWorldTransform = oPlace;
        auto pBody = std::make_unique<btRigidBody>(oInfo);
        pBody->setLinearVelocity(vVelocity);
        pBody->setActivationState(DISABLE_DEACTIVATION);
        m_pWorld->addRigidBody(pBody.get());
        m_vBodies.push_back(std::move(pBody));
    }

    int IndexOf(const btCollisionObject* pObject) const
    {
        for (std::size_t i = 0; i < m_vBodies.size(); ++i)
        {
            if (m_vBodies[i].get() == pObject)
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    std::vector<float> m_vVertices;
    std::vector<int> m_vIndices;
    std::unique_ptr<btTriangleIndexVertexArray> m_pArray;
    std::unique_ptr<GriddedMeshShape> m_pGround;
    btBoxShape m_oBox{btVector3(0.8f, 1.6f, 0.5f)};
    btCompoundShape m_oSingle;
    btCompoundShape m_oDouble;
    btCompoundShape m_oInner;
    btCompoundShape m_oNested;
    btDefaultCollisionConfiguration m_oConfiguration;
    btDbvtBroadphase m_oBroadphase;
    btSequentialImpulseConstraintSolver m_oSolver;
    std::unique_ptr<btCollisionDispatcher> m_pDispatcher;
    std::unique_ptr<btDiscreteDynamicsWorld> m_pWorld;
    std::vector<std::unique_ptr<btRigidBody>> m_vBodies;
};

bool SameBits(const std::vector<float>& vA, const std::vector<float>& vB)
{
    return vA.size() == vB.size() && std::memcmp(vA.data(), vB.data(), vA.size() * sizeof(float)) == 0;
}

} // namespace

// The pairs our dispatcher leaves are those where Bullet's test changes nothing: every step, the bodies'
// places and velocities and the contacts kept are Bullet's own, bit for bit, through flights, landings,
// bounces, rests, falls off the edge, and a throw up out of the contacts kept.
TEST(CollisionDispatcherTest, TheWorldStepsAsWithBulletsOwnDispatcher)
{
    World oBullets(false);
    World oOurs(true);
    int iMostTouching = 0;
    int iFewestTouching = 1000;
    for (int iStep = 0; iStep < 600; ++iStep)
    {
        if (iStep == 300)
        {
            oBullets.ThrowUp();
            oOurs.ThrowUp();
        }
        oBullets.Step();
        oOurs.Step();
        ASSERT_TRUE(SameBits(oBullets.GetState(), oOurs.GetState())) << "step " << iStep;
        iMostTouching = std::max(iMostTouching, oOurs.CountTouching());
        iFewestTouching = std::min(iFewestTouching, oOurs.CountTouching());
    }
    EXPECT_EQ(iFewestTouching, 0);
    EXPECT_GE(iMostTouching, 4);
}
