#pragma once
// The definition of an engine event that actors receive: its name and its argument format, one letter
// per argument ("i" an integer). Games define their events once, when the program starts, and send them
// as Event values; a definition must outlive the events made from it.

#include "Corvane/Core/StringId.h"

#include <string>

namespace Corvane::Game
{

class EventDef
{
public:
    // A format letter other than 'i' is reported, and the format is cut before it.
    EventDef(const char* szName, const char* szFormat);
    EventDef(const EventDef&) = delete;
    EventDef& operator=(const EventDef&) = delete;

    Core::StringId GetName() const { return m_oName; }
    const std::string& GetFormat() const { return m_sFormat; }
    int GetArgumentCount() const { return static_cast<int>(m_sFormat.size()); }

private:
    Core::StringId m_oName;
    std::string m_sFormat;
};

} // namespace Corvane::Game
