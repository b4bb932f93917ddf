/*
 * Gives each state value its text name, in enum order, with the Count entry last as the end mark.
 */
#include "Sources/Championship/ChampionshipScreenState.h"

// A new state needs its entry before Count, and the 14 here, in the declaration and in SizeOf()
// raised together.
const Corvane::Core::StringEnumerator ChampionshipScreenState::s_aTable[14] = {
    {None, 0, "None", "None"},
    {Transition, 0, "Transition", "Transition"},
    {FirstLaunch, 0, "FirstLaunch", "FirstLaunch"},
    {ChampionshipSelection, 0, "ChampionshipSelection", "ChampionshipSelection"},
    {Garage, 0, "Garage", "Garage"},
    {RaceSelection, 0, "RaceSelection", "RaceSelection"},
    {Upgrades, 0, "Upgrades", "Upgrades"},
    {ColorPreset, 0, "ColorPreset", "ColorPreset"},
    {ColorCustom, 0, "ColorCustom", "ColorCustom"},
    {ChangeTruck, 0, "ChangeTruck", "ChangeTruck"},
    {Results, 0, "Results", "Results"},
    {Statistics, 0, "Statistics", "Statistics"},
    {InGame, 0, "InGame", "InGame"},
    {Count, 0, "The end", "The end"}};
