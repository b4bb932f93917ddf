/*
 * Runs the crash probe as a separate process, so that a crash cannot take the test down with it,
 * and checks what it leaves behind. RunProbe writes a level that names the crash to cause, starts
 * the probe on fresh data and profile folders, and gathers its exit status, crash reports and
 * engine-destroyed marker.
 */
#include "tests/Support/Game/StartUpData.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

using Corvane::Core::Testing::TempFolder;

namespace
{

struct ProbeRun
{
    // Stays at -1 when the probe did not exit by itself, as when a signal killed it.
    int m_iExitStatus = -1;
    int m_iCrashReports = 0;
    bool m_bEngineDestroyed = false;
    std::string m_sReport;
};

ProbeRun RunProbe(const char* szCrash)
{
    TempFolder oData;
    TempFolder oProfile;
    CopyStartUpData(oData);
    oData.WriteFile("Levels/Crash.clm", std::string("Actors = { { Name = 'Probe', Components = { { Class = "
                                                    "'CrashProbe', Properties = { Crash = '") +
                                            szCrash + "' } } } } }");
    const std::string sCommand = std::string(GW_CRASH_PROBE) + " --quiet --frames 3 --data " +
                                 oData.GetPath().string() + " --profile " + oProfile.GetPath().string() +
                                 " --level DATA:/LEVELS/CRASH.CLM 2>/dev/null";
    // The call returns once the probe has ended, so the profile folder can be listed right after
    // it.
    const int iStatus = std::system(sCommand.c_str());
    ProbeRun oRun;
    oRun.m_iExitStatus = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    for (const auto& oEntry : std::filesystem::directory_iterator(oProfile.GetPath()))
    {
        const std::string sName = oEntry.path().filename().string();
        if (sName.rfind("crash-", 0) == 0)
        {
            ++oRun.m_iCrashReports;
            oRun.m_sReport = TempFolder::ReadFile(oEntry.path());
        }
        // Accumulated over the entries, because a directory listing has no fixed order.
        oRun.m_bEngineDestroyed = oRun.m_bEngineDestroyed || sName == "engine-destroyed";
    }
    return oRun;
}

} // namespace

TEST(AppMainCrashTest, ACleanRunExitsZeroAndDestroysTheEngine)
{
    const ProbeRun oRun = RunProbe("none");
    EXPECT_EQ(oRun.m_iExitStatus, 0);
    EXPECT_EQ(oRun.m_iCrashReports, 0);
    EXPECT_TRUE(oRun.m_bEngineDestroyed);
}

TEST(AppMainCrashTest, ACrashWritesOneReportAndExitsMinusOneWithoutCleanUp)
{
    struct Case
    {
        const char* szCrash;
        const char* szInReport;
    };
    const Case aCases[] = {{"throw", "probe exception"}, {"segv", "SIGSEGV"}};
    for (const Case& oCase : aCases)
    {
        const ProbeRun oRun = RunProbe(oCase.szCrash);
        // An exit status keeps the low eight bits, so -1 arrives as 255.
        EXPECT_EQ(oRun.m_iExitStatus, 255) << oCase.szCrash;
        EXPECT_EQ(oRun.m_iCrashReports, 1) << oCase.szCrash;
        EXPECT_NE(oRun.m_sReport.find(oCase.szInReport), std::string::npos) << oRun.m_sReport;
        EXPECT_FALSE(oRun.m_bEngineDestroyed) << oCase.szCrash;
    }
}
