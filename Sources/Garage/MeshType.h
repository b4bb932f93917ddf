#pragma once
// The two cab variants of a truck model, as the tuning truck's "MeshType" property names them. Variant A
// shows the parts of body code 17, variant B those of body code 33.

#include "Corvane/Core/StringEnumeration.h"

class MeshType : public Corvane::Core::StringEnumeration
{
public:
    enum Variant
    {
        TYPE_A,
        TYPE_B
    };

    explicit MeshType(int iValue = TYPE_A) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 3; }

    static const Corvane::Core::StringEnumerator s_aTable[3];
};
