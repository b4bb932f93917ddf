/*
 * Writes a component's properties to level text and reads a Lua table body back into a component,
 * one function for either direction, both using the engine's serialization context.
 */
#include "tests/Support/PropertyText.h"

#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/SerializationElement.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace Corvane::Core::Testing
{

std::string WriteProperties(GameServices::Component& oComponent)
{
    std::string sText;
    SerializationElement oElement = SerializationElement::ForWriting(sText);
    EXPECT_TRUE(oComponent.SerializeProperties(SerializationContext::GetEngineContext(), oElement));
    return sText;
}

bool ReadProperties(GameServices::Component& oComponent, const std::string& sTableBody)
{
    lua_State* pLua = luaL_newstate();
    const std::string sChunk = "return { " + sTableBody + " }";
    EXPECT_EQ(luaL_dostring(pLua, sChunk.c_str()), 0) << sChunk;
    // Index -1 is the top of the Lua stack, where the chunk left the table it returned.
    SerializationElement oElement = SerializationElement::ForReading(pLua, -1);
    const bool bRead = oComponent.DeserializeProperties(SerializationContext::GetEngineContext(), oElement);
    // The element reads from this state, so it closes only after deserializing.
    lua_close(pLua);
    return bRead;
}

} // namespace Corvane::Core::Testing
