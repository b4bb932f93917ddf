/*
 * Multiplies two colours, alpha included, without clamping: 2 times 0.75 stays 1.5.
 */
#include "Corvane/Math/Color.h"

namespace Corvane::Math
{

Color Color::Multiply(const Color& oOther) const
{
    return Color(r * oOther.r, g * oOther.g, b * oOther.b, a * oOther.a);
}

} // namespace Corvane::Math
