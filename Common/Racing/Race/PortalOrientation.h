#pragma once
// How a gate's rectangle stands: upright across the road, or lying flat and split along the world Y
// axis. The "Type" property of a gate's portal trigger holds it.

#include "Corvane/Core/StringEnumeration.h"

class PortalOrientation : public Corvane::Core::StringEnumeration
{
public:
    enum Orientation
    {
        VERTICAL,
        HORIZONTAL
    };

    explicit PortalOrientation(int iValue = VERTICAL) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 3; }

    static const Corvane::Core::StringEnumerator s_aTable[3];
};
