#pragma once
// One car variant of the showroom, a record of the table "Halvards" ("TUNING:/HALVARD.CFG"): the car's
// generation, its colour and its wheel set. A plain record owned by the race manager's factory; the
// showroom reads it.

#include "Corvane/Core/StringId.h"
#include "Platform/LuaPlus/LuaObject.h"

class HalvardType
{
public:
    // Reads all three values before storing any (a failed check is reported and ends the reading with
    // false), then brings them into range: type 0 or 1, colour 0-5, wheel 0-2 (always 0 for type 1).
    bool Build(const LuaPlus::LuaObject& LuaObj, const Corvane::Core::StringId& oKey);

    Corvane::Core::StringId m_oKey;
    int m_iType = 0;
    int m_iColor = 0;
    int m_iWheel = 0;
};
