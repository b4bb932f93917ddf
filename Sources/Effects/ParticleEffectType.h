#pragma once
// The kinds of pooled particle effects: an entry's value is the kind, its data word the number of
// instances the pool keeps of it, its name and display name the effect path. The table keeps its own
// order, not the order of the values, and ends with the end mark, which is no kind.

#include "Corvane/Core/StringEnumeration.h"

class ParticleEffectType : public Corvane::Core::StringEnumeration
{
public:
    enum Kind
    {
        SMOKE_BLACK,
        SPARK,
        SPARK_IMPACT,
        SMOKE_BRAKE,
        SMOKE_SAND,
        SMOKE_WHITE,
        SMOKE_WHITE_BIG,
        MOTO_SPARK,
        MOTO_SMOKE_BRAKE,
        SMOKE_BRAKE_CROSS,
        SMOKE_CROSS,
        SMOKE_CROSS_BIG
    };
    static constexpr int s_iKindCount = 12;

    explicit ParticleEffectType(int iValue = SMOKE_BLACK) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 13; }

    static const Corvane::Core::StringEnumerator s_aTable[13];
};
