#pragma once
// The angle constants the engine and the game share, as floats: radians throughout, degrees only where a
// setting is written in them.

namespace Corvane::Math
{

constexpr float PI = 3.14159265f;
constexpr float HALF_PI = PI / 2.0f;
constexpr float TWO_PI = 2.0f * PI;
constexpr float DEG_TO_RAD = PI / 180.0f;

} // namespace Corvane::Math
