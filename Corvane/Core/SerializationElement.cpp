/*
 * Each factory fills one direction only: reading leaves the text null, writing leaves the Lua
 * state null.
 */
#include "Corvane/Core/SerializationElement.h"

namespace Corvane::Core
{

SerializationElement SerializationElement::ForReading(lua_State* pLua, int iIndex)
{
    return SerializationElement(pLua, iIndex, nullptr);
}

SerializationElement SerializationElement::ForWriting(std::string& sText)
{
    return SerializationElement(nullptr, 0, &sText);
}

} // namespace Corvane::Core
