#pragma once
// Orders interned names alphabetically by their texts (byte order, case counts), for maps that list
// names to people or number them in name order. A stateless comparison, usable from any thread.

#include "Corvane/Core/StringId.h"

namespace Corvane::Core
{

struct StringIdAlphaLess
{
    bool operator()(const StringId& oLeft, const StringId& oRight) const
    {
        return oLeft.GetString() < oRight.GetString();
    }
};

} // namespace Corvane::Core
