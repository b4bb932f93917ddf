#pragma once
// The championship difficulties, which pick the computer drivers and index the per-difficulty tables.

#include "Corvane/Core/StringEnumeration.h"

class ChampionshipDifficulty : public Corvane::Core::StringEnumeration
{
public:
    enum Difficulty
    {
        Easy,
        Normal,
        Hard,
        Expert,
        Count,
        Undef
    };

    explicit ChampionshipDifficulty(int iValue = Undef) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 7; }

    static const Corvane::Core::StringEnumerator s_aTable[7];
};
