#pragma once
// The game's own program on the sample data with a profile folder of the test's, writing its GUI log there:
// what a check of the screens on a scripted way reads back (stdout and the log), and the check of a text's
// lines.

#include "tests/Support/TempFolder.h"

#include <initializer_list>
#include <string>

struct LoggedGameRun
{
    int m_iExitStatus = -1; // -1 when a signal ended it, 124 when the time limit stopped it
    std::string m_sOut;     // stdout
    std::string m_sLog;     // the GUI log
};

// The program with "--data" on the sample data, "--profile" on the folder, the options given (shell words),
// and "--gui-log" into the folder.
LoggedGameRun RunLoggedGame(const Corvane::Core::Testing::TempFolder& oProfile, const std::string& sOptions);

// Each line is found somewhere in the text; a missing one is reported with the text.
void ExpectLines(const std::string& sText, std::initializer_list<const char*> lLines);
