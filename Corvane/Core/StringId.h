#pragma once
// An interned name: equal texts give the same id, and ids compare by identity.
// Interned texts live until the process ends; interning is safe from any thread.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Corvane::Core
{

class StringId
{
public:
    StringId();
    explicit StringId(std::string_view sText);
    StringId(const char* szText);

    const std::string& GetString() const { return *m_pText; }
    const char* c_str() const { return m_pText->c_str(); }
    bool IsEmpty() const { return m_pText->empty(); }

    bool operator==(const StringId& oOther) const { return m_pText == oOther.m_pText; }
    bool operator!=(const StringId& oOther) const { return m_pText != oOther.m_pText; }
    std::size_t Hash() const { return std::hash<const void*>()(m_pText); }

    static const StringId s_empty;

private:
    const std::string* m_pText;
};

} // namespace Corvane::Core

template <> struct std::hash<Corvane::Core::StringId>
{
    std::size_t operator()(const Corvane::Core::StringId& oId) const { return oId.Hash(); }
};
