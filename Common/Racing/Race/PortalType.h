#pragma once
// What a gate is to the race: the start line, the end line of a point-to-point race or a numbered
// checkpoint. The "Type" property of a gate's portal action holds it.

#include "Corvane/Core/StringEnumeration.h"

class PortalType : public Corvane::Core::StringEnumeration
{
public:
    enum Type
    {
        START_LINE,
        END_LINE,
        CHECK_POINT
    };

    explicit PortalType(int iValue = START_LINE) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 4; }

    static const Corvane::Core::StringEnumerator s_aTable[4];
};
