#pragma once
// The showroom cars and their generations, as the showroom car's "CarType" property names them. The new
// generations (CT_NEW_BRISA, CT_NEW_TORVO) are the ones that may boost.

#include "Corvane/Core/StringEnumeration.h"

class CarType : public Corvane::Core::StringEnumeration
{
public:
    enum Car
    {
        CT_NEW_BRISA,
        CT_OLD_BRISA,
        CT_NEW_TORVO,
        CT_OLD_TORVO
    };

    explicit CarType(int iValue = CT_NEW_BRISA) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 5; }

    static const Corvane::Core::StringEnumerator s_aTable[5];
};
