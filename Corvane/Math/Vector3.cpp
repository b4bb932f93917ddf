/*
 * Defines the shared vector constants; constinit sets them before any dynamic initialiser runs, so
 * start-up code can read them.
 */
#include "Corvane/Math/Vector3.h"

namespace Corvane::Math
{

constinit const Vector3 V_VECTOR3_0(0.0f, 0.0f, 0.0f);
constinit const Vector3 V_VECTOR3_1(1.0f, 1.0f, 1.0f);
constinit const Vector3 V_VECTOR3_X(1.0f, 0.0f, 0.0f);
constinit const Vector3 V_VECTOR3_Y(0.0f, 1.0f, 0.0f);
constinit const Vector3 V_VECTOR3_Z(0.0f, 0.0f, 1.0f);

} // namespace Corvane::Math
