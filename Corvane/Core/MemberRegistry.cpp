#include "Corvane/Core/MemberRegistry.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataCheckScope.h"
#include "Corvane/Core/LuaText.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/TYPE_INFO.h"

#include <lua.hpp>

namespace Corvane::Core
{

namespace
{

int AbsoluteIndex(lua_State* pLua, int iIndex)
{
    return iIndex < 0 ? lua_gettop(pLua) + iIndex + 1 : iIndex;
}

// Every key of the table must name a property of the class (or of an ancestor).
bool CheckKeysAreProperties(const TYPE_INFO* pType, lua_State* pLua, int iTable)
{
    bool bAllKnown = true;
    lua_pushnil(pLua);
    while (lua_next(pLua, iTable) != 0)
    {
        const bool bNamed = lua_type(pLua, -2) == LUA_TSTRING;
        const char* szKey = bNamed ? lua_tostring(pLua, -2) : "(not a name)";
        const bool bKnown = bNamed && MemberMap::FindInHierarchy(pType, StringId(szKey)) != nullptr;
        const DataCheckScope oScope("unknown property", szKey);
        bAllKnown = CV_TEST(bKnown) && bAllKnown;
        lua_pop(pLua, 1);
    }
    return bAllKnown;
}

} // namespace

// Properties are read in their declared order, ancestors' first, so that setters run in a fixed order
// whatever the order of the file.
bool MemberRegistry::DeserializeProperties(const SerializationContext& oContext,
                                           SerializationElement& oElement)
{
    lua_State* pLua = oElement.GetLua();
    const int iTable = AbsoluteIndex(pLua, oElement.GetIndex());
    if (!CV_TEST(lua_istable(pLua, iTable)))
    {
        return false;
    }
    bool bAllRead = CheckKeysAreProperties(GetTypeInfo(), pLua, iTable);
    for (MemberTraitsInterface* pMember : MemberMap::CollectHierarchy(GetTypeInfo()))
    {
        // Raw: a property table's metatable is the file's, and none of its code runs here.
        lua_pushstring(pLua, pMember->GetName().c_str());
        lua_rawget(pLua, iTable);
        if (!lua_isnil(pLua, -1))
        {
            const DataCheckScope oScope("property", pMember->GetName().c_str());
            SerializationElement oValue = SerializationElement::ForReading(pLua, lua_gettop(pLua));
            bAllRead = CV_TEST(pMember->Deserialize(oContext, this, oValue)) && bAllRead;
        }
        lua_pop(pLua, 1);
    }
    return bAllRead;
}

bool MemberRegistry::SerializeProperties(const SerializationContext& oContext, SerializationElement& oElement)
{
    std::string& sText = *oElement.GetText();
    bool bAllWritten = true;
    for (MemberTraitsInterface* pMember : MemberMap::CollectHierarchy(GetTypeInfo()))
    {
        std::string sValue;
        SerializationElement oValue = SerializationElement::ForWriting(sValue);
        if (pMember->Serialize(oContext, this, oValue))
        {
            sText += '[';
            sText += LuaText::Quote(pMember->GetName().GetString());
            sText += "] = ";
            sText += sValue;
            sText += ", ";
        }
        else
        {
            bAllWritten = false;
        }
    }
    return bAllWritten;
}

} // namespace Corvane::Core
