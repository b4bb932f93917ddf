#pragma once
// The kinds of championship race: each picks the race manager's race mode for the race, and a time attack
// is ranked against the computer reference times of its race record. Held by value in the race record.

#include "Corvane/Core/StringEnumeration.h"

class ChampionshipRaceType : public Corvane::Core::StringEnumeration
{
public:
    enum RaceType
    {
        ClassicRace,
        TimeAttack,
        Sprint,
        Elimination,
        Tutorial,
        Undef
    };

    explicit ChampionshipRaceType(int iValue = Undef) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 7; }

    static const Corvane::Core::StringEnumerator s_aTable[7];
};
