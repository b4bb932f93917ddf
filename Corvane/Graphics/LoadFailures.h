#pragma once
// The loads that tests make fail, for the resource managers' failure paths: a result code per file path,
// matched without regard to case. Each manager that takes injected failures keeps one; main thread.

#include "Corvane/Core/VirtualPath.h"

#include <map>
#include <string>

namespace Corvane::Graphics
{

class LoadFailures
{
public:
    // Loads of that path fail with the code from now on; 0 lifts it.
    void Set(const Core::VirtualPath& oPath, int iCode);
    void Clear() { m_oCodes.clear(); }
    // The code loads of that path fail with, or 0.
    int Find(const Core::VirtualPath& oPath) const;

private:
    static std::string Key(const Core::VirtualPath& oPath);

    std::map<std::string, int> m_oCodes; // by upper-cased path
};

} // namespace Corvane::Graphics
