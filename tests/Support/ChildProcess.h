#pragma once
// A program a test runs beside itself: started with extra environment variables, its standard output and
// error together in a file the test reads while it runs, and killed and reaped when the object goes,
// whatever path the test took.

#include <chrono>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Corvane::Core::Testing
{

class ChildProcess
{
public:
    // Starts the program now; IsRunning tells whether it started.
    ChildProcess(const std::string& sProgram, const std::vector<std::string>& vArguments,
                 const std::map<std::string, std::string>& oEnvironment);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Kills (SIGKILL) and reaps it if it still runs, and removes its output file.
    ~ChildProcess();

    bool IsRunning();
    // All it wrote so far.
    std::string GetOutput() const;
    // Waits until its output holds the text; false when it did not within the time (or ended first).
    bool WaitForOutput(const std::string& sText, std::chrono::milliseconds oLimit);
    // Sends the signal (no reaping).
    void Signal(int iSignal);
    // Waits for the end of the program: its exit code, 128 + the signal that ended it, or -1 when it still
    // ran after the time (it is then killed and reaped).
    int Wait(std::chrono::milliseconds oLimit);

private:
    pid_t m_iPid = -1;
    int m_iStatus = -1; // the exit code once reaped
    std::string m_sOutputPath;
};

} // namespace Corvane::Core::Testing
