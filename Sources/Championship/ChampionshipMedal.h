#pragma once
// The medal of a championship, from its platinum flag and the player's best final rank, and the overall
// medal of every championship but the training one. Platinium ranks above Gold; None is the worst.

#include "Corvane/Core/StringEnumeration.h"

class ChampionshipMedal : public Corvane::Core::StringEnumeration
{
public:
    enum Medal
    {
        Platinium = -2,
        None = -1,
        Gold = 0,
        Silver = 1,
        Bronze = 2
    };

    explicit ChampionshipMedal(int iValue = None) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 6; }

    // The medal of a best final rank (0 first, -1 never completed), Platinium with the platinum flag.
    static ChampionshipMedal FromRank(int iBestFinalRank, bool bPlatinum);
    // True when this medal is worse than the other one.
    bool IsWorseThan(const ChampionshipMedal& oOther) const;

    static const Corvane::Core::StringEnumerator s_aTable[6];
};
