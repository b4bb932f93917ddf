#pragma once
// One entry of a string enumeration: the value, a data word, the name and the name shown to the user.
// Tables of entries are owned by whoever fills them; enumerations only read them.

#include "Corvane/Core/StringId.h"

namespace Corvane::Core
{

struct StringEnumerator
{
    int m_iValue = 0;
    int m_iData = 0;
    StringId m_oName;
    StringId m_oDisplayName;
};

} // namespace Corvane::Core
