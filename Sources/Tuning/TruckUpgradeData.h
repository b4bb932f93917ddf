#pragma once
// One rank of one upgrade element, a record of the table "TruckUpgrades" ("TUNING:/TRUCKUPGRADES.CFG"):
// where it fits, what it costs, what it adds to each characteristic and, for bodywork, which body-part rows
// it switches. A plain record owned by the race manager's factory; set-ups and slots refer to it.

#include "Corvane/Core/StringId.h"
#include "Platform/LuaPlus/LuaObject.h"
#include "Sources/Tuning/TruckCharacteristic.h"

class TruckUpgradeData
{
public:
    static constexpr unsigned int s_uElementCount = 28; // elements 0-27; 28 is none
    static constexpr unsigned int s_uCategoryCount = 5; // categories 0-4; 5 is none
    static constexpr unsigned int s_uModelCount = 6;    // truck models 0-5; 6 is none
    static constexpr int s_iPositionCount = 6;
    // Element 0 names the truck model; elements 1-8 are bodywork; the others are shared by all models.
    static constexpr unsigned int s_uCategoryModel = 0;
    static constexpr unsigned int s_uCategoryBodywork = 1;

    // Reads the upgrade's fields; a failed check is reported and ends the reading with false. A category or
    // element out of range keeps its default (none); so does a bodywork truck out of range.
    bool Build(const LuaPlus::LuaObject& LuaObj, const Corvane::Core::StringId& oKey);

    Corvane::Core::StringId m_oKey;
    unsigned int m_uCategory = s_uCategoryCount;
    unsigned int m_uElement = s_uElementCount;
    unsigned int m_uRank = 0;     // 0-5; for bodywork 0 is the A_ variant and 1 the B_ variant
    unsigned int m_uPrice = 1000; // credits
    int m_vCharacteristics[E_CHARACTERISTICS_COUNT] = {};
    // Body-part row positions a bodywork upgrade switches; the list ends at the first -1.
    int m_aPositions[s_iPositionCount] = {-1, -1, -1, -1, -1, -1};
    unsigned int m_uTruck = s_uModelCount; // the model of a per-model (category 0 or 1) upgrade
};
