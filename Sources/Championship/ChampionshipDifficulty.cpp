/*
 * Defines the seven rows that give each difficulty value its name, ending with one for value 6.
 */
#include "Sources/Championship/ChampionshipDifficulty.h"

const Corvane::Core::StringEnumerator ChampionshipDifficulty::s_aTable[7] = {
    {Easy, 0, "Easy", "Easy"},       {Normal, 0, "Normal", "Normal"}, {Hard, 0, "Hard", "Hard"},
    {Expert, 0, "Expert", "Expert"}, {Count, 0, "Count", "Count"},    {Undef, 0, "Undef", "Undef"},
    {6, 0, "The end", "The end"}};
