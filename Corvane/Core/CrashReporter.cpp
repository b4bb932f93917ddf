/*
 * Writes a text report about a crash from within the crashed process. SetFolder and SetGameName
 * fill fixed buffers in a static state ahead of time; CreateMiniDump then reads them, builds its
 * texts on the stack and writes with plain system calls, because a signal handler must not
 * allocate or wait for a lock. The report goes to the first file number not taken yet, and its
 * path is also printed to stderr.
 */
#include "Corvane/Core/CrashReporter.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace Corvane::Core
{

namespace
{

constexpr std::size_t PREFIX_CAPACITY = 4096;
constexpr std::size_t GAME_NAME_CAPACITY = 256;
// The 64 leave room for what follows the prefix: a 10-digit process id, "-", "1000" and ".txt"
// take 19 characters.
constexpr std::size_t PATH_CAPACITY = PREFIX_CAPACITY + 64;
constexpr int MAX_REPORT_NUMBER = 1000;
constexpr int BACKTRACE_DEPTH = 64;

// Everything a report needs, made before any crash. Constant-initialised, so it is valid at any time.
struct CrashReporterState
{
    char m_aPrefix[PREFIX_CAPACITY] = "crash-"; // "<folder>/crash-"
    char m_aGameName[GAME_NAME_CAPACITY] = "";
    std::atomic<bool> m_bInProgress{false};
};

constinit CrashReporterState s_oState;

// A bounded text built without allocating; what does not fit is dropped.
struct FixedText
{
    char m_aText[PATH_CAPACITY];
    std::size_t m_uLength = 0;

    void Append(const char* szText)
    {
        // The + 1 keeps a byte for the terminator, so the text holds at most 4159 characters.
        while (*szText && m_uLength + 1 < sizeof(m_aText))
        {
            m_aText[m_uLength++] = *szText++;
        }
        m_aText[m_uLength] = '\0';
    }

    void AppendNumber(long iNumber)
    {
        // Filled from the back, as the digits come out lowest first: 42 stores '2', then '4' in
        // front of it. A 64-bit value needs at most 21 bytes: 19 digits, the sign and the
        // terminator.
        char aDigits[24];
        char* pDigit = aDigits + sizeof(aDigits);
        *--pDigit = '\0';
        const bool bNegative = iNumber < 0;
        // Negates in unsigned arithmetic, because the lowest long has no positive counterpart that
        // fits a long.
        unsigned long uRest = bNegative ? 0ul - static_cast<unsigned long>(iNumber) : iNumber;
        // The body runs before the test so that 0 still gives one digit.
        do
        {
            *--pDigit = static_cast<char>('0' + uRest % 10);
            uRest /= 10;
        } while (uRest != 0);
        if (bNegative)
        {
            *--pDigit = '-';
        }
        Append(pDigit);
    }
};

void WriteAll(int iFile, const char* szText)
{
    std::size_t uLeft = std::strlen(szText);
    while (uLeft > 0)
    {
        // write may take only part of the text, so the loop goes on from where it stopped. An
        // error ends the attempt and leaves the text cut short.
        const ssize_t iWritten = write(iFile, szText, uLeft);
        if (iWritten <= 0)
        {
            return;
        }
        szText += iWritten;
        uLeft -= static_cast<std::size_t>(iWritten);
    }
}

void WriteLine(int iFile, const char* szLabel, const char* szValue)
{
    WriteAll(iFile, szLabel);
    WriteAll(iFile, szValue);
    WriteAll(iFile, "\n");
}

const char* SignalName(int iSignal)
{
    switch (iSignal)
    {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "unknown signal";
    }
}

// Takes the first free "<prefix><pid>-<n>.txt", so reports never overwrite one another.
int OpenReportFile(FixedText& oPath)
{
    for (int iNumber = 1; iNumber <= MAX_REPORT_NUMBER; ++iNumber)
    {
        oPath.m_uLength = 0;
        oPath.Append(s_oState.m_aPrefix);
        oPath.AppendNumber(getpid());
        oPath.Append("-");
        oPath.AppendNumber(iNumber);
        oPath.Append(".txt");
        // O_EXCL makes the open fail with EEXIST when the file is there, so the check and the
        // creation are one step.
        const int iFile = open(oPath.m_aText, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a taken name is worth trying the next number; another error, such as a missing
        // folder, is handed back at once.
        if (iFile >= 0 || errno != EEXIST)
        {
            return iFile;
        }
    }
    return -1;
}

void WriteCause(int iFile, const EXCEPTION_POINTERS* pPointers)
{
    if (!pPointers)
    {
        WriteAll(iFile, "Cause: unknown\n");
        return;
    }
    // A signal number of 0 means the cause was an exception, described by its type and, if there
    // is one, its text.
    if (pPointers->iSignal != 0)
    {
        FixedText oNumber;
        oNumber.AppendNumber(pPointers->iSignal);
        oNumber.Append(" ");
        oNumber.Append(SignalName(pPointers->iSignal));
        WriteLine(iFile, "Signal: ", oNumber.m_aText);
        return;
    }
    WriteLine(iFile, "Exception: ", pPointers->szExceptionType ? pPointers->szExceptionType : "unknown");
    if (pPointers->szWhat)
    {
        WriteLine(iFile, "What: ", pPointers->szWhat);
    }
}

void WriteBacktrace(int iFile)
{
    void* aFrames[BACKTRACE_DEPTH];
    const int iFrameCount = backtrace(aFrames, BACKTRACE_DEPTH);
    WriteAll(iFile, "Backtrace:\n");
    // This variant writes straight to the file, whereas backtrace_symbols would allocate its
    // result.
    backtrace_symbols_fd(aFrames, iFrameCount, iFile);
}

int WriteReport(const EXCEPTION_POINTERS* pPointers)
{
    FixedText oPath;
    const int iFile = OpenReportFile(oPath);
    if (iFile < 0)
    {
        WriteAll(STDERR_FILENO, "engine: the game crashed; no crash report could be written\n");
        return CV_E_FAILED;
    }
    WriteAll(iFile, "Crash report\n");
    if (s_oState.m_aGameName[0] != '\0')
    {
        WriteLine(iFile, "Game: ", s_oState.m_aGameName);
    }
    // The cause goes out before the backtrace, so it is already in the file if walking a damaged
    // stack crashes in turn.
    WriteCause(iFile, pPointers);
    WriteBacktrace(iFile);
    close(iFile);
    WriteLine(STDERR_FILENO, "engine: the game crashed; crash report: ", oPath.m_aText);
    return 0;
}

} // namespace

int CrashReporter::SetFolder(const std::filesystem::path& oFolder)
{
    std::error_code oError;
    // Made absolute now, so that a later change of the working directory does not move the
    // reports.
    const std::filesystem::path oAbsolute = std::filesystem::absolute(oFolder, oError);
    const std::string sPrefix = (oAbsolute / "crash-").string();
    if (!CV_TEST(!oError && sPrefix.size() < PREFIX_CAPACITY))
    {
        return CV_E_FAILED;
    }
    // The first backtrace loads the unwinder, which allocates: do it now rather than inside a crash.
    void* aFrame[1];
    backtrace(aFrame, 1);
    std::memcpy(s_oState.m_aPrefix, sPrefix.c_str(), sPrefix.size() + 1);
    return 0;
}

int CrashReporter::SetGameName(std::string_view sName)
{
    if (!CV_TEST(sName.size() < GAME_NAME_CAPACITY))
    {
        return CV_E_FAILED;
    }
    // A string_view need not end in a zero, so the terminator is added separately; the size check
    // above left a byte for it.
    std::memcpy(s_oState.m_aGameName, sName.data(), sName.size());
    s_oState.m_aGameName[sName.size()] = '\0';
    return 0;
}

int CreateMiniDump(const EXCEPTION_POINTERS* pPointers)
{
    // exchange sets the flag and returns its old value in one step, so when two threads crash
    // together only the first gets through.
    if (s_oState.m_bInProgress.exchange(true))
    {
        return CV_E_FAILED;
    }
    const int iResult = WriteReport(pPointers);
    s_oState.m_bInProgress.store(false);
    return iResult;
}

} // namespace Corvane::Core
