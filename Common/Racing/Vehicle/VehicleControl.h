#pragma once
// Who drives a vehicle, as its "Control" property names it: a player on this machine, the computer
// driver, or a remote peer. Held by value in the vehicle component; the table is filled at start-up.

#include "Corvane/Core/StringEnumeration.h"

class VehicleControl : public Corvane::Core::StringEnumeration
{
public:
    enum Kind
    {
        E_CONTROL_HUMAN,
        E_CONTROL_AI,
        E_CONTROL_NETWORK
    };

    explicit VehicleControl(int iValue = E_CONTROL_AI) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 4; }

    static const Corvane::Core::StringEnumerator s_aTable[4];
};

// The enumeration object of a value (its table index, GetIndex of the value).
VehicleControl VehicleControlEnum(int iValue);
