#pragma once
// A championship race asked for on the command line, until the championship screens ask for one: the
// steps the screens would take to race the next race of a championship, and what the run prints of the
// championship around it. Main thread.

#include <cstdio>

class GwChampionshipManager;
class GwRaceManager;
class RcRace;

namespace Corvane::Game
{
class GameEngine;
}

class GwChampionshipRun
{
public:
    // In the menu level: player 0's profile is bound and its autosave loaded, as the title's Start does; the
    // championship of that Id becomes current, the race manager enters a championship session, the next
    // race is selected and launched (nine opponents), after the standings are printed. CV_E_FAILED, with
    // the reason on stderr and nothing launched, for an Id no championship has, a locked championship, or
    // one without a race to launch.
    static int Start(GwChampionshipManager& oChampionships, GwRaceManager& oRaces,
                     Corvane::Game::GameEngine& oEngine, int iChampionshipId, std::FILE* pOut);
    // Once the HUD's results have recorded the race: its results printed, then its state, the standings,
    // the credits, the pending rewards and the completion percentage.
    static void Finish(const GwChampionshipManager& oChampionships, const RcRace& oRace, std::FILE* pOut);
    // One line per standings place of the current championship: its place from 1, the contender's name and
    // points.
    static void PrintStandings(const GwChampionshipManager& oChampionships, std::FILE* pOut);
};
