#pragma once
// A coefficient set of the table "CoeffRatios" ("TUNING:/TRUCKUPGRADES.CFG"): the ratios and base values
// that turn a set-up's characteristics into the truck's physics. Only the record "Default" is used: the
// race manager copies it when it is created. A plain record owned by the race manager's factory.

#include "Corvane/Core/StringId.h"
#include "Platform/LuaPlus/LuaObject.h"
#include "QelUtils/Common/QelFactory.h"
#include "Sources/Tuning/TruckBasisCharacteristics.h"
#include "Sources/Tuning/TruckRatio.h"

class TruckUpgradeCoeffsData
{
public:
    // Reads the ratios and the base values (a failed check is reported and ends the reading with false),
    // then the base curves, which are not checked.
    bool Build(const LuaPlus::LuaObject& LuaObj, const Corvane::Core::StringId& oKey);
    // The record "Default" of the table; null (reported) without one, or when its speed or acceleration
    // curve is empty or ends at 0, or its ground damping curve has fewer than two values: the gearbox curves
    // are scaled by their last value and the damping takes the first two, so such a set would break every
    // truck.
    static const TruckUpgradeCoeffsData* FindDefault(const QelFactory<TruckUpgradeCoeffsData>& oTable);

    Corvane::Core::StringId m_oKey;
    float m_vRatios[E_RATIOS_COUNT] = {};
    TruckBasisCharacteristics m_oBasisCharacteristics;
};
