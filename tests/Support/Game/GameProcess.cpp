/*
 * Runs the game through the shell and collects how it ended and what it wrote. RunGameProcess
 * sends both streams to files in a temporary folder, reads them back and filters the error text
 * line by line. The GameRun methods then search that filtered text.
 */
#include "tests/Support/Game/GameProcess.h"

#include "tests/Support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <sys/wait.h>

using Corvane::Core::Testing::TempFolder;

namespace
{

// A line such as "==1234==WARNING: ...".
bool IsSanitizerNote(const std::string& sLine)
{
    // The search starts at 2 to pass the leading marks; in "==1234==WARNING: ..." it finds index
    // 6. For a line shorter than that, find returns npos.
    const std::size_t uMark = sLine.find("==", 2);
    return sLine.starts_with("==") && uMark != std::string::npos &&
           sLine.compare(uMark, 10, "==WARNING:") == 0;
}

std::string WithoutSanitizerNotes(const std::string& sErrors)
{
    std::string sKept;
    std::size_t uStart = 0;
    while (uStart < sErrors.size())
    {
        // The min turns npos into the text's size, so a last line without a line break is handled
        // too.
        const std::size_t uEnd = std::min(sErrors.find('\n', uStart), sErrors.size());
        if (!IsSanitizerNote(sErrors.substr(uStart, uEnd - uStart)))
        {
            // The extra character keeps the line break; substr cuts the length off at the end of
            // the text.
            sKept += sErrors.substr(uStart, uEnd + 1 - uStart);
        }
        uStart = uEnd + 1;
    }
    return sKept;
}

} // namespace

// Walks backwards from the last character that is not a line break, one line at a time, until a
// line does not begin with the data check prefix.
std::string GameRun::GetLastErrorLine() const
{
    std::size_t uEnd = m_sErrors.find_last_not_of('\n');
    while (uEnd != std::string::npos)
    {
        const std::size_t uStart = m_sErrors.rfind('\n', uEnd);
        const std::size_t uFirst = uStart == std::string::npos ? 0 : uStart + 1;
        std::string sLine = m_sErrors.substr(uFirst, uEnd + 1 - uFirst);
        if (!sLine.starts_with("engine: data checks: "))
        {
            return sLine;
        }
        // Steps over the break and any blank lines before it. At uFirst 0 there is no earlier
        // line, and uFirst - 1 would wrap round.
        uEnd = uFirst == 0 ? std::string::npos : m_sErrors.find_last_not_of('\n', uFirst - 1);
    }
    return "";
}

bool GameRun::HasSanitizerReport() const
{
    return m_sErrors.find("Sanitizer") != std::string::npos ||
           m_sErrors.find("runtime error") != std::string::npos;
}

GameRun RunGameProcess(const std::string& sOptions, int iTimeLimitSeconds)
{
    const TempFolder oOutput;
    const std::string sPrinted = (oOutput.GetPath() / "stdout.txt").string();
    const std::string sErrors = (oOutput.GetPath() / "stderr.txt").string();
    const std::string sCommand = "timeout " + std::to_string(iTimeLimitSeconds) + " " + GW_GRITWAY + " " +
                                 sOptions + " >" + sPrinted + " 2>" + sErrors;
    const int iStatus = std::system(sCommand.c_str());
    GameRun oRun;
    // The value from std::system is an encoded wait status; WEXITSTATUS has a meaning only when
    // WIFEXITED holds.
    oRun.m_iExitStatus = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    oRun.m_sPrinted = TempFolder::ReadFile(sPrinted);
    oRun.m_sErrors = WithoutSanitizerNotes(TempFolder::ReadFile(sErrors));
    return oRun;
}
