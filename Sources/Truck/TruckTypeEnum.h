#pragma once
// The six truck models, as the "TruckType" properties of trucks, garages and tuning scenes name them.

#include "Corvane/Core/StringEnumeration.h"

class TruckTypeEnum : public Corvane::Core::StringEnumeration
{
public:
    enum Model
    {
        COE_1,
        COE_2,
        COE_3,
        LN_1,
        LN_2,
        LN_3
    };

    explicit TruckTypeEnum(int iValue = COE_1) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 7; }

    static const Corvane::Core::StringEnumerator s_aTable[7];
};
