#pragma once
// The locale variables of the environment (LC_ALL, LC_MESSAGES, LANG) that choose the system language, as
// they were when it was made, put back when it goes: tests that set them hold one.

#include <array>
#include <optional>
#include <string>

namespace Corvane::Core::Testing
{

class ScopedLocaleVariables
{
public:
    ScopedLocaleVariables();
    ~ScopedLocaleVariables();
    ScopedLocaleVariables(const ScopedLocaleVariables&) = delete;
    ScopedLocaleVariables& operator=(const ScopedLocaleVariables&) = delete;

    // Sets the variable, or unsets it for null.
    static void Set(const char* szName, const char* szValue);

private:
    static constexpr std::array<const char*, 3> s_aNames = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::array<std::optional<std::string>, s_aNames.size()> m_aValues;
};

} // namespace Corvane::Core::Testing
