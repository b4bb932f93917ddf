/*
 * Runs the game as a process with its GUI log inside the profile folder, then gathers exit status,
 * stdout and log into one result for text checks.
 */
#include "tests/Support/Game/LoggedGameRun.h"

#include "tests/Support/Game/GameProcess.h"

#include <gtest/gtest.h>

using Corvane::Core::Testing::TempFolder;

LoggedGameRun RunLoggedGame(const TempFolder& oProfile, const std::string& sOptions)
{
    const std::string sLog = (oProfile.GetPath() / "gui.log").string();
    const GameRun oGame = RunGameProcess(std::string("--data ") + GW_SAMPLE_DATA + " --profile " +
                                         oProfile.GetPath().string() + " " + sOptions + " --gui-log " + sLog);
    LoggedGameRun oRun;
    oRun.m_iExitStatus = oGame.m_iExitStatus;
    oRun.m_sOut = oGame.m_sPrinted;
    oRun.m_sLog = TempFolder::ReadFile(sLog);
    return oRun;
}

void ExpectLines(const std::string& sText, std::initializer_list<const char*> lLines)
{
    // Each search starts at the text's beginning, so neither order nor repeats are checked.
    for (const char* szLine : lLines)
    {
        EXPECT_NE(sText.find(szLine), std::string::npos) << szLine << "\n" << sText;
    }
}
