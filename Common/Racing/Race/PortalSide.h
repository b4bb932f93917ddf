#pragma once
// Which crossing directions a gate reports: none (the gate is off), its normal direction, the reverse
// one, or both. The "Side" property of a gate's portal trigger holds it.

#include "Corvane/Core/StringEnumeration.h"

class PortalSide : public Corvane::Core::StringEnumeration
{
public:
    enum Side
    {
        NONE,
        NORMAL,
        REVERSE,
        BOTH
    };

    explicit PortalSide(int iValue = NONE) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 5; }

    static const Corvane::Core::StringEnumerator s_aTable[5];
};
