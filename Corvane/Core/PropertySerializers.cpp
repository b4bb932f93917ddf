#include "Corvane/Core/PropertySerializers.h"

#include "Corvane/Core/LuaText.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/TypeInfoTraits.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Math/Vector2.h"
#include "Corvane/Math/Vector3.h"

#include <lua5.1/lua.hpp>

#include <cmath>
#include <limits>

namespace Corvane::Core
{

namespace
{

bool ReadNumber(const SerializationElement& oElement, double& dOut)
{
    if (lua_type(oElement.GetLua(), oElement.GetIndex()) != LUA_TNUMBER)
    {
        return false;
    }
    dOut = lua_tonumber(oElement.GetLua(), oElement.GetIndex());
    return true;
}

bool WriteBool(void* pTarget, SerializationElement& oElement)
{
    *oElement.GetText() += *static_cast<bool*>(pTarget) ? "true" : "false";
    return true;
}

bool ReadBool(void* pTarget, SerializationElement& oElement)
{
    if (lua_type(oElement.GetLua(), oElement.GetIndex()) != LUA_TBOOLEAN)
    {
        return false;
    }
    *static_cast<bool*>(pTarget) = lua_toboolean(oElement.GetLua(), oElement.GetIndex()) != 0;
    return true;
}

bool WriteInt(void* pTarget, SerializationElement& oElement)
{
    *oElement.GetText() += LuaText::Integer(*static_cast<int*>(pTarget));
    return true;
}

// Integers must be whole and in range: 2.5 or 1e12 in a file is a wrong value, not a rounded one.
template <class T> bool ReadWhole(void* pTarget, SerializationElement& oElement)
{
    double dValue = 0.0;
    if (!ReadNumber(oElement, dValue) || std::floor(dValue) != dValue ||
        dValue < static_cast<double>(std::numeric_limits<T>::lowest()) ||
        dValue > static_cast<double>(std::numeric_limits<T>::max()))
    {
        return false;
    }
    *static_cast<T*>(pTarget) = static_cast<T>(dValue);
    return true;
}

bool WriteUnsignedLong(void* pTarget, SerializationElement& oElement)
{
    *oElement.GetText() += std::to_string(*static_cast<unsigned long*>(pTarget));
    return true;
}

bool WriteFloat(void* pTarget, SerializationElement& oElement)
{
    *oElement.GetText() += LuaText::Number(*static_cast<float*>(pTarget));
    return true;
}

bool ReadFloat(void* pTarget, SerializationElement& oElement)
{
    double dValue = 0.0;
    if (!ReadNumber(oElement, dValue))
    {
        return false;
    }
    *static_cast<float*>(pTarget) = static_cast<float>(dValue);
    return true;
}

bool WriteString(void* pTarget, SerializationElement& oElement)
{
    *oElement.GetText() += LuaText::Quote(*static_cast<std::string*>(pTarget));
    return true;
}

bool ReadString(void* pTarget, SerializationElement& oElement)
{
    if (lua_type(oElement.GetLua(), oElement.GetIndex()) != LUA_TSTRING)
    {
        return false;
    }
    std::size_t uLength = 0;
    const char* szText = lua_tolstring(oElement.GetLua(), oElement.GetIndex(), &uLength);
    static_cast<std::string*>(pTarget)->assign(szText, uLength);
    return true;
}

void ToArray(const Math::Vector2& oValue, float* pOut)
{
    pOut[0] = oValue.x;
    pOut[1] = oValue.y;
}

void ToArray(const Math::Vector3& oValue, float* pOut)
{
    pOut[0] = oValue.x;
    pOut[1] = oValue.y;
    pOut[2] = oValue.z;
}

void ToArray(const Math::Color& oValue, float* pOut)
{
    pOut[0] = oValue.r;
    pOut[1] = oValue.g;
    pOut[2] = oValue.b;
    pOut[3] = oValue.a;
}

void FromArray(Math::Vector2& oValue, const float* pIn)
{
    oValue = Math::Vector2(pIn[0], pIn[1]);
}

void FromArray(Math::Vector3& oValue, const float* pIn)
{
    oValue = Math::Vector3(pIn[0], pIn[1], pIn[2]);
}

void FromArray(Math::Color& oValue, const float* pIn)
{
    oValue = Math::Color(pIn[0], pIn[1], pIn[2], pIn[3]);
}

template <class T, int N> bool WriteFloatTuple(void* pTarget, SerializationElement& oElement)
{
    float aValues[N];
    ToArray(*static_cast<T*>(pTarget), aValues);
    PropertySerializers::WriteFloats(*oElement.GetText(), aValues, N);
    return true;
}

template <class T, int N> bool ReadFloatTuple(void* pTarget, SerializationElement& oElement)
{
    float aValues[N];
    if (!PropertySerializers::ReadFloats(oElement.GetLua(), oElement.GetIndex(), aValues, N))
    {
        return false;
    }
    FromArray(*static_cast<T*>(pTarget), aValues);
    return true;
}

} // namespace

void PropertySerializers::RegisterEngineKinds(SerializationContext& oContext)
{
    oContext.Register(TypeInfoTraits<bool>::GetTypeInfo(), &WriteBool, &ReadBool);
    oContext.Register(TypeInfoTraits<int>::GetTypeInfo(), &WriteInt, &ReadWhole<int>);
    oContext.Register(TypeInfoTraits<unsigned long>::GetTypeInfo(), &WriteUnsignedLong,
                      &ReadWhole<unsigned long>);
    oContext.Register(TypeInfoTraits<float>::GetTypeInfo(), &WriteFloat, &ReadFloat);
    oContext.Register(TypeInfoTraits<std::string>::GetTypeInfo(), &WriteString, &ReadString);
    oContext.Register(TypeInfoTraits<Math::Vector2>::GetTypeInfo(), &WriteFloatTuple<Math::Vector2, 2>,
                      &ReadFloatTuple<Math::Vector2, 2>);
    oContext.Register(TypeInfoTraits<Math::Vector3>::GetTypeInfo(), &WriteFloatTuple<Math::Vector3, 3>,
                      &ReadFloatTuple<Math::Vector3, 3>);
    oContext.Register(TypeInfoTraits<Math::Color>::GetTypeInfo(), &WriteFloatTuple<Math::Color, 4>,
                      &ReadFloatTuple<Math::Color, 4>);
}

bool PropertySerializers::ReadFloats(lua_State* pLua, int iIndex, float* pOut, int iCount)
{
    iIndex = iIndex < 0 ? lua_gettop(pLua) + iIndex + 1 : iIndex;
    if (!lua_istable(pLua, iIndex) || static_cast<int>(lua_objlen(pLua, iIndex)) != iCount)
    {
        return false;
    }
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
        lua_rawgeti(pLua, iIndex, i + 1);
        pOut[i] = static_cast<float>(lua_tonumber(pLua, -1));
        lua_pop(pLua, 1);
    }
    return true;
}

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
