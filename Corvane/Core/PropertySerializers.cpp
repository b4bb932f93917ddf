/*
 * Turns property values into Lua text and Lua values back into properties. A ReadValue and a
 * WriteValue overload per kind do the conversion; the member and getter/setter templates wrap them
 * into handlers of one common signature, and RegisterEngineKinds enters those in a
 * SerializationContext under the kind's type record. Reading works on the Lua stack through the
 * element's index, while writing appends to the element's string. A new kind needs its overloads
 * declared above the templates that call them, and a registration.
 */
#include "Corvane/Core/PropertySerializers.h"

#include "Corvane/Core/ComponentResourceWrapper.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/Core/EntityPropertyVector.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Corvane/Core/LuaText.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/TypeInfoTraits.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Math/Vector2.h"
#include "Corvane/Math/Vector3.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Corvane::Core
{

namespace
{

int AbsoluteIndex(lua_State* pLua, int iIndex)
{
    // A negative index counts from the top and shifts with each push: with five values on the
    // stack, -1 becomes 5 and -2 becomes 4.
    return iIndex < 0 ? lua_gettop(pLua) + iIndex + 1 : iIndex;
}

// Each ReadValue takes the Lua value at iIndex into oOut and is all or nothing: on false oOut is as it was.
// Each WriteValue appends the value as Lua text; false when the value cannot be written.

bool ReadValue(lua_State* pLua, int iIndex, bool& bOut)
{
    // lua_toboolean would accept any value, turning 0 or a string into true, so the type is
    // checked first.
    if (lua_type(pLua, iIndex) != LUA_TBOOLEAN)
    {
        return false;
    }
    bOut = lua_toboolean(pLua, iIndex) != 0;
    return true;
}

bool WriteValue(std::string& sText, bool bValue)
{
    sText += bValue ? "true" : "false";
    return true;
}

// Integers must be whole and in range: 2.5 or 1e12 in a file is a wrong value, not a rounded one.
template <class T> bool ReadIntegral(lua_State* pLua, int iIndex, T& oOut)
{
    // lua_tonumber would also convert a string such as "12"; the type test refuses it.
    if (lua_type(pLua, iIndex) != LUA_TNUMBER)
    {
        return false;
    }
    const double dValue = lua_tonumber(pLua, iIndex);
    if (!LuaTableReader::IsWholeInRange(dValue, static_cast<double>(std::numeric_limits<T>::lowest()),
                                        static_cast<double>(std::numeric_limits<T>::max())))
    {
        return false;
    }
    oOut = static_cast<T>(dValue);
    return true;
}

bool ReadValue(lua_State* pLua, int iIndex, int& iOut)
{
    return ReadIntegral(pLua, iIndex, iOut);
}

bool WriteValue(std::string& sText, int iValue)
{
    sText += LuaText::Integer(iValue);
    return true;
}

bool ReadValue(lua_State* pLua, int iIndex, unsigned long& uOut)
{
    return ReadIntegral(pLua, iIndex, uOut);
}

bool WriteValue(std::string& sText, unsigned long uValue)
{
    sText += std::to_string(uValue);
    return true;
}

bool ReadValue(lua_State* pLua, int iIndex, float& fOut)
{
    if (lua_type(pLua, iIndex) != LUA_TNUMBER)
    {
        return false;
    }
    fOut = static_cast<float>(lua_tonumber(pLua, iIndex));
    return true;
}

bool WriteValue(std::string& sText, float fValue)
{
    sText += LuaText::Number(fValue);
    return true;
}

bool ReadValue(lua_State* pLua, int iIndex, std::string& sOut)
{
    // lua_tolstring accepts numbers too and converts them in place on the stack, so only real
    // strings get that far.
    if (lua_type(pLua, iIndex) != LUA_TSTRING)
    {
        return false;
    }
    std::size_t uLength = 0;
    const char* szText = lua_tolstring(pLua, iIndex, &uLength);
    sOut.assign(szText, uLength);
    return true;
}

bool WriteValue(std::string& sText, const std::string& sValue)
{
    sText += LuaText::Quote(sValue);
    return true;
}

bool ReadValue(lua_State* pLua, int iIndex, Math::Vector2& vOut)
{
    float aValues[2];
    if (!PropertySerializers::ReadFloats(pLua, iIndex, aValues, 2))
    {
        return false;
    }
    vOut = Math::Vector2(aValues[0], aValues[1]);
    return true;
}

bool WriteValue(std::string& sText, const Math::Vector2& vValue)
{
    const float aValues[2] = {vValue.x, vValue.y};
    PropertySerializers::WriteFloats(sText, aValues, 2);
    return true;
}

bool ReadValue(lua_State* pLua, int iIndex, Math::Vector3& vOut)
{
    float aValues[3];
    if (!PropertySerializers::ReadFloats(pLua, iIndex, aValues, 3))
    {
        return false;
    }
    vOut = Math::Vector3(aValues[0], aValues[1], aValues[2]);
    return true;
}

bool WriteValue(std::string& sText, const Math::Vector3& vValue)
{
    const float aValues[3] = {vValue.x, vValue.y, vValue.z};
    PropertySerializers::WriteFloats(sText, aValues, 3);
    return true;
}

bool ReadValue(lua_State* pLua, int iIndex, Math::Color& oOut)
{
    float aValues[4];
    if (!PropertySerializers::ReadFloats(pLua, iIndex, aValues, 4))
    {
        return false;
    }
    oOut = Math::Color(aValues[0], aValues[1], aValues[2], aValues[3]);
    return true;
}

bool WriteValue(std::string& sText, const Math::Color& oValue)
{
    const float aValues[4] = {oValue.r, oValue.g, oValue.b, oValue.a};
    PropertySerializers::WriteFloats(sText, aValues, 4);
    return true;
}

// An enumeration is stored by the chosen entry's name, looked up in the value's own table.
bool ReadValue(lua_State* pLua, int iIndex, GenericStringEnum& oOut)
{
    if (lua_type(pLua, iIndex) != LUA_TSTRING)
    {
        return false;
    }
    const StringEnumerator* pEntry = oOut.FindElement(StringId(lua_tostring(pLua, iIndex)));
    // The table is one array, so the distance from its start is the entry's index: the third entry
    // gives 2. An unknown name finds no entry and is refused.
    return pEntry && oOut.SetEntryIndex(static_cast<int>(pEntry - oOut.GetTable()));
}

bool WriteValue(std::string& sText, const GenericStringEnum& oValue)
{
    // Without a chosen entry there is no name to store, so nothing is appended.
    if (!oValue.GetEntry())
    {
        return false;
    }
    sText += LuaText::Quote(oValue.GetName().GetString());
    return true;
}

// Unique ids of actors; 0 is no actor.
bool ReadValue(lua_State* pLua, int iIndex, std::uint32_t& uOut)
{
    return ReadIntegral(pLua, iIndex, uOut);
}

// A link is stored as the linked actor's unique id; 0 is no link.
bool ReadValue(lua_State* pLua, int iIndex, EntityProperty& oOut)
{
    std::uint32_t uUID = 0;
    if (!ReadValue(pLua, iIndex, uUID))
    {
        return false;
    }
    oOut.SetUID(uUID);
    return true;
}

bool WriteValue(std::string& sText, const EntityProperty& oValue)
{
    sText += LuaText::Integer(oValue.GetUID());
    return true;
}

// Counts the keys of the table: a Lua list holds exactly the keys 1..n.
bool IsLuaList(lua_State* pLua, int iTable)
{
    if (!lua_istable(pLua, iTable))
    {
        return false;
    }
    std::size_t uKeys = 0;
    // The nil asks lua_next for the first key. Each turn pops the value but leaves the key, from
    // which the next call goes on. iTable must be an absolute index, as the pushed key would shift
    // a relative one.
    lua_pushnil(pLua);
    while (lua_next(pLua, iTable) != 0)
    {
        ++uKeys;
        lua_pop(pLua, 1);
    }
    // {1, 2} has two keys and length 2 and passes; {1, 2, x = 3} has three keys and length 2 and
    // fails. An empty table passes as 0 == 0.
    return uKeys == lua_objlen(pLua, iTable);
}

// Reads into a vector of its own and swaps it in at the end, so one bad entry refuses the whole
// list. ReadValue for the element kind must be declared above this template, since for built-in
// and std types an overload further down is not found.
template <class T> bool ReadValueList(lua_State* pLua, int iIndex, std::vector<T>& oOut)
{
    const int iTable = AbsoluteIndex(pLua, iIndex);
    if (!IsLuaList(pLua, iTable))
    {
        return false;
    }
    std::vector<T> oRead;
    oRead.reserve(lua_objlen(pLua, iTable));
    const auto ReadEntry = [pLua, &oRead](int iEntry)
    {
        oRead.emplace_back();
        return ReadValue(pLua, iEntry, oRead.back());
    };
    if (!LuaTableReader::ReadEntries(pLua, iTable, ReadEntry))
    {
        return false;
    }
    oOut.swap(oRead);
    return true;
}

template <class T> bool WriteList(std::string& sText, const std::vector<T>& oValues)
{
    // Built apart from sText, so a refused element leaves no half list behind. The values 4 and 5
    // give "{4, 5}", an empty vector "{}".
    std::string sList = "{";
    for (std::size_t i = 0; i < oValues.size(); ++i)
    {
        sList += i ? ", " : "";
        if (!WriteValue(sList, oValues[i]))
        {
            return false;
        }
    }
    sText += sList + "}";
    return true;
}

bool ReadValue(lua_State* pLua, int iIndex, std::vector<float>& oOut)
{
    return ReadValueList(pLua, iIndex, oOut);
}

bool WriteValue(std::string& sText, const std::vector<float>& oValues)
{
    return WriteList(sText, oValues);
}

bool ReadValue(lua_State* pLua, int iIndex, std::vector<int>& oOut)
{
    return ReadValueList(pLua, iIndex, oOut);
}

bool WriteValue(std::string& sText, const std::vector<int>& oValues)
{
    return WriteList(sText, oValues);
}

bool ReadValue(lua_State* pLua, int iIndex, std::vector<std::string>& oOut)
{
    return ReadValueList(pLua, iIndex, oOut);
}

bool WriteValue(std::string& sText, const std::vector<std::string>& oValues)
{
    return WriteList(sText, oValues);
}

// A list of links is stored as the Lua list of the linked actors' unique ids.
bool ReadValue(lua_State* pLua, int iIndex, EntityPropertyVector& oOut)
{
    std::vector<std::uint32_t> oUIDs;
    if (!ReadValueList(pLua, iIndex, oUIDs))
    {
        return false;
    }
    // Rebuild runs once, after the whole list has been read, so a bad id leaves the old links in
    // place.
    oOut.Rebuild(oUIDs);
    return true;
}

bool WriteValue(std::string& sText, const EntityPropertyVector& oValue)
{
    sText += "{";
    for (std::size_t i = 0; i < oValue.GetCount(); ++i)
    {
        sText += (i ? ", " : "") + LuaText::Integer(oValue.GetLink(i)->GetUID());
    }
    sText += "}";
    return true;
}

// Handlers of a member property: the target is the value's address.
template <class T> bool ReadMember(void* pTarget, SerializationElement& oElement)
{
    // pTarget must really point at a T: the cast is unchecked, and only registering the handler
    // under T's own type record keeps the two matched.
    return ReadValue(oElement.GetLua(), oElement.GetIndex(), *static_cast<T*>(pTarget));
}

template <class T> bool WriteMember(void* pTarget, SerializationElement& oElement)
{
    return WriteValue(*oElement.GetText(), *static_cast<const T*>(pTarget));
}

// Handlers of a getter/setter property: the target is the (object, descriptor) binding. The value is
// read into the getter's copy, so a refused value never reaches the setter.
template <class T> bool ReadGetterSetter(void* pTarget, SerializationElement& oElement)
{
    const auto& oBinding = *static_cast<const GenericMemberBinding<T>*>(pTarget);
    // Refused before the getter is called: without a setter there is nowhere to put the value.
    if (!oBinding.m_pMember->HasSetter())
    {
        return false;
    }
    // Starting from the current value matters for GenericStringEnum, whose ReadValue looks names
    // up in the table the value already carries.
    T oValue = oBinding.m_pMember->CallGetter(oBinding.m_pObject);
    if (!ReadValue(oElement.GetLua(), oElement.GetIndex(), oValue))
    {
        return false;
    }
    oBinding.m_pMember->CallSetter(oBinding.m_pObject, oValue);
    return true;
}

template <class T> bool WriteGetterSetter(void* pTarget, SerializationElement& oElement)
{
    const auto& oBinding = *static_cast<const GenericMemberBinding<T>*>(pTarget);
    // Writing needs only the getter, so a property without a setter can be saved though it cannot
    // be loaded.
    return WriteValue(*oElement.GetText(), oBinding.m_pMember->CallGetter(oBinding.m_pObject));
}

// Register takes the writer first, then the reader. Both have the same signature, so swapping them
// would still compile.
template <class T> void RegisterMemberKind(SerializationContext& oContext)
{
    oContext.Register(TypeInfoTraits<T>::GetTypeInfo(), &WriteMember<T>, &ReadMember<T>);
}

// The type record of GenericMember is the key, not that of the value kind, so handlers expecting a
// binding stay apart from those expecting a value's address.
template <class T> void RegisterGetterSetterKind(SerializationContext& oContext)
{
    oContext.Register(TypeInfoTraits<GenericMember<T>>::GetTypeInfo(), &WriteGetterSetter<T>,
                      &ReadGetterSetter<T>);
}

} // namespace

void PropertySerializers::RegisterEngineKinds(SerializationContext& oContext)
{
    RegisterMemberKind<bool>(oContext);
    RegisterMemberKind<int>(oContext);
    RegisterMemberKind<unsigned long>(oContext);
    RegisterMemberKind<float>(oContext);
    RegisterMemberKind<std::string>(oContext);
    RegisterMemberKind<Math::Vector2>(oContext);
    RegisterMemberKind<Math::Vector3>(oContext);
    RegisterMemberKind<Math::Color>(oContext);
    RegisterMemberKind<GenericStringEnum>(oContext);
    RegisterMemberKind<EntityProperty>(oContext);
    RegisterMemberKind<EntityPropertyVector>(oContext);
    RegisterMemberKind<std::vector<float>>(oContext);
    RegisterMemberKind<std::vector<int>>(oContext);
    RegisterMemberKind<std::vector<std::string>>(oContext);
    RegisterResourceKind<HandleResource>(oContext);

    // A shorter list than the one above: unsigned long, Color, links, link lists and integer lists
    // are registered here as members only.
    RegisterGetterSetterKind<bool>(oContext);
    RegisterGetterSetterKind<int>(oContext);
    RegisterGetterSetterKind<float>(oContext);
    RegisterGetterSetterKind<std::string>(oContext);
    RegisterGetterSetterKind<GenericStringEnum>(oContext);
    RegisterGetterSetterKind<Math::Vector2>(oContext);
    RegisterGetterSetterKind<Math::Vector3>(oContext);
    RegisterGetterSetterKind<std::vector<float>>(oContext);
    RegisterGetterSetterKind<std::vector<std::string>>(oContext);
}

// Takes exactly iCount numbers, so a three-number table is refused for a Vector2. The length test
// does not see named keys: {1, 2, x = 3} still has length 2 and is read as two floats. pOut needs
// room for iCount values.
bool PropertySerializers::ReadFloats(lua_State* pLua, int iIndex, float* pOut, int iCount)
{
    iIndex = AbsoluteIndex(pLua, iIndex);
    if (!lua_istable(pLua, iIndex) || static_cast<int>(lua_objlen(pLua, iIndex)) != iCount)
    {
        return false;
    }
    // The first pass only checks types, so pOut is still untouched when the last entry turns out
    // wrong.
    for (int i = 1; i <= iCount; ++i)
    {
        lua_rawgeti(pLua, iIndex, i);
        const bool bNumber = lua_type(pLua, -1) == LUA_TNUMBER;
        lua_pop(pLua, 1);
        if (!bNumber)
        {
            return false;
        }
    }
    for (int i = 0; i < iCount; ++i)
    {
        // Lua counts from 1 and pOut from 0: entry 1 goes to pOut[0].
        lua_rawgeti(pLua, iIndex, i + 1);
        pOut[i] = static_cast<float>(lua_tonumber(pLua, -1));
        lua_pop(pLua, 1);
    }
    return true;
}

bool PropertySerializers::ReadText(const SerializationElement& oElement, std::string& sOut)
{
    return ReadValue(oElement.GetLua(), oElement.GetIndex(), sOut);
}

bool PropertySerializers::ReadTextList(const SerializationElement& oElement, std::vector<std::string>& oOut)
{
    return ReadValue(oElement.GetLua(), oElement.GetIndex(), oOut);
}

void PropertySerializers::WriteText(const SerializationElement& oElement, const std::string& sValue)
{
    // The result can be dropped, as the string overload returns true in every case; the list
    // version below can fail only through an element, so the same holds there.
    WriteValue(*oElement.GetText(), sValue);
}

void PropertySerializers::WriteTextList(const SerializationElement& oElement,
                                        const std::vector<std::string>& oValues)
{
    WriteValue(*oElement.GetText(), oValues);
}

// Writes the form ReadFloats takes back, with the entries in order and commas between them.
// pValues must hold iCount floats; a count of 0 gives "{}".
void PropertySerializers::WriteFloats(std::string& sText, const float* pValues, int iCount)
{
    sText += "{";
    for (int i = 0; i < iCount; ++i)
    {
        sText += (i ? ", " : "") + LuaText::Number(pValues[i]);
    }
    sText += "}";
}

} // namespace Corvane::Core
