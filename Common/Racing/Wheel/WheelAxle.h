#pragma once
// Which axle of its vehicle a wheel belongs to, as the wheel's "Axle" property names it. Held by value
// in the wheel component; the table is filled at start-up.

#include "Corvane/Core/StringEnumeration.h"

class WheelAxle : public Corvane::Core::StringEnumeration
{
public:
    enum Axle
    {
        E_AXLE_FRONT,
        E_AXLE_REAR,
        E_AXLE_CENTER
    };

    explicit WheelAxle(int iValue = E_AXLE_CENTER) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 4; }

    static const Corvane::Core::StringEnumerator s_aTable[4];
};
