#pragma once
// The two cab variants of a truck model, as the paint-tool truck's "MeshType" property names them: the
// same entries as MeshType, in a table of the paint tool's own.

#include "Corvane/Core/StringEnumeration.h"

class PaintMeshType : public Corvane::Core::StringEnumeration
{
public:
    enum Variant
    {
        TYPE_A,
        TYPE_B
    };

    explicit PaintMeshType(int iValue = TYPE_A) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 3; }

    static const Corvane::Core::StringEnumerator s_aTable[3];
};
