/*
 * Passes a component's properties through the text form of a level file in both directions.
 * Writing collects them in a string; reading evaluates the table in a Lua state made for that one
 * call.
 */
#include "tests/Support/ComponentProbe.h"

#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/SerializationElement.h"

#include <lua.hpp>

namespace Corvane::Core::Testing
{

std::string WriteProperties(GameServices::Component& oComponent)
{
    oComponent.RegisterMyStaticMember();
    std::string sText;
    SerializationElement oElement = SerializationElement::ForWriting(sText);
    EXPECT_TRUE(oComponent.SerializeProperties(SerializationContext::GetEngineContext(), oElement));
    return sText;
}

bool ReadProperties(GameServices::Component& oComponent, const std::string& sTable)
{
    oComponent.RegisterMyStaticMember();
    // Declared before oElement so that the state outlives it. No Lua libraries are opened, so the
    // table cannot call their functions.
    std::unique_ptr<lua_State, void (*)(lua_State*)> pLua(luaL_newstate(), &lua_close);
    const std::string sChunk = "return " + sTable;
    if (luaL_dostring(pLua.get(), sChunk.c_str()) != 0 || !lua_istable(pLua.get(), -1))
    {
        ADD_FAILURE() << "not a Lua table: " << sTable;
        return false;
    }
    SerializationElement oElement = SerializationElement::ForReading(pLua.get(), -1);
    return oComponent.DeserializeProperties(SerializationContext::GetEngineContext(), oElement);
}

} // namespace Corvane::Core::Testing
