/*
 * Forwards static ray casts to the one registered scene through its virtual CastClosest.
 */
#include "Corvane/Physics/SceneRayQuery.h"

namespace Corvane::Physics
{

const SceneRayQuery* SceneRayQuery::s_pScene = nullptr;

SceneRayQuery::~SceneRayQuery()
{
    // Destroying a scene that was already replaced must leave its successor registered, hence the
    // comparison.
    if (s_pScene == this)
    {
        s_pScene = nullptr;
    }
}

bool SceneRayQuery::Cast(const Math::Vector3& vOrigin, const Math::Vector3& vDirection, float fLength,
                         std::uint32_t uGroupMask, SceneRayKind eKind, SceneRayHit& oHit)
{
    if (!s_pScene)
    {
        oHit = SceneRayHit();
        return false;
    }
    return s_pScene->CastClosest(vOrigin, vDirection, fLength, uGroupMask, eKind, oHit);
}

} // namespace Corvane::Physics
