// The race benchmark: the game started as the gritway program starts it, a quick race of a full field on the
// sample circuit (the player parked on the grid, nine computer drivers, catch-up off) raced until every
// computer driver has finished, then ended as the "End Race" entry ends it (the game prints its results);
// then one line of figures. Exit status: 0, 1 when the race did not run to its end or the trace was not
// written, 2 for a refused option (--help prints the usage). Options: --race KEY, --laps N, --opponents N,
// --trace FILE (a CSV of where every truck went, for tools/draw_track), --frames N (the cap), --data DIR
// (another data folder than the sample data), --pace X (the game's pace: X times real time), --online N (one
// of N peers, 1 to 4, racing one online race on the LAN: the computer drives this peer's truck, the opponents
// default to 10 - N, and the game's own lines stay on the output; tools/bench race
// --online N starts the N peers). us_per_truck_step is the wall time per truck and frame of the race,
// cpu_us_per_truck_step the process's processor time (all its threads) over the same frames: an online race
// is paced to real time, so only the second compares an online peer with an offline race, and only with one
// paced alike (--pace 1): a race paced to real time, its process asleep between frames, takes several times
// the processor time per frame of an unpaced one; cpu_user_us_per_truck_step and cpu_sys_us_per_truck_step
// split it into the time in user mode and the time in the kernel (sockets, sleeps), as the kernel splits it:
// by its clock ticks, so that the split wanders by a few microseconds from run to run while the sum stays
// exact. Stopped by SIGINT or SIGTERM, it ends the run at the next frame and removes its scratch profile
// before it dies of the signal; a second signal kills it at once. Run under callgrind (tools/bench race
// --instructions), it dumps its counts at the start signal and at the last computer driver's finish, so that
// the race's own instructions stand apart from loading and ending; racing_frames on the figures line counts
// the frames between the two.

#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Race/GwQuickRace.h"
#include "tests/Support/Game/RaceWatch.h"

#include <sys/resource.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr int TRACE_EVERY = 6; // frames between two trace rows of a truck

volatile std::sig_atomic_t g_iStopSignal = 0; // the signal that asked the run to stop, 0 while none did

void OnStopSignal(int iSignal)
{
    g_iStopSignal = iSignal;
}

void CatchStopSignals()
{
    struct sigaction oAction
    {
    };
    oAction.sa_handler = OnStopSignal;
    oAction.sa_flags = SA_RESETHAND;
    sigemptyset(&oAction.sa_mask);
    sigaction(SIGINT, &oAction, nullptr);
    sigaction(SIGTERM, &oAction, nullptr);
}

double Seconds(const timeval& oTime)
{
    return static_cast<double>(oTime.tv_sec) + static_cast<double>(oTime.tv_usec) * 1e-6;
}

// The process's processor time so far, in user mode and in the kernel (its sockets, its sleeps).
struct ProcessorTime
{
    double dUser = 0.0; // s
    double dSystem = 0.0;
};

ProcessorTime ProcessorSeconds()
{
    rusage oUsage{};
    getrusage(RUSAGE_SELF, &oUsage);
    return {Seconds(oUsage.ru_utime), Seconds(oUsage.ru_stime)};
}

struct BenchOptions
{
    std::string sRace = "CIRCUIT_A";
    std::string sLaps = "3";
    std::string sOpponents = "9";
    std::string sFrames = "43200"; // 12 simulated minutes
    std::string sTrace;
    std::string sPace; // empty: the game's own (real time online, unpaced offline)
    std::string sData = GW_SAMPLE_DATA;
    std::string sOnline; // the peers of the online race; empty offline
    bool bOpponentsGiven = false;
};

constexpr const char* USAGE =
    "usage: tools/bench race [--instructions [--callgrind DIR]] [--race KEY] [--laps N] "
    "[--opponents N] [--frames N] [--trace FILE] [--data DIR] [--pace X] [--online N]\n";

// 0 when the options are read, 2 (the usage on stderr) for a refused one, -1 (the usage printed) for --help.
int ReadOptions(int iArgc, char** pArgv, BenchOptions& oOptions)
{
    for (int i = 1; i < iArgc; ++i)
    {
        std::string* pValue = nullptr;
        const std::string sName = pArgv[i];
        if (sName == "--race")
        {
            pValue = &oOptions.sRace;
        }
        else if (sName == "--laps")
        {
            pValue = &oOptions.sLaps;
        }
        else if (sName == "--opponents")
        {
            pValue = &oOptions.sOpponents;
            oOptions.bOpponentsGiven = true;
        }
        else if (sName == "--online")
        {
            pValue = &oOptions.sOnline;
        }
        else if (sName == "--frames")
        {
            pValue = &oOptions.sFrames;
        }
        else if (sName == "--trace")
        {
            pValue = &oOptions.sTrace;
        }
        else if (sName == "--data")
        {
            pValue = &oOptions.sData;
        }
        else if (sName == "--pace")
        {
            pValue = &oOptions.sPace;
        }
        if (sName == "--help")
        {
            std::printf("%s", USAGE);
            return -1;
        }
        if (!pValue || i + 1 >= iArgc)
        {
            std::fprintf(stderr, "race_benchmark: %s '%s'\n%s", pValue ? "no value for" : "unknown option",
                         sName.c_str(), USAGE);
            return 2;
        }
        *pValue = pArgv[++i];
    }
    if (!oOptions.sOnline.empty() &&
        (oOptions.sOnline.size() != 1 || oOptions.sOnline < "1" || oOptions.sOnline > "4"))
    {
        std::fprintf(stderr, "race_benchmark: --online takes 1 to 4 peers, not '%s'\n%s",
                     oOptions.sOnline.c_str(), USAGE);
        return 2;
    }
    if (!oOptions.sOnline.empty() && !oOptions.bOpponentsGiven)
    {
        oOptions.sOpponents = std::to_string(10 - std::stoi(oOptions.sOnline));
    }
    return 0;
}

// The game's arguments: a quick race, or one peer of an online race.
std::vector<std::string> GameArguments(const BenchOptions& oOptions, const std::string& sProfile)
{
    std::vector<std::string> vArguments = {"race_benchmark", "--data",      oOptions.sData,      "--profile",
                                           sProfile,         "--race",      oOptions.sRace,      "--laps",
                                           oOptions.sLaps,   "--opponents", oOptions.sOpponents, "--frames",
                                           oOptions.sFrames};
    if (oOptions.sOnline.empty())
    {
        vArguments.push_back("--quiet");
    }
    else
    {
        vArguments.insert(vArguments.end(),
                          {"--online", "quick", "--online-players", oOptions.sOnline, "--fake-player"});
    }
    if (!oOptions.sPace.empty())
    {
        vArguments.insert(vArguments.end(), {"--pace", oOptions.sPace});
    }
    return vArguments;
}

// The game as gritway runs it, watched every frame before the game's own frame step, catch-up switched off:
// with nobody at the keys the game passes the intro and ends the race once every computer driver has
// finished (or a signal asks the run to stop). The watch lets the trucks go before their level does.
class RaceBenchEngine : public GwGameEngine
{
public:
    explicit RaceBenchEngine(int iTraceEvery) : m_iTraceEvery(iTraceEvery) {}

    int OnManage(Game::GameContext* pContext) override
    {
        if (g_pRcRace && !IsQuitRequested() && !(m_pWatch && m_pWatch->IsReleased()))
        {
            WatchRace(*g_pRcRace);
        }
        const int iResult = GwGameEngine::OnManage(pContext);
        m_bRaceOver = m_bRaceOver || (g_pRcRace && g_pRcRace->GetState() >= E_RACE_STATE_RACE_OVER);
        if (g_iStopSignal != 0)
        {
            QuitToMain();
        }
        return iResult;
    }

    int OnBeginLevelUnload(Game::GameContext* pContext) override
    {
        if (m_pWatch)
        {
            m_pWatch->Release();
        }
        return GwGameEngine::OnBeginLevelUnload(pContext);
    }

    const RaceWatch* GetWatch() const { return m_pWatch.get(); }
    long long GetRaceFrames() const { return m_iRaceFrames; }
    long long GetRacingFrames() const { return std::max(m_iRacingFrames, 0LL); }
    double GetWallSeconds() const { return std::chrono::duration<double>(m_oEnd - m_oBegin).count(); }
    double GetUserSeconds() const { return m_oCpuEnd.dUser - m_oCpuBegin.dUser; }
    double GetSystemSeconds() const { return m_oCpuEnd.dSystem - m_oCpuBegin.dSystem; }
    bool IsRaceOver() const { return m_bRaceOver; }
    int GetTruckCount() const { return m_pWatch ? static_cast<int>(m_pWatch->GetRacers().size()) : 0; }

private:
    void WatchRace(const RcRace& oRace)
    {
        if (!m_pWatch)
        {
            g_pRcSettingMgr->SetInt("Race.CatchUp.CatchUpOn", 0);
            const std::list<RcVehicle*>& lTrucks = g_pRcRaceManager->m_lRaceVehicles;
            m_pWatch = std::make_unique<RaceWatch>(std::vector<RcVehicle*>(lTrucks.begin(), lTrucks.end()),
                                                   m_iTraceEvery);
            m_oBegin = std::chrono::steady_clock::now();
            m_oCpuBegin = ProcessorSeconds();
        }
        ++m_iRaceFrames;
        m_oEnd = std::chrono::steady_clock::now();
        m_oCpuEnd = ProcessorSeconds();
        m_pWatch->Frame();
        if (oRace.GetState() != E_RACE_STATE_RACING)
        {
            return;
        }
        if (++m_iRacingFrames == 0)
        {
            CALLGRIND_DUMP_STATS_AT("start-up");
        }
        // The game ends the race in this frame's step, after the watch.
        if (GwQuickRace::IsEveryComputerDriverIn(g_pRcRaceManager->m_lRaceVehicles))
        {
            CALLGRIND_DUMP_STATS_AT("race");
        }
    }

    int m_iTraceEvery;
    std::unique_ptr<RaceWatch> m_pWatch;
    long long m_iRaceFrames = 0;
    long long m_iRacingFrames = -1; // frames raced after the one the start signal went in (-1 before it)
    std::chrono::steady_clock::time_point m_oBegin;
    std::chrono::steady_clock::time_point m_oEnd;
    ProcessorTime m_oCpuBegin;
    ProcessorTime m_oCpuEnd;
    bool m_bRaceOver = false;
};

double PeakMegabytes()
{
    rusage oUsage{};
    getrusage(RUSAGE_SELF, &oUsage);
    return static_cast<double>(oUsage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int iArgc, char** pArgv)
{
    BenchOptions oOptions;
    if (const int iRead = ReadOptions(iArgc, pArgv, oOptions))
    {
        return iRead < 0 ? 0 : iRead;
    }
    CatchStopSignals();
    const std::filesystem::path oProfile =
        std::filesystem::temp_directory_path() / ("gritway-race-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(oProfile);
    const std::string sProfile = oProfile.string();
    std::vector<std::string> vArguments = GameArguments(oOptions, sProfile);
    std::vector<char*> vArgv;
    for (std::string& sArgument : vArguments)
    {
        vArgv.push_back(sArgument.data());
    }
    vArgv.push_back(nullptr);

    QelGameEngine::s_sDefaultRuntime = "";
    Game::GameEngine::s_sGameName = "Gritway";
    QelGameEngine::s_sDefaultLevel = "Levels\\INTROMOVIE.CLM";
    GenericStartupParameters oParameters;
    RaceBenchEngine oEngine(oOptions.sTrace.empty() ? 0 : TRACE_EVERY);
    const int iResult = oEngine.Run(static_cast<int>(vArguments.size()), vArgv.data(), oParameters);
    std::filesystem::remove_all(oProfile);
    if (g_iStopSignal != 0)
    {
        std::signal(g_iStopSignal, SIG_DFL);
        std::raise(g_iStopSignal);
    }

    const RaceWatch* pWatch = oEngine.GetWatch();
    if (iResult == QelGameEngine::s_iUsageError)
    {
        return iResult; // the game said which option it refused
    }
    if (iResult != 0 || !pWatch)
    {
        std::fprintf(stderr, "race_benchmark: the race did not run (%d)\n", iResult);
        return 1;
    }
    const bool bTraceLost = !oOptions.sTrace.empty() && !pWatch->WriteTrace(oOptions.sTrace);
    if (bTraceLost)
    {
        std::fprintf(stderr, "race_benchmark: the trace was not written to %s\n", oOptions.sTrace.c_str());
    }
    const double fSimulated = static_cast<double>(oEngine.GetRaceFrames()) / 60.0;
    const double fWall = oEngine.GetWallSeconds();
    const double fTruckSteps = static_cast<double>(oEngine.GetRaceFrames()) * oEngine.GetTruckCount();
    const auto PerTruckStep = [fTruckSteps](double fSeconds)
    { return fTruckSteps > 0.0 ? fSeconds * 1e6 / fTruckSteps : 0.0; };
    std::printf("race trucks=%d laps=%s simulated_s=%.1f wall_s=%.3f realtime_x=%.0f us_per_truck_step=%.2f "
                "peak_mb=%.1f respawns=%d player_respawns=%d racing_frames=%lld cpu_us_per_truck_step=%.2f "
                "cpu_user_us_per_truck_step=%.2f cpu_sys_us_per_truck_step=%.2f\n",
                oEngine.GetTruckCount(), oOptions.sLaps.c_str(), fSimulated, fWall,
                fWall > 0.0 ? fSimulated / fWall : 0.0, PerTruckStep(fWall), PeakMegabytes(),
                pWatch->GetComputerRespawns(), pWatch->GetPlayerRespawns(), oEngine.GetRacingFrames(),
                PerTruckStep(oEngine.GetUserSeconds() + oEngine.GetSystemSeconds()),
                PerTruckStep(oEngine.GetUserSeconds()), PerTruckStep(oEngine.GetSystemSeconds()));
    for (const RaceWatch::Racer& oRacer : pWatch->GetRacers())
    {
        if (oRacer.m_iFallRespawns + oRacer.m_iStuckRespawns > 0 && oRacer.m_bComputer)
        {
            std::fprintf(stderr, "  %s: %d off the road, %d stuck\n", oRacer.m_sName.c_str(),
                         oRacer.m_iFallRespawns, oRacer.m_iStuckRespawns);
        }
        else if (oRacer.m_iFallRespawns + oRacer.m_iStuckRespawns > 0)
        {
            std::fprintf(stderr, "  %s (parked): placed back %d times after the field pushed it\n",
                         oRacer.m_sName.c_str(), oRacer.m_iFallRespawns + oRacer.m_iStuckRespawns);
        }
    }
    if (!oEngine.IsRaceOver())
    {
        std::fprintf(stderr, "race_benchmark: not every computer driver finished within %s frames\n",
                     oOptions.sFrames.c_str());
        return 1;
    }
    return bTraceLost ? 1 : 0;
}
