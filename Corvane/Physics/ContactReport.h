#pragma once
// One contact the physics reports to a component's collision slots: the actor touched, and where and along
// which normal. A plain value, valid while the slot runs; main thread.

#include "Corvane/Math/Vector3.h"

namespace Corvane::GameServices
{
class Actor;
}

namespace Corvane::Physics
{

struct ContactReport
{
    GameServices::Actor* m_pOtherActor = nullptr; // none for level geometry without an actor
    Math::Vector3 m_vPoint;                       // world
    Math::Vector3 m_vNormal;                      // world, unit
};

} // namespace Corvane::Physics
