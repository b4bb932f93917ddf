#pragma once
// One named colour range of the table "TruckColors" ("TUNING:/TRUCKCOLOR.CFG"): the start and end colour of
// one of a paint's three gradients. A plain record: the factory's records and the race manager's own
// colours (racer and custom colours, with an empty key) are both of this type.

#include "Corvane/Core/StringId.h"
#include "Corvane/Math/Vector4.h"
#include "Platform/LuaPlus/LuaObject.h"

class TruckColorData
{
public:
    // Reads "Start" and "End"; a failed check is reported and ends the reading with false.
    bool Build(const LuaPlus::LuaObject& LuaObj, const Corvane::Core::StringId& oKey);

    Corvane::Core::StringId m_oKey;
    Corvane::Math::Vector4 m_vStart; // colour, fourth component 0
    Corvane::Math::Vector4 m_vEnd;   // colour, fourth component 0
};
