/*
 * Runs a program through fork and execve and follows it by polling. IsRunning is the centre: it
 * reaps the process once it has ended and stores its exit code, and the other methods ask it
 * before they signal or wait. Output travels through a temporary file that is read afresh on each
 * request.
 */
#include "tests/Support/ChildProcess.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Corvane::Core::Testing
{

namespace
{

std::vector<std::string> MakeEnvironment(const std::map<std::string, std::string>& oExtra)
{
    std::vector<std::string> vEnvironment;
    for (char** p = environ; *p != nullptr; ++p)
    {
        const std::string sEntry = *p;
        // An inherited entry gives way to an extra one of the same name, so no name appears with
        // both values; for PATH=/bin the name compared is PATH.
        if (oExtra.count(sEntry.substr(0, sEntry.find('='))) == 0)
        {
            vEnvironment.push_back(sEntry);
        }
    }
    for (const auto& [sName, sValue] : oExtra)
    {
        vEnvironment.push_back(sName + "=" + sValue);
    }
    return vEnvironment;
}

// The pointers lead into the strings of vTexts, which must stay alive and unchanged while they are
// used. execve needs the closing null.
std::vector<char*> ToPointers(std::vector<std::string>& vTexts)
{
    std::vector<char*> vPointers;
    for (std::string& sText : vTexts)
    {
        vPointers.push_back(sText.data());
    }
    vPointers.push_back(nullptr);
    return vPointers;
}

int ToExitCode(int iStatus)
{
    // An exit with 3 gives 3; an end by SIGKILL (9) gives 137.
    return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + WTERMSIG(iStatus);
}

} // namespace

ChildProcess::ChildProcess(const std::string& sProgram, const std::vector<std::string>& vArguments,
                           const std::map<std::string, std::string>& oEnvironment)
{
    char aPath[] = "/tmp/gw-child-XXXXXX";
    const int iOutput = ::mkstemp(aPath);
    if (iOutput < 0)
    {
        // The pid stays -1, so IsRunning reports false and Wait returns -1 at once.
        return;
    }
    m_sOutputPath = aPath;
    std::vector<std::string> vArgv = {sProgram};
    vArgv.insert(vArgv.end(), vArguments.begin(), vArguments.end());
    std::vector<std::string> vEnvironment = MakeEnvironment(oEnvironment);
    // Everything that allocates is done before the fork, since another thread could hold the
    // allocator's lock at that moment and the child would then wait for it forever.
    std::vector<char*> vArgvPointers = ToPointers(vArgv);
    std::vector<char*> vEnvironmentPointers = ToPointers(vEnvironment);
    m_iPid = ::fork();
    // Both streams share one file offset, so neither overwrites the other. execve does not search
    // PATH; if it fails, _exit ends the child with 127 without running the parent's exit handlers.
    if (m_iPid == 0)
    {
        ::dup2(iOutput, STDOUT_FILENO);
        ::dup2(iOutput, STDERR_FILENO);
        const int iNull = ::open("/dev/null", O_RDONLY);
        ::dup2(iNull, STDIN_FILENO);
        ::execve(sProgram.c_str(), vArgvPointers.data(), vEnvironmentPointers.data());
        ::_exit(127);
    }
    ::close(iOutput);
}

ChildProcess::~ChildProcess()
{
    if (IsRunning())
    {
        ::kill(m_iPid, SIGKILL);
        ::waitpid(m_iPid, nullptr, 0);
    }
    if (!m_sOutputPath.empty())
    {
        std::remove(m_sOutputPath.c_str());
    }
}

bool ChildProcess::IsRunning()
{
    // Once reaped, the pid may belong to another process, so it must not be waited for or
    // signalled again.
    if (m_iPid <= 0 || m_iStatus >= 0)
    {
        return false;
    }
    int iStatus = 0;
    if (::waitpid(m_iPid, &iStatus, WNOHANG) == m_iPid)
    {
        m_iStatus = ToExitCode(iStatus);
        return false;
    }
    return true;
}

std::string ChildProcess::GetOutput() const
{
    std::ifstream oFile(m_sOutputPath);
    std::stringstream oText;
    oText << oFile.rdbuf();
    return oText.str();
}

bool ChildProcess::WaitForOutput(const std::string& sText, std::chrono::milliseconds oLimit)
{
    const auto oEnd = std::chrono::steady_clock::now() + oLimit;
    while (std::chrono::steady_clock::now() < oEnd)
    {
        if (GetOutput().find(sText) != std::string::npos)
        {
            return true;
        }
        if (!IsRunning())
        {
            // The program may have written the text between the read above and its end, so the
            // file is read once more.
            return GetOutput().find(sText) != std::string::npos;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void ChildProcess::Signal(int iSignal)
{
    if (IsRunning())
    {
        ::kill(m_iPid, iSignal);
    }
}

int ChildProcess::Wait(std::chrono::milliseconds oLimit)
{
    const auto oEnd = std::chrono::steady_clock::now() + oLimit;
    while (IsRunning())
    {
        if (std::chrono::steady_clock::now() >= oEnd)
        {
            ::kill(m_iPid, SIGKILL);
            ::waitpid(m_iPid, nullptr, 0);
            // No exit code reaches 256; it marks the process as reaped, and a later Wait returns
            // it instead of -1.
            m_iStatus = 256;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return m_iStatus;
}

} // namespace Corvane::Core::Testing
