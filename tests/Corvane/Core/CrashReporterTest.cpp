/*
 * Checks the text report that CreateMiniDump writes, both when called directly with a made-up
 * cause and when StructuredExceptionGuard calls it for a body that crashes. The fixture gives each
 * test a folder of its own and enters it, with a game name, in CrashReporter's static settings.
 * Tests then read back every file in that folder, so the number of files is the number of reports.
 * File names hold the process id and a running number, which makes them predictable as long as the
 * folder starts out empty.
 */
#include "Corvane/Core/CrashReporter.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Platform/Win32/StructuredExceptionGuard.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using Corvane::Core::CrashReporter;
using Corvane::Core::CreateMiniDump;
using Corvane::Core::DataCheck;

namespace
{

struct Report
{
    std::string m_sFileName;
    std::string m_sText;
};

class CrashReporterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        static int s_iFolderNumber = 0;
        // The process id keeps test programs that run side by side apart, and the counter does the
        // same for the tests within one of them.
        m_oFolder = std::filesystem::temp_directory_path() /
                    ("gritway-crash-" + std::to_string(getpid()) + "-" + std::to_string(++s_iFolderNumber));
        std::filesystem::create_directories(m_oFolder);
        ASSERT_EQ(CrashReporter::SetFolder(m_oFolder), 0);
        ASSERT_EQ(CrashReporter::SetGameName("Gritway"), 0);
    }
    void TearDown() override
    {
        // The settings outlive the fixture, so the reporter is pointed at another folder before
        // this one is removed.
        CrashReporter::SetFolder(std::filesystem::current_path());
        CrashReporter::SetGameName("");
        std::filesystem::remove_all(m_oFolder);
    }

    // The order of a directory listing is unspecified, so tests that look into vReports[0] first
    // make sure that there is exactly one report.
    std::vector<Report> ReadReports() const
    {
        std::vector<Report> vReports;
        for (const auto& oEntry : std::filesystem::directory_iterator(m_oFolder))
        {
            std::ifstream oFile(oEntry.path());
            std::stringstream oText;
            oText << oFile.rdbuf();
            vReports.push_back({oEntry.path().filename().string(), oText.str()});
        }
        return vReports;
    }

    // The report holds a backtrace header followed by at least one frame address.
    static bool HasBacktrace(const std::string& sText)
    {
        const std::size_t uHeader = sText.find("\nBacktrace:\n");
        // Searches from the header onwards, so an address printed earlier in the report does not
        // count as a frame.
        return uHeader != std::string::npos && sText.find(")[0x", uHeader) != std::string::npos;
    }

    std::filesystem::path m_oFolder;

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

int AbortInBody(void*)
{
    std::abort();
}

int ThrowInBody(void*)
{
    throw std::out_of_range("lap index 7");
}

} // namespace

TEST_F(CrashReporterTest, WritesOneReportWithTheCauseAndABacktrace)
{
    struct Case
    {
        const char* szTitle;
        // Filled below as signal number, exception type name and message, with zero or null for
        // what the cause lacks.
        EXCEPTION_POINTERS oPointers;
        // When false, CreateMiniDump gets a null pointer in place of oPointers and must still
        // write a report.
        bool bHasPointers;
        std::vector<std::string> vLines;
        // Text that must not turn up, such as a signal line in the report of an exception, or a
        // "What:" line for a thrown int, which has no message.
        std::string sAbsent;
    };
    const std::vector<Case> vCases = {
        {"signal", {SIGSEGV, nullptr, nullptr}, true, {"Signal: 11 SIGSEGV"}, "Exception:"},
        {"abort", {SIGABRT, nullptr, nullptr}, true, {"Signal: 6 SIGABRT"}, "Exception:"},
        {"std::exception",
         {0, "std::runtime_error", "no track"},
         true,
         {"Exception: std::runtime_error", "What: no track"},
         "Signal:"},
        {"other exception", {0, "int", nullptr}, true, {"Exception: int"}, "What:"},
        {"unknown", {0, nullptr, nullptr}, false, {"Cause: unknown"}, "Signal:"},
    };
    for (const Case& oCase : vCases)
    {
        // Emptying the folder frees number 1 again; without it the second case would write
        // "-2.txt" and miss the name expected below.
        std::filesystem::remove_all(m_oFolder);
        std::filesystem::create_directories(m_oFolder);
        EXPECT_EQ(CreateMiniDump(oCase.bHasPointers ? &oCase.oPointers : nullptr), 0) << oCase.szTitle;
        const std::vector<Report> vReports = ReadReports();
        ASSERT_EQ(vReports.size(), 1u) << oCase.szTitle;
        EXPECT_EQ(vReports[0].m_sFileName, "crash-" + std::to_string(getpid()) + "-1.txt") << oCase.szTitle;
        const std::string& sText = vReports[0].m_sText;
        EXPECT_NE(sText.find("Game: Gritway\n"), std::string::npos) << oCase.szTitle;
        for (const std::string& sLine : oCase.vLines)
        {
            // The added line break pins the end of the line, so "Exception: int" is not satisfied
            // by a longer type name that starts the same way.
            EXPECT_NE(sText.find(sLine + "\n"), std::string::npos) << oCase.szTitle << ": " << sLine;
        }
        EXPECT_EQ(sText.find(oCase.sAbsent), std::string::npos) << oCase.szTitle;
        EXPECT_TRUE(HasBacktrace(sText)) << oCase.szTitle << "\n" << sText;
    }
}

TEST_F(CrashReporterTest, AnotherReportTakesTheNextFreeNumber)
{
    const EXCEPTION_POINTERS oPointers{SIGFPE, nullptr, nullptr};
    EXPECT_EQ(CreateMiniDump(&oPointers), 0);
    // The first report still occupies number 1, so this one must go to number 2 and leave the
    // first in place.
    EXPECT_EQ(CreateMiniDump(&oPointers), 0);
    const std::string sPid = std::to_string(getpid());
    EXPECT_TRUE(std::filesystem::exists(m_oFolder / ("crash-" + sPid + "-1.txt")));
    EXPECT_TRUE(std::filesystem::exists(m_oFolder / ("crash-" + sPid + "-2.txt")));
    EXPECT_EQ(ReadReports().size(), 2u);
}

TEST_F(CrashReporterTest, RefusesOversizedSettingsAndKeepsThePreviousOnes)
{
    EXPECT_EQ(CrashReporter::SetFolder(m_oFolder / std::string(5000, 'f')), CV_E_FAILED);
    EXPECT_EQ(CrashReporter::SetGameName(std::string(300, 'n')), CV_E_FAILED);
    // One report for each refused setting, the folder and the name.
    EXPECT_EQ(DataCheck::GetReports().size(), 2u);

    const EXCEPTION_POINTERS oPointers{SIGBUS, nullptr, nullptr};
    // Finding this report in m_oFolder under the old game name proves that neither refused value
    // was stored, not even in part.
    EXPECT_EQ(CreateMiniDump(&oPointers), 0);
    const std::vector<Report> vReports = ReadReports();
    ASSERT_EQ(vReports.size(), 1u);
    EXPECT_NE(vReports[0].m_sText.find("Game: Gritway\n"), std::string::npos);
}

TEST_F(CrashReporterTest, FailsWhenTheFolderIsGone)
{
    // The setting still names the folder, but nothing exists there; the reporter is expected to
    // fail and not to create it anew.
    std::filesystem::remove_all(m_oFolder);
    const EXCEPTION_POINTERS oPointers{SIGILL, nullptr, nullptr};
    EXPECT_EQ(CreateMiniDump(&oPointers), CV_E_FAILED);
}

TEST_F(CrashReporterTest, CrashGuardFilterWritesTheReportFromTheCrashingProcess)
{
    struct Case
    {
        const char* szTitle;
        int (*pBody)(void*);
        std::vector<std::string> vLines;
    };
    const std::vector<Case> vCases = {
        {"abort, inside the signal handler", AbortInBody, {"Signal: 6 SIGABRT"}},
        {"uncaught exception", ThrowInBody, {"Exception: std::out_of_range", "What: lap index 7"}},
    };
    for (const Case& oCase : vCases)
    {
        std::filesystem::remove_all(m_oFolder);
        std::filesystem::create_directories(m_oFolder);
        // EXPECT_EXIT runs the body in a child process, so the crash does not end the test
        // program. The child must leave through a normal exit with the -1 given to Run, of which
        // the exit status keeps the low eight bits: 255. Dying from the signal itself would not
        // match. The empty pattern accepts whatever the child prints.
        EXPECT_EXIT(StructuredExceptionGuard::Run(oCase.pBody, nullptr, CreateMiniDump, -1),
                    testing::ExitedWithCode(255), "")
            << oCase.szTitle;
        const std::vector<Report> vReports = ReadReports();
        // The report is written by the child, so its name holds the child's process id; that is
        // why the name is not compared here.
        ASSERT_EQ(vReports.size(), 1u) << oCase.szTitle;
        for (const std::string& sLine : oCase.vLines)
        {
            EXPECT_NE(vReports[0].m_sText.find(sLine + "\n"), std::string::npos)
                << oCase.szTitle << ": " << sLine;
        }
        EXPECT_TRUE(HasBacktrace(vReports[0].m_sText)) << oCase.szTitle;
    }
}
