#pragma once
// The maxima of the first five characteristics for one truck model, a record of the table "MaxStats"
// ("TUNING:/TRUCKUPGRADES.CFG"), which holds one per model. A plain record owned by the race manager's
// factory.

#include "Corvane/Core/StringId.h"
#include "Platform/LuaPlus/LuaObject.h"
#include "QelUtils/Common/QelFactory.h"
#include "Sources/Tuning/TruckCharacteristic.h"
#include "Sources/Tuning/TruckUpgradeData.h"

class TruckMaxStatsData
{
public:
    static constexpr int s_iStatCount = E_CHARACTERISTICS_SUSPENSION; // Speed to EngineResistance
    // The maxima of every truck model, as the race manager keeps them.
    using ModelMaxima = int[TruckUpgradeData::s_uModelCount][s_iStatCount];

    // Reads the five maxima, then the model; a failed check is reported and ends the reading with false.
    bool Build(const LuaPlus::LuaObject& LuaObj, const Corvane::Core::StringId& oKey);
    // Every model takes the maxima a record has by default, for a table that gives it none.
    static void ResetMaxima(ModelMaxima& aMaxima);
    // Each record of the table gives its model's maxima, in table order; a record of a model out of range
    // is reported and ends the copy with false, the models before it kept.
    static bool CopyMaxima(const QelFactory<TruckMaxStatsData>& oTable, ModelMaxima& aMaxima);

    Corvane::Core::StringId m_oKey;
    int m_vMaxStats[s_iStatCount] = {20, 20, 20, 20, 20};
    int m_iTruck = 0; // the truck model
};
