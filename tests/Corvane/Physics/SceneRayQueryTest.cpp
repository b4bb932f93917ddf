// The scene rays: a miss without a scene, the registered scene answering, and a scene that goes unregistering
// itself.

#include "Corvane/Physics/SceneRayQuery.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace Corvane;
using Math::Vector3;

namespace
{

// Every ray hits at half its length, facing back along the ray; the kind and mask are kept.
class HalfwayScene : public Physics::SceneRayQuery
{
public:
    bool CastClosest(const Vector3& vOrigin, const Vector3& vDirection, float fLength,
                     std::uint32_t uGroupMask, Physics::SceneRayKind eKind,
                     Physics::SceneRayHit& oHit) const override
    {
        m_uMask = uGroupMask;
        m_eKind = eKind;
        oHit.m_fDistance = fLength * 0.5f;
        oHit.m_vPoint = vOrigin + vDirection * oHit.m_fDistance;
        oHit.m_vNormal = -vDirection;
        return true;
    }

    mutable std::uint32_t m_uMask = 0;
    mutable Physics::SceneRayKind m_eKind = Physics::E_SCENE_RAY_ALL_SHAPES;
};

TEST(SceneRayQueryTest, WithoutASceneEveryRayMisses)
{
    Physics::SceneRayHit oHit;
    oHit.m_fDistance = 3.0f;
    EXPECT_FALSE(Physics::SceneRayQuery::Cast(Vector3(), Math::V_VECTOR3_X, 10.0f, 0xFFFFFFFFu,
                                              Physics::E_SCENE_RAY_ALL_SHAPES, oHit));
    EXPECT_EQ(oHit.m_fDistance, std::numeric_limits<float>::max());
}

TEST(SceneRayQueryTest, TheRegisteredSceneAnswersUntilItGoes)
{
    auto pScene = std::make_unique<HalfwayScene>();
    Physics::SceneRayQuery::SetScene(pScene.get());
    Physics::SceneRayHit oHit;
    EXPECT_TRUE(Physics::SceneRayQuery::Cast(Vector3(1.0f, 0.0f, 0.0f), Math::V_VECTOR3_Y, 8.0f, 0xF0u,
                                             Physics::E_SCENE_RAY_STATIC_SHAPES, oHit));
    EXPECT_EQ(oHit.m_fDistance, 4.0f);
    EXPECT_EQ(oHit.m_vPoint, Vector3(1.0f, 4.0f, 0.0f));
    EXPECT_EQ(pScene->m_uMask, 0xF0u);
    EXPECT_EQ(pScene->m_eKind, Physics::E_SCENE_RAY_STATIC_SHAPES);
    pScene.reset();
    EXPECT_EQ(Physics::SceneRayQuery::GetScene(), nullptr);
}

} // namespace
