#include "Corvane/Core/StringId.h"

#include <mutex>
#include <unordered_set>

namespace Corvane::Core
{

namespace
{

struct InternTable
{
    std::mutex m_oLock;
    std::unordered_set<std::string> m_oTexts;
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
