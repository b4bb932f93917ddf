#pragma once
// Names what is being read while it lives (a data file, an actor, a component, a property): a data check
// that fails meanwhile carries the names of every open scope, outermost first, as in "level
// DATA:/LEVELS/TRACK.CLM, actor Gate, component GwRace, property Laps". A scope right inside one of the
// same kind (a child actor inside its parent) names the innermost only. The texts are not copied, so
// opening a scope costs no allocation: they must outlive it. Per thread; scopes close in reverse order.

#include <cstddef>
#include <string>

namespace Corvane::Core
{

class DataCheckScope
{
public:
    DataCheckScope(const char* szKind, const char* szName);
    ~DataCheckScope();
    DataCheckScope(const DataCheckScope&) = delete;
    DataCheckScope& operator=(const DataCheckScope&) = delete;

    // The open scopes as one text; empty when none is open.
    static std::string Describe();
    // The number of open scopes, and closing every scope above a depth: for a caller that regains control
    // after a Lua error jumped over the scopes opened below it.
    static std::size_t GetDepth();
    static void CloseAbove(std::size_t uDepth);
};

} // namespace Corvane::Core
