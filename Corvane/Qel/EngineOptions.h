#pragma once
// The engine's command-line options. The engine reads them; the game never does.
//   --data DIR  --profile DIR  --frames N  --level PATH  --input FILE  --gui-log FILE  --realtime
//   --quiet  --editor  --race NAME  --laps N  --opponents N  --players N  --championship ID  --online MODE
//   --online-service lan|steam  --online-players N  --net-record  --fake-player  --online-races N  --pace X
//   --player-name NAME  --help
// --editor runs the game in the engine's editor mode: the track tools that build actors run, and what they
// save goes through "Data:" into the data folder, each file written whole or not at all.
// --level and --input take paths in the engine's file system ("DATA:/..."); --input names an input script
// (Input/InputScript.h describes its format). --gui-log names a file of the machine's own (its folder must
// exist) that gets the GUI log of the run (Core/GuiLog.h), written at the end. --race asks the game for a
// quick race on the race of that key of its race table, with --laps laps, --opponents computer opponents
// and --players local players, 1 or 2 (the game's defaults when left out); --laps, --opponents and
// --players need --race. A --race without --input leaves the race to the game: nobody presses a key.
// --championship asks the game for the next race of the championship of that Id, instead of a quick race.
// Numbers are whole numbers from 0 up. --online asks the game to enter online play in that mode at start-up
// (the game says which modes it has), and --online-players N (1 up, needs --online) has the local player
// get ready in the lobby once N players are in it, --online-service steam has online play find its rooms
// among the online service's lobbies instead of the local network (without --online it only makes them
// current, so that an invitation can be followed), and --net-record (needs --online) records the session's
// game messages into the profile folder; --fake-player (needs --online) has the computer drive the local
// player's truck; --online-races N (1 up, needs --online) races that many races, then ends the run; with
// --online, --race, --laps and --opponents are the race the peer chooses when it hosts; --pace X runs X
// simulated seconds per second of real time
// (--realtime is --pace 1, and so is an --online run without --pace);
// --player-name names local player 0 in the profile. Texts of --online and --player-name have at most
// 32 characters.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Corvane
{

struct EngineOptions
{
    // What --race, --laps and --opponents ask of the game.
    struct QuickRace
    {
        std::string m_sRace;
        std::optional<int> m_oLaps;
        std::optional<int> m_oOpponents;
        std::optional<int> m_oPlayers; // 1 or 2
        // No input script drives the run: the local players stay parked, and nobody presses a key.
        bool m_bParked = false;
    };

    std::string m_sDataFolder = "Data";
    std::string m_sProfileFolder; // empty: the per-user default
    std::optional<long long> m_oFrameLimit;
    std::string m_sFirstLevel;           // empty: the game's first level
    std::string m_sInputScript;          // empty: no input script
    std::string m_sGuiLog;               // empty: no GUI log
    std::string m_sOnline;               // empty: no online play at start-up
    std::string m_sOnlineService;        // "lan", "steam", or empty: the game's default
    std::optional<int> m_oOnlinePlayers; // players in the lobby at which the local one gets ready
    std::string m_sPlayerName;           // empty: the profile's own name
    std::optional<double> m_oPace;       // simulated seconds per real second, above 0
    bool m_bRealTime = false;
    bool m_bNetRecord = false;
    bool m_bFakePlayer = false;
    std::optional<int> m_oOnlineRaces; // races of an online run before it ends
    bool m_bQuiet = false;
    bool m_bEditor = false;
    bool m_bHelp = false;
    std::optional<QuickRace> m_oQuickRace;
    std::optional<int> m_oChampionship; // the Id --championship names

    static constexpr double s_dMaxPace = 1000.0;
    static constexpr std::size_t s_uMaxTextOption = 32;

    // Reads the options; an unknown option, a missing or malformed value is reported in oErrors and the
    // option skipped.
    static EngineOptions Parse(int iArgc, char** pArgv, std::vector<std::string>& oErrors);
    // The options, one a line, for --help and after a refused option.
    static const char* GetUsage();
};

} // namespace Corvane
