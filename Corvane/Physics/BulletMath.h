#pragma once
// Conversions between the engine's math types and Bullet's, for the physics room's own sources only:
// nothing outside Corvane/Physics includes Bullet. Plain functions; any thread.

#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace Corvane::Physics
{

btVector3 ToBullet(const Math::Vector3& vVector);
Math::Vector3 ToEngine(const btVector3& vVector);
btQuaternion ToBullet(const Math::Quaternion& qRotation);
Math::Quaternion ToEngine(const btQuaternion& qRotation);
// The rotation part of a pose must be a pure rotation: the physics knows no scale.
btTransform ToBullet(const Math::Matrix34& oPose);
Math::Matrix34 ToEngine(const btTransform& oPose);

} // namespace Corvane::Physics
