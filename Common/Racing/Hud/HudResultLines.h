#pragma once
// What the results table of a HUD player panel lists: a racer's line (name, highlight and stamp of a local
// player), a championship contender's, the points a line won, and the tables the results steps fill with
// them (the race's results, a championship time attack's ranking among the reference times, the points
// won, the standings after the race). Free functions on the panel's result lines; main thread, within the
// results' steps.

#include <cstdint>
#include <string>

class HudPlayerPanel;
class RcVehicleRaceStats;

namespace HudResultLines
{

// Line iLine (0 to 9) names the racer: its highlight for a human-driven truck, the first stamp for the
// panel's own racer (the second for the other local player's), no time and no points; nothing for a null
// racer or a line outside the table.
void SetRacer(HudPlayerPanel& oPanel, int iLine, const RcVehicleRaceStats* pRacer);
// Line iLine names a championship contender, highlighted with the first stamp when it is the player.
void SetContender(HudPlayerPanel& oPanel, int iLine, const std::u16string& sName, bool bPlayer);
// Line iLine shows the points before and after and the points won ("+%d" and the points' name), and plays
// "score"; the player's line enters step 9 when its clip ends.
void SetScore(HudPlayerPanel& oPanel, int iLine, int iPoints, int iPreviousPoints, bool bPlayer);

// The race's results, ranked: a line per racer with its time (none in elimination and last truck running,
// the no-time text before the finish); the lines after the racers stopped. A championship time attack
// lists the reference times with the player's best lap placed among them instead.
void FillRaceResults(HudPlayerPanel& oPanel);
// The points the race gave: a championship's standings before the race with the points won; online, each
// racer's points of the session with 10 - place won by a running truck (0 for a destroyed one).
void FillPoints(HudPlayerPanel& oPanel);
// The standings after the race: a championship time attack's in their order with their points; otherwise
// by the session's grid (online) or the championship's standings, each with its racer's line and points; a
// line whose grid entry names no racer slot of the race (a peer's grid is outside data) is left empty.
void FillStandings(HudPlayerPanel& oPanel);

// "--'--\"--", for a time that is not there.
const std::u16string& NoTimeText();

} // namespace HudResultLines
