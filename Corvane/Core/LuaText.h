#pragma once
// Writing values as Lua source text, for the files the engine writes (levels).

#include <string>
#include <string_view>

namespace Corvane::Core
{

class LuaText
{
public:
    // A Lua string literal holding exactly the text.
    static std::string Quote(std::string_view sText);
    // A number that reads back as the same float.
    static std::string Number(float fValue);
    static std::string Integer(long long iValue);
};

} // namespace Corvane::Core
