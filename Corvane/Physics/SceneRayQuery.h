#pragma once
// The physics scene's closest-hit ray, as the game's cameras cast it: a ray from a point along a unit
// direction for a length, against the shapes whose collision group has its bit in a group mask, either the
// level's static shapes only (kind 1) or every shape (kind 3). The physics world answers it; the scene
// registered with SetScene is the one asked, and with none registered every ray misses. Main thread.

#include "Corvane/Math/Vector3.h"

#include <cstdint>
#include <limits>

namespace Corvane::Physics
{

// Which shapes a scene ray considers.
enum SceneRayKind
{
    E_SCENE_RAY_STATIC_SHAPES = 1, // the level's geometry: shapes without a moving body
    E_SCENE_RAY_ALL_SHAPES = 3
};

struct SceneRayHit
{
    Math::Vector3 m_vPoint;                                // world
    Math::Vector3 m_vNormal;                               // world, unit, facing the ray's origin
    float m_fDistance = std::numeric_limits<float>::max(); // m from the origin; the largest float on a miss
};

class SceneRayQuery
{
public:
    virtual ~SceneRayQuery();

    // The closest hit within fLength along the unit vDirection from vOrigin; false on a miss, with oHit
    // reset (its distance the largest float).
    virtual bool CastClosest(const Math::Vector3& vOrigin, const Math::Vector3& vDirection, float fLength,
                             std::uint32_t uGroupMask, SceneRayKind eKind, SceneRayHit& oHit) const = 0;

    // The scene rays are cast into; null for none. The scene stays registered until replaced.
    static void SetScene(const SceneRayQuery* pScene) { s_pScene = pScene; }
    static const SceneRayQuery* GetScene() { return s_pScene; }
    // CastClosest on the registered scene; a miss without one.
    static bool Cast(const Math::Vector3& vOrigin, const Math::Vector3& vDirection, float fLength,
                     std::uint32_t uGroupMask, SceneRayKind eKind, SceneRayHit& oHit);

private:
    static const SceneRayQuery* s_pScene;
};

} // namespace Corvane::Physics
