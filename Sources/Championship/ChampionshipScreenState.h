#pragma once
// The screen the championship screens show, or what they are doing between two screens; the Lua screens
// compare their state with the table of this name ("ChampionshipScreenState.Garage").

#include "Corvane/Core/StringEnumeration.h"

class ChampionshipScreenState : public Corvane::Core::StringEnumeration
{
public:
    enum State
    {
        None,       // the screens are closed
        Transition, // a screen library is being left or entered
        FirstLaunch,
        ChampionshipSelection,
        Garage,
        RaceSelection,
        Upgrades,
        ColorPreset,
        ColorCustom,
        ChangeTruck,
        Results,
        Statistics,
        InGame, // a race is being launched
        Count
    };

    explicit ChampionshipScreenState(int iValue = None) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 14; }
    // A value of the table, end mark excluded.
    static bool IsState(int iValue) { return iValue >= None && iValue < Count; }

    static const Corvane::Core::StringEnumerator s_aTable[14];
};
