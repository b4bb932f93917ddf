#include "Corvane/Core/StringId.h"

#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_set>

namespace Corvane::Core
{

namespace
{

// Looked up by view, so that a text already interned costs no string.
struct TextHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view sText) const { return std::hash<std::string_view>{}(sText); }
};

struct InternTable
{
    std::mutex m_oLock;
    std::unordered_set<std::string, TextHash, std::equal_to<>> m_oTexts;
};

// Built on first use so that ids made during static initialisation are safe.
InternTable& GetInternTable()
{
    static InternTable* s_pTable = new InternTable();
    return *s_pTable;
}

const std::string* Intern(std::string_view sText)
{
    InternTable& oTable = GetInternTable();
    std::lock_guard<std::mutex> oGuard(oTable.m_oLock);
    if (const auto it = oTable.m_oTexts.find(sText); it != oTable.m_oTexts.end())
    {
        return &*it;
    }
    return &*oTable.m_oTexts.emplace(sText).first;
}

} // namespace

const StringId StringId::s_empty;

StringId::StringId() : m_pText(Intern(std::string_view())) {}

StringId::StringId(std::string_view sText) : m_pText(Intern(sText)) {}

StringId::StringId(const char* szText)
    : m_pText(Intern(szText ? std::string_view(szText) : std::string_view()))
{
}

} // namespace Corvane::Core
