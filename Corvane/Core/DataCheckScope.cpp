/*
 * Keeps a stack of kind and name pointers for each thread: the constructor pushes, the destructor
 * pops the top, and Describe joins the open entries. A destructor does not check that the top
 * entry is its own, hence the reverse closing order.
 */
#include "Corvane/Core/DataCheckScope.h"

#include <cstring>
#include <utility>
#include <vector>

namespace Corvane::Core
{

namespace
{

std::vector<std::pair<const char*, const char*>>& OpenScopes()
{
    thread_local std::vector<std::pair<const char*, const char*>> s_vScopes;
    return s_vScopes;
}

} // namespace

DataCheckScope::DataCheckScope(const char* szKind, const char* szName)
{
    OpenScopes().emplace_back(szKind ? szKind : "", szName ? szName : "");
}

DataCheckScope::~DataCheckScope()
{
    if (!OpenScopes().empty())
    {
        OpenScopes().pop_back();
    }
}

std::string DataCheckScope::Describe()
{
    const std::vector<std::pair<const char*, const char*>>& vScopes = OpenScopes();
    std::string sText;
    for (std::size_t i = 0; i < vScopes.size(); ++i)
    {
        const auto& [szKind, szName] = vScopes[i];
        // Only neighbours of one kind collapse: actor A, actor B, property P reads "actor B,
        // property P".
        if (i + 1 < vScopes.size() && std::strcmp(vScopes[i + 1].first, szKind) == 0)
        {
            continue;
        }
        sText += (sText.empty() ? "" : ", ") + std::string(szKind) + (*szKind && *szName ? " " : "") + szName;
    }
    return sText;
}

std::size_t DataCheckScope::GetDepth()
{
    return OpenScopes().size();
}

void DataCheckScope::CloseAbove(std::size_t uDepth)
{
    // Without this test, resize would add null entries when the stack is already lower.
    if (OpenScopes().size() > uDepth)
    {
        OpenScopes().resize(uDepth);
    }
}

} // namespace Corvane::Core
