#pragma once
// Reads the championship's two Lua data files into the championship manager when it is created: the
// computer drivers (table AIPlayers of AIPLAYERS.CFG), then the common reward tables and the championships
// with their races (tables CommonData and Championships of CHAMPIONSHIP.CFG). Each file runs in a sandbox of
// its own, so each holds its own tables. Main thread, once.
//
// What a file must keep, or it is refused (reported with the file, and the game does not start):
// - at least 18 AIPlayers, each with the strings Name, ShortName and Nationality (localisation keys);
// - per difficulty, PlayerIDPatterns rows of ten different contender Ids, the player (0) first and every
//   other one an AIPlayers Id;
// - championship Ids 0 to count - 1 in table order, race Ids 0 to race count - 1 in Races order;
// - a Difficulty of 0 to 3 (Easy to Expert) for championships and races, a LapCount from 0, a Level string
//   (a key of the race table) for every race, and for a time attack nine AITimes of three numbers each
//   ({minutes, seconds, hundredths}).
// Entries beyond the tables' room (more than 18 AIPlayers, 20 championships, 10 races, 10 UnlockedBy Ids)
// are reported and left out; any other missing number reads as 0, a missing flag as false.

class GwChampionshipManager;

class ChampionshipTablesReader
{
public:
    static constexpr const char* s_szChampionshipsFile = "DATA:/TUNING/CHAMPIONSHIP.CFG";
    static constexpr const char* s_szAiPlayersFile = "DATA:/TUNING/AIPLAYERS.CFG";

    // CV_OK, or CV_E_FAILED when either file is missing, does not run or is refused. The manager's tables
    // are partly filled after a failure.
    static int Read(GwChampionshipManager& oManager);
};
