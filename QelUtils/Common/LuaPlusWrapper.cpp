#include "QelUtils/Common/LuaPlusWrapper.h"

#include "Corvane/Core/DataCheck.h"
#include "Platform/LuaPlus/LuaTableIterator.h"

#include <initializer_list>

namespace LuaPlus
{

bool LuaPlusWrapper::Get(LuaObject oValue, std::string& sOut)
{
    if (!oValue.IsString())
    {
        return false;
    }
    sOut = oValue.GetString();
    return true;
}

bool LuaPlusWrapper::Get(LuaObject oValue, Corvane::Core::StringId& oOut)
{
    if (!oValue.IsString())
    {
        return false;
    }
    oOut = Corvane::Core::StringId(oValue.GetString());
    return true;
}

bool LuaPlusWrapper::Get(LuaObject oValue, int& iOut)
{
    if (!oValue.IsInteger())
    {
        return false;
    }
    iOut = oValue.GetInteger();
    return true;
}

bool LuaPlusWrapper::Get(LuaObject oValue, unsigned int& uOut)
{
    if (!oValue.IsInteger())
    {
        return false;
    }
    uOut = static_cast<unsigned int>(oValue.GetInteger());
    return true;
}

bool LuaPlusWrapper::Get(LuaObject oValue, float& fOut)
{
    if (!oValue.IsNumber())
    {
        return false;
    }
    fOut = static_cast<float>(oValue.GetNumber());
    return true;
}

bool LuaPlusWrapper::Get(const LuaObject& oValue, std::vector<std::string>& vOut)
{
    if (!oValue.IsTable())
    {
        return false;
    }
    vOut.clear();
    vOut.resize(oValue.GetTableCount());
    std::string sLast;
    std::size_t i = 0;
    for (LuaTableIterator it(oValue); it && i < vOut.size(); it.Next(), ++i)
    {
        if (it.GetValue().IsString())
        {
            sLast = it.GetValue().GetString();
        }
        vOut[i] = sLast;
    }
    return true;
}

// The data check stays in each overload so that its report names the reader.
bool LuaPlusWrapper::Get(const LuaObject& oValue, Corvane::Math::Vector3& vOut)
{
    if (!oValue.IsTable())
    {
        return false;
    }
    LuaTableIterator it(oValue);
    for (float* pComponent : {&vOut.x, &vOut.y, &vOut.z})
    {
        if (!CV_TEST(it))
        {
            return false;
        }
        *pComponent = it.GetValue().GetFloat();
        it.Next();
    }
    return true;
}

bool LuaPlusWrapper::Get(const LuaObject& oValue, Corvane::Math::Vector4& vOut)
{
    if (!oValue.IsTable())
    {
        return false;
    }
    LuaTableIterator it(oValue);
    for (float* pComponent : {&vOut.x, &vOut.y, &vOut.z, &vOut.w})
    {
        if (!CV_TEST(it))
        {
            return false;
        }
        *pComponent = it.GetValue().GetFloat();
        it.Next();
    }
    return true;
}

} // namespace LuaPlus
