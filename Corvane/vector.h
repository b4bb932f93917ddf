#pragma once
// The engine's list type for property values ("Corvane::vector" of float, int, text, resources): an
// ordered list owned by whoever holds it. Its type record carries the element kind's record.

#include "Corvane/Core/TypeInfoTraits.h"

#include <vector>

namespace Corvane
{

template <class T> using vector = std::vector<T>;

} // namespace Corvane
