#pragma once
// Checks every property of a set of registered component classes the way level designers and scripts
// use them: a generated level holds one actor per class; each property is read through Lua GetValue,
// changed through SetValue, read back, the level is saved and loaded again, and the new value must be
// there. The new values come from each property's kind, so a new property brings its own case.

#include "Corvane/Core/StringId.h"

#include <string>
#include <vector>

class PropertyRoundTrip
{
public:
    // Needs the Lua host, the file system's data folder and the classes registered (with their Lua
    // class tables). Returns one line per failure; empty when every property of every class round-trips.
    static std::vector<std::string> Run(const std::vector<Corvane::Core::StringId>& oClasses);
};
