#pragma once
// A coefficient set of the table "CoeffRatios" ("TUNING:/TRUCKUPGRADES.CFG"): the ratios and base values
// that turn a set-up's characteristics into the truck's physics. Only the record "Default" is used: the
// race manager copies it when it is created. A plain record owned by the race manager's factory.

#include "Corvane/Core/StringId.h"
#include "Platform/LuaPlus/LuaObject.h"
#include "Sources/Tuning/TruckBasisCharacteristics.h"
#include "Sources/Tuning/TruckRatio.h"

class TruckUpgradeCoeffsData
{
public:
    // Reads the ratios and the base values (a failed check is reported and ends the reading with false),
    // then the base curves, which are not checked.
    bool Build(const LuaPlus::LuaObject& LuaObj, const Corvane::Core::StringId& oKey);

    Corvane::Core::StringId m_oKey;
    float m_vRatios[E_RATIOS_COUNT] = {};
    TruckBasisCharacteristics m_oBasisCharacteristics;
};
