#pragma once
// One contender of a championship as the results screens list it: the game's race manager fills it from
// the championship's standings or from a time attack's reference times, the HUD's results read it. A value
// record; main thread.

#include <string>

struct RcResultsEntry
{
    int m_iContender = -1; // the championship's id: 0 the player, -1 none
    std::u16string m_sName;
    int m_iPoints = 0;         // standings points after the race
    int m_iPreviousPoints = 0; // before it
    int m_iRaceSlot = -1;      // the contender's racer slot in the race; -1 when it is not on the grid
    int m_iTime = -1;          // ms: a time attack's reference time; -1 for none
};
