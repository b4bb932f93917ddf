#pragma once
// An online run the command line asks for, until the lobby screen and the results screen exist: the race
// this peer chooses should it host (--race, --laps, --opponents), the fake player, and the results. Each
// race's results are printed 2 s after the race is over, when this peer leaves the results as the results
// screen would, once they are settled here (see AreResultsSettled); after the options' number of races
// (--online-races, default 1), once back in the lobby, the run ends with this peer's bytes sent and
// received per second. Main thread, once per frame.

#include "Corvane/Qel/EngineOptions.h"

#include <chrono>
#include <cstdint>
#include <optional>

class GwNetworkManager;
class GwRaceManager;
class RcRace;

class GwOnlineRun
{
public:
    static constexpr float s_fResultsShown = 2.0f; // s after the race is over
    // Real time after the race is over that the results wait at most for a driver's passage.
    static constexpr std::chrono::milliseconds s_oSettleLimit{2000};
    static constexpr int s_iDefaultLaps = 3;
    static constexpr int s_iDefaultOpponents = 3;

    // Before the network starts: the fake player, and the options' race as the race choice (race of that
    // key, its first path). CV_E_FAILED (on stderr) for a race the table does not have.
    int Start(GwNetworkManager& oNetwork, GwRaceManager& oRaces, const Corvane::EngineOptions& oOptions);
    // A frame of the run (fFrameTime s): true once it is over.
    bool Follow(GwNetworkManager& oNetwork, GwRaceManager& oRaces, float fFrameTime);

private:
    struct Choice
    {
        std::uint32_t m_uRace = 0;
        std::uint32_t m_uLaps = 0;
        std::uint32_t m_uOpponents = 0;
    };

    void KeepChoice(GwNetworkManager& oNetwork, const GwRaceManager& oRaces) const;
    bool AreResultsSettled(const RcRace& oRace) const;
    void SampleTraffic(const GwNetworkManager& oNetwork, float fFrameTime);
    void PrintTraffic() const;

    std::optional<Choice> m_oChoice; // the options' race, when they give one
    bool m_bRunning = false;
    int m_iRacesLeft = 0;
    float m_fRaceOverFor = 0.0f;
    std::optional<std::chrono::steady_clock::time_point> m_oRaceOverAt;
    const RcRace* m_pFinishedRace = nullptr; // the race whose results were printed last
    std::uint64_t m_uBytesSent = 0;          // the most the connections counted at once
    std::uint64_t m_uBytesReceived = 0;
    double m_dSessionSeconds = 0.0;
};
