/*
 * Turns the command line into an EngineOptions in two passes. The loop in Parse sets a flag or
 * hands an option and the argument after it to ReadValueOption, which finds the field and converts
 * the text. Checks that involve several options come after the loop, so the order on the command
 * line does not matter to them. The quick race is gathered in a local and reaches the result only
 * when a race is named. Errors are appended to the caller's list and parsing goes on, so one run
 * can report several.
 */
#include "Corvane/Qel/EngineOptions.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

namespace Corvane
{

namespace
{

// The option's text field when it is one of the options that take a path or folder; null otherwise.
std::string* FindTextOption(EngineOptions& oOptions, const std::string& sOption)
{
    if (sOption == "--data")
    {
        return &oOptions.m_sDataFolder;
    }
    if (sOption == "--profile")
    {
        return &oOptions.m_sProfileFolder;
    }
    if (sOption == "--level")
    {
        return &oOptions.m_sFirstLevel;
    }
    if (sOption == "--gui-log")
    {
        return &oOptions.m_sGuiLog;
    }
    if (sOption == "--online")
    {
        return &oOptions.m_sOnline;
    }
    if (sOption == "--online-service")
    {
        return &oOptions.m_sOnlineService;
    }
    if (sOption == "--player-name")
    {
        return &oOptions.m_sPlayerName;
    }
    return sOption == "--input" ? &oOptions.m_sInputScript : nullptr;
}

// Keeps a number that is too large apart from text that is no number, because ReadNumber words the
// two errors differently.
enum class NumberText
{
    E_WHOLE,
    E_TOO_LARGE,
    E_MALFORMED,
};

// Accepts text that is a number from its first character to its last: "12" is whole, while "12x"
// stops at the x and is malformed, as are "" and "-5". iOut may be written in the refused cases
// too, so it means something only with E_WHOLE.
NumberText ParseWholeNumber(const char* szText, long long iMax, long long& iOut)
{
    const char* szEnd = szText + std::strlen(szText);
    // Twenty nines followed by an x also overflow in from_chars; this test has such text reported
    // as malformed instead of too large.
    const bool bDigits = *szText != '\0' && std::strspn(szText, "0123456789") == std::strlen(szText);
    auto oResult = std::from_chars(szText, szEnd, iOut);
    // from_chars leaves iOut as it was when the value does not fit a long long, so the error code
    // is needed besides the comparison. With a 32-bit int as the limit, 3000000000 is caught by
    // the comparison and a row of thirty nines by the code.
    if (bDigits && (oResult.ec == std::errc::result_out_of_range || iOut > iMax))
    {
        return NumberText::E_TOO_LARGE;
    }
    return oResult.ec == std::errc() && oResult.ptr == szEnd && iOut >= 0 ? NumberText::E_WHOLE
                                                                          : NumberText::E_MALFORMED;
}

// A decimal number above 0 and at most dMax.
bool ParsePositive(const char* szText, double dMax, double& dOut)
{
    const char* szEnd = szText + std::strlen(szText);
    auto oResult = std::from_chars(szText, szEnd, dOut);
    // from_chars also reads "inf" and "nan". The range test refuses both: infinity is above a
    // finite dMax, and a comparison with nan is false. "1e3" is 1000 and passes a dMax of 1000.
    return oResult.ec == std::errc() && oResult.ptr == szEnd && dOut > 0.0 && dOut <= dMax;
}

// The quick race's number fields by option; null for another option.
std::optional<int>* FindRaceNumber(EngineOptions::QuickRace& oRace, const std::string& sOption)
{
    if (sOption == "--laps")
    {
        return &oRace.m_oLaps;
    }
    if (sOption == "--players")
    {
        return &oRace.m_oPlayers;
    }
    return sOption == "--opponents" ? &oRace.m_oOpponents : nullptr;
}

// Reads the number of an option that takes one; a malformed number is reported and leaves the field as it
// was.
template <class T>
void ReadNumber(const std::string& sOption, const char* szValue, std::optional<T>& oField,
                std::vector<std::string>& oErrors)
{
    long long iNumber = 0;
    // The limit is that of int for the long long frame limit too, so the cast to T below loses
    // nothing for either field type.
    const long long iMax = std::numeric_limits<int>::max();
    switch (ParseWholeNumber(szValue, iMax, iNumber))
    {
    case NumberText::E_WHOLE:
        // A repeated option overwrites the earlier value, but a malformed repeat does not: "--laps
        // 3 --laps x" reports an error and keeps 3.
        oField = static_cast<T>(iNumber);
        break;
    case NumberText::E_TOO_LARGE:
        oErrors.push_back(sOption + " " + szValue + " is too large: at most " + std::to_string(iMax));
        break;
    case NumberText::E_MALFORMED:
        oErrors.push_back(sOption + " needs a whole number, not '" + std::string(szValue) + "'");
        break;
    }
}

// Expects an option that IsValueOption has accepted. The names are tried in turn, and what matches
// none of them is taken for --race without a test. A new value option therefore needs a branch
// here besides its entry in that list, or its value would become the race's name.
void ReadValueOption(EngineOptions& oOptions, EngineOptions::QuickRace& oRace, const std::string& sOption,
                     const char* szValue, std::vector<std::string>& oErrors)
{
    // Text is stored as given, even when empty; an empty text then counts as the option left out
    // wherever the field reads empty that way.
    if (std::string* pText = FindTextOption(oOptions, sOption))
    {
        *pText = szValue;
    }
    else if (sOption == "--frames")
    {
        ReadNumber(sOption, szValue, oOptions.m_oFrameLimit, oErrors);
    }
    else if (sOption == "--pace")
    {
        double dPace = 0.0;
        if (ParsePositive(szValue, EngineOptions::s_dMaxPace, dPace))
        {
            oOptions.m_oPace = dPace;
        }
        else
        {
            // The 1000 in the text repeats s_dMaxPace and has to change with it.
            oErrors.push_back("--pace needs a number above 0 and at most 1000, not '" + std::string(szValue) +
                              "'");
        }
    }
    else if (sOption == "--championship")
    {
        ReadNumber(sOption, szValue, oOptions.m_oChampionship, oErrors);
    }
    else if (sOption == "--online-players")
    {
        ReadNumber(sOption, szValue, oOptions.m_oOnlinePlayers, oErrors);
    }
    else if (sOption == "--online-races")
    {
        ReadNumber(sOption, szValue, oOptions.m_oOnlineRaces, oErrors);
    }
    else if (std::optional<int>* pNumber = FindRaceNumber(oRace, sOption))
    {
        ReadNumber(sOption, szValue, *pNumber, oErrors);
    }
    else if (*szValue == '\0')
    {
        // Parse takes an empty race name for no race at all, so an empty value is reported here.
        // With --race "" and --laps 3, Parse then adds its own error that --laps needs --race.
        oErrors.push_back("--race needs the name of a race");
    }
    else
    {
        oRace.m_sRace = szValue;
    }
}

// A name in this list is accepted without an error, so it also needs its own line among the flag
// assignments in Parse to have an effect.
bool IsFlagOption(const std::string& sOption)
{
    return sOption == "--realtime" || sOption == "--quiet" || sOption == "--help" || sOption == "--editor" ||
           sOption == "--net-record" || sOption == "--fake-player";
}

// Parse asks this twice: to decide whether the next argument is consumed, and to tell an option
// without its value from an unknown one.
bool IsValueOption(const std::string& sOption)
{
    for (const char* szOption :
         {"--data", "--profile", "--level", "--input", "--gui-log", "--frames", "--race", "--laps",
          "--opponents", "--players", "--championship", "--online", "--online-service", "--online-players",
          "--online-races", "--pace", "--player-name"})
    {
        if (sOption == szOption)
        {
            return true;
        }
    }
    return false;
}

} // namespace

// Returns an options object even after errors; additions to oErrors are the only sign that
// something was refused.
EngineOptions EngineOptions::Parse(int iArgc, char** pArgv, std::vector<std::string>& oErrors)
{
    EngineOptions oOptions;
    QuickRace oRace;
    // Argument 0 is the program's name by convention, so the options start at 1.
    for (int i = 1; i < iArgc; ++i)
    {
        const std::string sOption = pArgv[i];
        if (IsFlagOption(sOption))
        {
            // Each of these lines runs for each flag, so they use |=: a plain assignment would let
            // --quiet clear a --realtime read before it.
            oOptions.m_bRealTime |= sOption == "--realtime";
            oOptions.m_bQuiet |= sOption == "--quiet";
            oOptions.m_bHelp |= sOption == "--help";
            oOptions.m_bEditor |= sOption == "--editor";
            oOptions.m_bNetRecord |= sOption == "--net-record";
            oOptions.m_bFakePlayer |= sOption == "--fake-player";
        }
        else if (IsValueOption(sOption) && i + 1 < iArgc)
        {
            // The increment consumes the value, so the loop does not read it as an option. It is
            // taken whatever it looks like: "--data --quiet" names a folder "--quiet" and does not
            // set the quiet flag.
            ReadValueOption(oOptions, oRace, sOption, pArgv[++i], oErrors);
        }
        else
        {
            // A value option gets here only as the last argument, with nothing after it to take.
            oErrors.push_back(IsValueOption(sOption)
                                  ? sOption + " needs a value"
                                  : "unknown engine option '" + sOption + "'; --help lists the options");
        }
    }
    if (oRace.m_oPlayers && *oRace.m_oPlayers != 1 && *oRace.m_oPlayers != 2)
    {
        oErrors.push_back("--players needs 1 or 2, not " + std::to_string(*oRace.m_oPlayers));
    }
    // Runs before the checks that need --online: a mode refused here is cleared, so the options
    // that depend on it are refused in turn. A text of size 32 passes and one of 33 does not; the
    // number in the message repeats s_uMaxTextOption.
    for (const auto& [szOption, pText] :
         {std::pair{"--online", &oOptions.m_sOnline}, std::pair{"--player-name", &oOptions.m_sPlayerName}})
    {
        if (pText->size() > EngineOptions::s_uMaxTextOption)
        {
            oErrors.push_back(std::string(szOption) + " takes at most 32 characters");
            pText->clear();
        }
    }
    // ParseWholeNumber lets 0 through, so the lower bound of 1 is tested here. The reset makes a
    // refused number look like one never given.
    if (oOptions.m_oOnlinePlayers && (*oOptions.m_oOnlinePlayers < 1 || oOptions.m_sOnline.empty()))
    {
        oErrors.push_back("--online-players needs a number from 1 up and --online");
        oOptions.m_oOnlinePlayers.reset();
    }
    // Does not ask for --online, since a service may be named without it. The comparison is exact,
    // so "Steam" is refused.
    if (!oOptions.m_sOnlineService.empty() && oOptions.m_sOnlineService != "lan" &&
        oOptions.m_sOnlineService != "steam")
    {
        oErrors.push_back("--online-service takes lan or steam, not '" + oOptions.m_sOnlineService + "'");
        oOptions.m_sOnlineService.clear();
    }
    if (oOptions.m_bNetRecord && oOptions.m_sOnline.empty())
    {
        oErrors.push_back("--net-record needs --online");
        oOptions.m_bNetRecord = false;
    }
    if (oOptions.m_bFakePlayer && oOptions.m_sOnline.empty())
    {
        oErrors.push_back("--fake-player needs --online");
        oOptions.m_bFakePlayer = false;
    }
    if (oOptions.m_oOnlineRaces && (*oOptions.m_oOnlineRaces < 1 || oOptions.m_sOnline.empty()))
    {
        oErrors.push_back("--online-races needs a number from 1 up and --online");
        oOptions.m_oOnlineRaces.reset();
    }
    if (!oRace.m_sRace.empty() && oOptions.m_oChampionship)
    {
        oErrors.push_back("--race and --championship ask for two races: name one");
    }
    if (!oRace.m_sRace.empty())
    {
        // Decided after the loop because --input may follow --race on the command line. The race
        // is copied only once this last field is set.
        oRace.m_bParked = oOptions.m_sInputScript.empty();
        oOptions.m_oQuickRace = oRace;
    }
    else if (oRace.m_oLaps || oRace.m_oOpponents)
    {
        // Without a race, the numbers gathered in oRace are dropped with it. The branches exclude
        // each other, so --laps together with --players gives this one error.
        oErrors.push_back("--laps and --opponents need --race");
    }
    else if (oRace.m_oPlayers)
    {
        oErrors.push_back("--players needs --race");
    }
    return oOptions;
}

// Adjacent literals join into one static string, which the caller must not free. Only \n ends a
// printed line; a literal split without one continues the same line. The text is kept by hand, so
// a new option needs its line here too.
const char* EngineOptions::GetUsage()
{
    return "usage: gritway [options]\n"
           "  --data DIR       the game data folder (default: Data)\n"
           "  --profile DIR    the profile folder (default: the per-user folder)\n"
           "  --frames N       stop after N frames\n"
           "  --level PATH     the first level, a path such as DATA:/LEVELS/SPRINT_A/SPRINT_A.CLM\n"
           "  --input FILE     an input script, a path such as DATA:/INPUT/RACE.LUA\n"
           "  --gui-log FILE   write the run's GUI log to FILE (a file of this machine)\n"
           "  --realtime       pace the frames to real time\n"
           "  --quiet          print nothing but errors\n"
           "  --editor         run in the editor mode: the track tools build and save\n"
           "  --race NAME      a quick race on the race of that key of RACES.CFG, run to its results;\n"
           "                   without --input nobody drives the local players: the game starts the race\n"
           "                   and ends it once every computer opponent has finished\n"
           "  --laps N         laps of the quick race\n"
           "  --opponents N    computer opponents of the quick race\n"
           "  --players N      local players of the quick race, 1 or 2\n"
           "  --championship ID  the next race of the championship of that Id, then its standings\n"
           "  --online MODE    enter online play on the local network at start-up: quick (find a room or "
           "host\n"
           "                   one), host, private (find the private room) or private-host\n"
           "  --online-service S  the rooms of online play: lan (the default) or steam (the online "
           "service's\n"
           "                   lobbies); with steam and no --online, the game waits in the menus for "
           "invitations\n"
           "  --online-players N  with --online: get ready in the lobby once N players are in it\n"
           "  --net-record     with --online: record the session's messages into the profile folder\n"
           "  --fake-player    with --online: the computer drives the local player's truck\n"
           "  --online-races N  with --online: race N races (default 1), print each one's results, then end\n"
           "  --pace X         pace the frames to X times real time; an online run is paced to real time\n"
           "                   unless --pace says otherwise, so that the game's time-outs keep step with\n"
           "                   the network's\n"
           "  --player-name NAME  the name of player 0\n"
           "  --help           this list\n";
}

} // namespace Corvane
