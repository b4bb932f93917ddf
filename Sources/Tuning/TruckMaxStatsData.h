#pragma once
// The maxima of the first five characteristics for one truck model, a record of the table "MaxStats"
// ("TUNING:/TRUCKUPGRADES.CFG"), which holds one per model. A plain record owned by the race manager's
// factory.

#include "Corvane/Core/StringId.h"
#include "Platform/LuaPlus/LuaObject.h"
#include "Sources/Tuning/TruckCharacteristic.h"

class TruckMaxStatsData
{
public:
    static constexpr int s_iStatCount = E_CHARACTERISTICS_SUSPENSION; // Speed to EngineResistance

    // Reads the five maxima, then the model; a failed check is reported and ends the reading with false.
    bool Build(const LuaPlus::LuaObject& LuaObj, const Corvane::Core::StringId& oKey);

    Corvane::Core::StringId m_oKey;
    int m_vMaxStats[s_iStatCount] = {20, 20, 20, 20, 20};
    int m_iTruck = 0; // the truck model
};
