#pragma once
// What a closest-hit ray query found: the actor and point it hit, the surface there and how far along the
// ray. A plain value filled by PhysicsManager::RaycastClosest; main thread.

#include "Corvane/Math/Vector3.h"

#include <cstdint>
#include <limits>

namespace Corvane::Physics
{

class Actor;

struct RaycastHit
{
    Actor* m_pActor = nullptr;
    Math::Vector3 m_vPoint;                                // world
    Math::Vector3 m_vNormal;                               // world, unit, facing the ray's origin
    float m_fDistance = std::numeric_limits<float>::max(); // m from the origin; the largest float on a miss
    // The hit surface's material flags: the hit triangle's material, else the hit shape's, else the hit
    // actor's.
    std::uint32_t m_uSurfaceFlags = 0;
    int m_iTriangleIndex = -1; // the hit triangle of a triangle-mesh shape, from 0; else -1
};

} // namespace Corvane::Physics
