#pragma once
// The colour presets of one truck model, a record of the table "TruckColorPresets"
// ("TUNING:/TRUCKCOLOR.CFG") keyed by the model's name ("COE_01" ... "LN_03"). A plain record owned by the
// race manager's factory, which turns the entries into paints when it is created.

#include "Corvane/Core/StringId.h"
#include "Platform/LuaPlus/LuaObject.h"
#include "Sources/Tuning/TruckColorPresetEntry.h"

#include <vector>

class TruckColorPreset
{
public:
    // Stores the key, then reads the entries.
    bool Build(const LuaPlus::LuaObject& LuaObj, const Corvane::Core::StringId& oKey);
    // Appends one entry per value of the table that is itself a table; the first entry that fails a check is
    // reported and ends the reading with false, the entries before it kept.
    bool Build(const LuaPlus::LuaObject& LuaObj);

    Corvane::Core::StringId m_oKey;
    std::vector<TruckColorPresetEntry> m_vEntries;
};
