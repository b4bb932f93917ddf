#include "Corvane/Physics/HalfSpaceShape.h"

#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Corvane;

namespace
{

// A plane of the level and two 1 m crates, weightless: one sent at it from 5 m away stops at its surface,
// one sent along it 2 m off its surface passes, whichever way the plane faces.
struct PlaneCase
{
    const char* szName;
    Math::Vector3 vNormal;
    float fDistance;        // m, along the normal
    Math::Vector3 vHeading; // unit, the crate's way
    float fContact;         // m, from the surface to the crate's centre when they touch
};
const PlaneCase s_aPlaneCases[] = {
    {"sea level", {0.0f, 0.0f, 1.0f}, 0.0f, {0.0f, 0.0f, -1.0f}, 0.5f},
    {"sea below", {0.0f, 0.0f, 1.0f}, -3.0f, {0.0f, 0.0f, -1.0f}, 0.5f},
    {"ceiling", {0.0f, 0.0f, -1.0f}, -10.0f, {0.0f, 0.0f, 1.0f}, 0.5f},
    {"wall", {1.0f, 0.0f, 0.0f}, 4.0f, {-1.0f, 0.0f, 0.0f}, 0.5f},
    {"slope", {0.0f, 0.70710678f, 0.70710678f}, 2.0f, {0.0f, -0.70710678f, -0.70710678f}, 0.70710678f},
};

} // namespace

TEST(HalfSpaceShapeTest, APlaneFacingAnyWayStopsABodyAtItsSurfaceAndOnlyThere)
{
    for (const PlaneCase& oCase : s_aPlaneCases)
    {
        SCOPED_TRACE(oCase.szName);
        Physics::PhysicsManager oManager;
        ASSERT_EQ(oManager.Create(Physics::PhysicsManagerDesc()), 0);
        Physics::ActorDesc oPlane;
        oPlane.m_vShapes.push_back(Physics::ShapeDesc());
        oPlane.m_vShapes.back().m_eType = Physics::ShapeDesc::E_SHAPE_PLANE;
        oPlane.m_vShapes.back().m_vNormal = oCase.vNormal;
        oPlane.m_vShapes.back().m_fPlaneDistance = oCase.fDistance;
        ASSERT_NE(Physics::PhysicsFactory::CreateActor(oPlane), nullptr);
        Physics::BodyDesc oBody{10.0f};
        oBody.m_iFlags = Physics::BodyDesc::E_BODY_FLAG_DISABLE_GRAVITY;
        Physics::ActorDesc oCrate;
        oCrate.m_vShapes.push_back(Physics::ShapeDesc());
        oCrate.m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
        oCrate.m_pBody = &oBody;
        const Math::Vector3 vStart = oCase.vNormal * (oCase.fDistance + 5.0f);
        oCrate.m_oGlobalPose.SetTranslation(vStart);
        Physics::Actor* pToward = Physics::PhysicsFactory::CreateActor(oCrate);
        pToward->SetLinearVelocity(oCase.vHeading * 5.0f);
        // Along the surface, 2 m off it, far from the other crate.
        const Math::Vector3 vAlong = oCase.vNormal.Cross(Math::V_VECTOR3_X).LengthSquared() > 0.5f
                                         ? oCase.vNormal.Cross(Math::V_VECTOR3_X).GetNormalized()
                                         : oCase.vNormal.Cross(Math::V_VECTOR3_Y).GetNormalized();
        oCrate.m_oGlobalPose.SetTranslation(oCase.vNormal * (oCase.fDistance + 2.0f) + vAlong * 20.0f);
        Physics::Actor* pAlong = Physics::PhysicsFactory::CreateActor(oCrate);
        pAlong->SetLinearVelocity(vAlong * 5.0f);
        float fNearest = 5.0f; // m, of the crate's centre from the surface
        for (int i = 0; i < 120; ++i)
        {
            oManager.Step(oManager.GetFixedStep());
            fNearest = std::min(fNearest, pToward->GetGlobalPosition().Dot(oCase.vNormal) - oCase.fDistance);
        }
        EXPECT_LT(fNearest, oCase.fContact + 0.02f) << "reached the surface";
        EXPECT_GT(fNearest, oCase.fContact - 0.15f) << "stopped there, a step's way in at most";
        EXPECT_NEAR(pAlong->GetGlobalPosition().Dot(oCase.vNormal) - oCase.fDistance, 2.0f, 1e-3f);
        EXPECT_GT(pAlong->GetGlobalPosition().Dot(vAlong), 29.0f);
    }
}
