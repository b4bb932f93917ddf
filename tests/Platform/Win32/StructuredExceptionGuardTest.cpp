/*
 * Checks a guard that runs a body function, hands a crash to a filter and ends the process with a
 * given status. The bodies return, throw, raise signals or overflow the stack; the filters log
 * what they were given, and some then crash themselves. Crashes happen in child processes, so what
 * went on there comes back through two files: the filter's log and a marker written when a body's
 * stack unwinds. The fixture sets both paths before each test, and the helpers that read them also
 * delete them. The last test compares the installed handlers before, during and after a call.
 */
#include "Platform/Win32/StructuredExceptionGuard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

// AddressSanitizer keeps SIGSEGV, SIGBUS and SIGFPE to itself unless allowed to hand them over; the guard
// under test must own them, also when the tests run without tools/test's environment.
extern "C" const char* __asan_default_options()
{
    return "allow_user_segv_handler=1";
}

namespace
{

// Paths the filters and bodies write to; set by the fixture before any child process is forked.
std::string s_sFilterLog;
std::string s_sMarker;

void AppendLine(const std::string& sPath, const std::string& sLine)
{
    // O_APPEND keeps earlier lines, so a filter called twice leaves two lines; the tests count
    // calls this way.
    const int iFile = open(sPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const std::string sText = sLine + "\n";
    EXPECT_EQ(write(iFile, sText.data(), sText.size()), static_cast<ssize_t>(sText.size()));
    close(iFile);
}

// A non-zero iSignal means a signal, and the exception fields are then not looked at. Otherwise
// the type name is given, with the text added where there is one: a runtime_error gives "exception
// std::runtime_error: boom", a thrown int just "exception int".
std::string Describe(const EXCEPTION_POINTERS* pPointers)
{
    if (pPointers->iSignal != 0)
    {
        return "signal " + std::to_string(pPointers->iSignal);
    }
    std::string sLine =
        std::string("exception ") + (pPointers->szExceptionType ? pPointers->szExceptionType : "?");
    if (pPointers->szWhat)
    {
        sLine += std::string(": ") + pPointers->szWhat;
    }
    return sLine;
}

int LogFilter(const EXCEPTION_POINTERS* pPointers)
{
    AppendLine(s_sFilterLog, Describe(pPointers));
    return 1;
}

// Logs before it throws, so the call is on record although the filter never returns.
int ThrowingFilter(const EXCEPTION_POINTERS* pPointers)
{
    LogFilter(pPointers);
    throw std::logic_error("filter");
}

// Leaves a file behind when destroyed: shows whether the body's stack was unwound.
struct UnwindMarker
{
    ~UnwindMarker() { AppendLine(s_sMarker, "destroyed"); }
};

// A normal return destroys the marker object too, so here the marker file is expected.
int ReturnSeven(void*)
{
    UnwindMarker oMarker;
    return 7;
}

int ThrowRuntimeError(void*)
{
    UnwindMarker oMarker;
    throw std::runtime_error("boom");
}

// An int has no what(), so the filter gets a type name without a text.
int ThrowInt(void*)
{
    UnwindMarker oMarker;
    throw 42;
}

// An exception caught within the body is no crash and must not reach the filter.
int CatchInside(void*)
{
    try
    {
        throw std::runtime_error("handled");
    }
    catch (const std::exception&)
    {
        return 3;
    }
}

// A write into the null page, as a member access through a null pointer makes. The address goes through
// a volatile so that no compiler proves the fault away.
void FaultInNullPage()
{
    volatile std::uintptr_t uAddress = 16;
    *reinterpret_cast<volatile char*>(uAddress) = 1;
}

int WriteIntoNullPage(void*)
{
    UnwindMarker oMarker;
    FaultInNullPage();
    return 0;
}

// The signal comes from raise and not from a faulting instruction; the return is reached only if a
// handler comes back.
int RaiseFpe(void*)
{
    std::raise(SIGFPE);
    return 0;
}

int CallAbort(void*)
{
    std::abort();
}

// Faults for real: a fault the kernel cannot deliver (its signal blocked) would kill the process outright.
int CrashingFilter(const EXCEPTION_POINTERS* pPointers)
{
    LogFilter(pPointers);
    FaultInNullPage();
    return 1;
}

// Stays false throughout. Being volatile it is read again at each level, so the compiler cannot
// take the recursion for endless and change it.
volatile bool s_bStopRecursion = false;

int Recurse(int iDepth)
{
    volatile char aFrame[1024];
    aFrame[0] = static_cast<char>(iDepth);
    if (s_bStopRecursion)
    {
        return aFrame[0];
    }
    // Reading aFrame after the inner call keeps this from being a tail call, which could run as a
    // loop and never fill the stack. The volatile kilobyte makes each level use real stack.
    return Recurse(iDepth + 1) + aFrame[0];
}

int OverflowStack(void*)
{
    return Recurse(0);
}

// The settings a guarded call replaces and must put back: the SIGSEGV handler, the terminate
// handler and the base of the alternate signal stack.
struct HandlerSnapshot
{
    void (*pSegvHandler)(int);
    std::terminate_handler pTerminate;
    void* pSignalStack;
};

HandlerSnapshot TakeSnapshot()
{
    // A null new action makes sigaction report the current one without changing it; sigaltstack
    // below is asked in the same way.
    struct sigaction oAction = {};
    sigaction(SIGSEGV, nullptr, &oAction);
    stack_t oStack{};
    sigaltstack(nullptr, &oStack);
    return {oAction.sa_handler, std::get_terminate(), oStack.ss_sp};
}

// Runs as the guarded body, so it sees the handlers in force during the call. pContext must point
// to a HandlerSnapshot.
int SnapshotInside(void* pContext)
{
    *static_cast<HandlerSnapshot*>(pContext) = TakeSnapshot();
    return 0;
}

void OnSegvForTest(int) {}

// A terminate handler must not return, hence the abort; the tests compare its address.
void OnTerminateForTest()
{
    std::abort();
}

class StructuredExceptionGuardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side apart, and the counter keeps
        // apart the tests within one process.
        static int s_iFolderNumber = 0;
        m_oFolder = std::filesystem::temp_directory_path() /
                    ("gritway-guard-" + std::to_string(getpid()) + "-" + std::to_string(++s_iFolderNumber));
        std::filesystem::create_directories(m_oFolder);
        s_sFilterLog = (m_oFolder / "filter.log").string();
        s_sMarker = (m_oFolder / "unwound").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_oFolder); }

    // The filter's lines since the last call; the log starts again empty.
    static std::vector<std::string> TakeFilterLines()
    {
        std::vector<std::string> vLines;
        // If the filter never ran there is no log; the stream then fails to open and the list
        // stays empty.
        std::ifstream oLog(s_sFilterLog);
        for (std::string sLine; std::getline(oLog, sLine);)
        {
            vLines.push_back(sLine);
        }
        std::filesystem::remove(s_sFilterLog);
        return vLines;
    }

    // Deletes the marker while checking, so that one case's marker cannot answer for the next.
    static bool StackWasUnwound()
    {
        const bool bUnwound = std::filesystem::exists(s_sMarker);
        std::filesystem::remove(s_sMarker);
        return bUnwound;
    }

    std::filesystem::path m_oFolder;
};

} // namespace

TEST_F(StructuredExceptionGuardTest, NormalBodyReturnsItsResult)
{
    EXPECT_EQ(StructuredExceptionGuard::Run(ReturnSeven, nullptr, LogFilter, -1), 7);
    EXPECT_TRUE(StackWasUnwound());
    EXPECT_EQ(StructuredExceptionGuard::Run(CatchInside, nullptr, LogFilter, -1), 3);
    EXPECT_TRUE(TakeFilterLines().empty());
}

TEST_F(StructuredExceptionGuardTest, CrashCallsTheFilterOnceAndExitsWithTheHandlerResult)
{
    struct Case
    {
        const char* szTitle;
        int (*pBody)(void*);
        std::string sFilterLine;
    };
    // A stack overflow also arrives as SIGSEGV. Its handler needs the alternate signal stack,
    // because the normal one has no room left.
    const std::vector<Case> vCases = {
        {"std::runtime_error", ThrowRuntimeError, "exception std::runtime_error: boom"},
        {"int", ThrowInt, "exception int"},
        {"null page write", WriteIntoNullPage, "signal " + std::to_string(SIGSEGV)},
        {"SIGFPE", RaiseFpe, "signal " + std::to_string(SIGFPE)},
        {"abort", CallAbort, "signal " + std::to_string(SIGABRT)},
        {"stack overflow", OverflowStack, "signal " + std::to_string(SIGSEGV)},
    };
    for (const Case& oCase : vCases)
    {
        // An exit status keeps its low eight bits, so the handler result -1 is seen as 255.
        EXPECT_EXIT(StructuredExceptionGuard::Run(oCase.pBody, nullptr, LogFilter, -1),
                    testing::ExitedWithCode(255), "")
            << oCase.szTitle;
        EXPECT_EQ(TakeFilterLines(), std::vector<std::string>{oCase.sFilterLine}) << oCase.szTitle;
        // Says something for the bodies that hold an UnwindMarker, the two throwing ones and the
        // null page write; the others never make one.
        EXPECT_FALSE(StackWasUnwound()) << oCase.szTitle;
    }
}

TEST_F(StructuredExceptionGuardTest, HandlerResultIsTheExitStatus)
{
    // LogFilter returns 1, so a status of 3 shows that the last argument is used and not the
    // filter's own result.
    EXPECT_EXIT(StructuredExceptionGuard::Run(CallAbort, nullptr, LogFilter, 3), testing::ExitedWithCode(3),
                "");
    EXPECT_EQ(TakeFilterLines().size(), 1u);
}

TEST_F(StructuredExceptionGuardTest, FilterThatCrashesIsStillCalledOnlyOnce)
{
    struct Case
    {
        const char* szTitle;
        int (*pBody)(void*);
        int (*pFilter)(const EXCEPTION_POINTERS*);
    };
    const Case aCases[] = {
        {"fault, filter faults again", WriteIntoNullPage, CrashingFilter},
        {"exception, filter faults", ThrowRuntimeError, CrashingFilter},
        {"signal, filter throws", WriteIntoNullPage, ThrowingFilter},
        {"exception, filter throws", ThrowInt, ThrowingFilter},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EXIT(StructuredExceptionGuard::Run(oCase.pBody, nullptr, oCase.pFilter, -1),
                    testing::ExitedWithCode(255), "")
            << oCase.szTitle;
        // These filters log before they fail, so a second call would show as a second line.
        EXPECT_EQ(TakeFilterLines().size(), 1u) << oCase.szTitle;
        EXPECT_FALSE(StackWasUnwound()) << oCase.szTitle;
    }
}

TEST_F(StructuredExceptionGuardTest, InstallsItsHandlersOnlyForTheCall)
{
    // Handlers of the test's own go in first; otherwise putting back the previous ones could not
    // be told from resetting to the defaults.
    struct sigaction oOwn = {};
    oOwn.sa_handler = OnSegvForTest;
    struct sigaction oSaved = {};
    sigaction(SIGSEGV, &oOwn, &oSaved);
    const std::terminate_handler pSavedTerminate = std::set_terminate(OnTerminateForTest);

    const HandlerSnapshot oBefore = TakeSnapshot();
    HandlerSnapshot oInside{};
    EXPECT_EQ(StructuredExceptionGuard::Run(SnapshotInside, &oInside, LogFilter, -1), 0);
    const HandlerSnapshot oAfter = TakeSnapshot();

    EXPECT_NE(oInside.pSegvHandler, oBefore.pSegvHandler);
    EXPECT_NE(oInside.pTerminate, oBefore.pTerminate);
    EXPECT_NE(oInside.pSignalStack, oBefore.pSignalStack);
    EXPECT_EQ(oAfter.pSegvHandler, OnSegvForTest);
    EXPECT_EQ(oAfter.pTerminate, OnTerminateForTest);
    EXPECT_EQ(oAfter.pSignalStack, oBefore.pSignalStack);

    // Puts the process back as it was, so that later tests do not run with the handlers above.
    std::set_terminate(pSavedTerminate);
    sigaction(SIGSEGV, &oSaved, nullptr);
}
