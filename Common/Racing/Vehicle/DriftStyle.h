#pragma once
// Which brake inputs make a vehicle drift, as its "Drift Style" property names it: the human controller
// turns the brake styles into drift requests, the physics step handles the arcade drift. Held by value
// in the vehicle component; the table is filled at start-up.

#include "Corvane/Core/StringEnumeration.h"

class DriftStyle : public Corvane::Core::StringEnumeration
{
public:
    enum Style
    {
        E_DRIFT_NONE,
        E_DRIFT_HANDBRAKE,
        E_DRIFT_BRAKE,
        E_DRIFT_BRAKE_HANDBRAKE,
        E_DRIFT_ARCADE
    };

    explicit DriftStyle(int iValue = E_DRIFT_HANDBRAKE) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 6; }

    static const Corvane::Core::StringEnumerator s_aTable[6];
};
