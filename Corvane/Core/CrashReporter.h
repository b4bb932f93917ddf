#pragma once
// Crash reports: one text file per crash with the game name, the signal or exception and a backtrace.
// The engine sets the folder (the profile folder) at start-up; the crash guard's filter calls
// CreateMiniDump on the crashing thread, maybe inside a signal handler, so it only uses data made here.

#include "Platform/Win32/ExceptionPointers.h"

#include <filesystem>
#include <string_view>

namespace Corvane::Core
{

class CrashReporter
{
public:
    // Reports go to "<folder>/crash-<pid>-<n>.txt"; until this is called, to the current directory.
    // Returns 0, or CV_E_FAILED when the folder's path is unusable or too long (the folder is then
    // unchanged).
    static int SetFolder(const std::filesystem::path& oFolder);
    // Returns 0, or CV_E_FAILED when the name is too long (the name is then unchanged).
    static int SetGameName(std::string_view sName);
};

// Writes one crash report for pPointers (null: a crash of unknown cause); 0 when written. Safe inside a
// signal handler. A call made while another is writing (a crash inside the report) writes nothing.
int CreateMiniDump(const EXCEPTION_POINTERS* pPointers);

} // namespace Corvane::Core
