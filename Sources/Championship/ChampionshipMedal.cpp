/*
 * Turns a championship's outcome into a medal and compares two medals. The comparison goes through
 * Grade because the raw values put None (-1) below Gold (0).
 */
#include "Sources/Championship/ChampionshipMedal.h"

const Corvane::Core::StringEnumerator ChampionshipMedal::s_aTable[6] = {
    {None, 0, "None", "None"},
    {Gold, 0, "Gold", "Gold"},
    {Silver, 0, "Silver", "Silver"},
    {Bronze, 0, "Bronze", "Bronze"},
    {Platinium, 0, "Platinium", "Platinium"},
    {5, 0, "The end", "The end"}};

namespace
{

// Platinium 0, Gold 1, Silver 2, Bronze 3, None 4: a larger grade is a worse medal.
int Grade(int iMedal)
{
    switch (iMedal)
    {
    case ChampionshipMedal::Platinium:
        return 0;
    case ChampionshipMedal::None:
        return 4;
    default:
        return iMedal + 1;
    }
}

} // namespace

ChampionshipMedal ChampionshipMedal::FromRank(int iBestFinalRank, bool bPlatinum)
{
    // The flag decides alone, whatever the rank.
    if (bPlatinum)
    {
        return ChampionshipMedal(Platinium);
    }
    // Ranks 0 to 2 equal the medal values, so 1 gives Silver; 3 or -1 gives None.
    return ChampionshipMedal(iBestFinalRank >= Gold && iBestFinalRank <= Bronze ? iBestFinalRank : None);
}

bool ChampionshipMedal::IsWorseThan(const ChampionshipMedal& oOther) const
{
    return Grade(*this) > Grade(oOther);
}
