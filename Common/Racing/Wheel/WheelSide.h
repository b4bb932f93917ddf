#pragma once
// Which side of its vehicle a wheel sits on, as the wheel's "Side" property names it. Held by value in
// the wheel component; the table is filled at start-up.

#include "Corvane/Core/StringEnumeration.h"

class WheelSide : public Corvane::Core::StringEnumeration
{
public:
    enum Side
    {
        E_SIDE_LEFT,
        E_SIDE_RIGHT,
        E_SIDE_CENTER
    };

    explicit WheelSide(int iValue = E_SIDE_CENTER) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 4; }

    static const Corvane::Core::StringEnumerator s_aTable[4];
};
