/*
 * Pairs each race kind with its text, row k holding value k; SizeOf counts the closing row 6 among
 * its 7.
 */
#include "Sources/Championship/ChampionshipRaceType.h"

const Corvane::Core::StringEnumerator ChampionshipRaceType::s_aTable[7] = {
    {ClassicRace, 0, "ClassicRace", "ClassicRace"},
    {TimeAttack, 0, "TimeAttack", "TimeAttack"},
    {Sprint, 0, "Sprint", "Sprint"},
    {Elimination, 0, "Elimination", "Elimination"},
    {Tutorial, 0, "Tutorial", "Tutorial"},
    {Undef, 0, "Undef", "Undef"},
    {6, 0, "The end", "The end"}};
