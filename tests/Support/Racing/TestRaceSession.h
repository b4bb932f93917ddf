#pragma once
// The framework's race session for the framework's own tests: the race choice and the set-ups, which the
// game's race manager keeps, are left out (nothing chosen, no opponents, set-ups counted), and what the HUD
// shows of the session is what the test sets (the championship's standings and reference times, the online
// session's points and grid included); the rest is the framework's. Recording the results enters the race's
// results state, as the game's race manager does; a restart (the framework's, or none) and a return to the
// menus are counted.

#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"

#include <array>

class TestRaceSession : public RcRaceManager
{
public:
    void SelectRace(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    bool GetSelectedRace(std::uint32_t&, std::uint32_t&, std::uint32_t&, std::uint32_t&) const override
    {
        return false;
    }
    std::uint32_t GetOpponentCount() const override { return 0; }
    std::string GetSelectedLevelFile() const override { return ""; }
    void BeginNetworkSession() override {}
    std::uint32_t GetMaxRacerCount() const override { return s_uMaxRacerSlots; }
    std::uint32_t GetRacerCount() const override { return m_uRacerCount; }
    void SetRacerTruck(std::uint32_t, std::uint32_t, std::uint32_t, const std::uint8_t*) override {}
    // Set-ups are the game's: every vehicle takes its own as it is; the calls are counted.
    int ApplyRacerSetup(RcVehicle*, std::uint32_t,
                        const Corvane::Graphics::TextureManager::TextureHolder&) override
    {
        ++m_iSetupsApplied;
        return m_iSetupResult;
    }

    int GetSessionType() const override { return m_iSessionType; }
    int GetRaceMode() const override { return m_iRaceMode; }
    std::uint32_t GetPlayerBestTime(std::uint8_t uPlayer) const override
    {
        return uPlayer < 2 ? m_auBestTimes[uPlayer] : 0;
    }
    bool GetSelectedRaceTexts(int& iNameText, std::uint32_t& uTrack) const override
    {
        if (m_iRaceNameText < 0)
        {
            return false;
        }
        iNameText = m_iRaceNameText;
        uTrack = m_uTrack;
        return true;
    }
    int GetChampionshipRaceType() const override { return m_iChampionshipRaceType; }
    void RecordRaceResults() override
    {
        ++m_iResultsRecorded;
        if (GetCurrentRace() != nullptr)
        {
            GetCurrentRace()->SetState(E_RACE_STATE_RESULTS);
        }
    }
    int RestartRace() override
    {
        ++m_iRestarts;
        return m_bRestartCountedOnly ? 0 : RcRaceManager::RestartRace();
    }
    int ReturnToMenu() override
    {
        ++m_iReturns;
        return 0;
    }
    bool IsUploadPending() const override { return m_bUploadPending; }
    std::uint32_t GetKeyBinding(std::uint32_t uEntry) const override
    {
        return uEntry < m_auKeyBindings.size() ? m_auKeyBindings[uEntry] : 0;
    }
    bool GetPlayerStanding(RcResultsEntry& oOut) const override
    {
        for (const RcResultsEntry& oEntry : m_aStandings)
        {
            if (oEntry.m_iContender == 0)
            {
                oOut = oEntry;
                return true;
            }
        }
        return false;
    }
    void GetStandings(ResultsTable& aOut, bool bByPreviousPoints) const override
    {
        aOut = bByPreviousPoints ? m_aStandingsBefore : m_aStandings;
    }
    int GetReferenceTimes(ResultsTable& aOut) const override
    {
        aOut = m_aReferenceTimes;
        return m_iReferenceCount;
    }
    int GetNetworkPoints(int iRaceSlot) const override
    {
        return iRaceSlot >= 0 && iRaceSlot < static_cast<int>(s_uMaxRacerSlots) ? m_aiNetworkPoints[iRaceSlot]
                                                                                : 0;
    }
    int GetNetworkGridSlot(int iPlace) const override
    {
        return iPlace >= 0 && iPlace < s_iResultsEntries ? m_aiNetworkGrid[iPlace] : -1;
    }

    int m_iSetupsApplied = 0;
    int m_iResultsRecorded = 0;
    int m_iSetupResult = 0; // what each set-up answers
    int m_iSessionType = 0;
    int m_iRaceMode = 0;
    std::uint32_t m_auBestTimes[2] = {0, 0};
    int m_iRaceNameText = -1; // -1: no race chosen
    std::uint32_t m_uTrack = 0;
    int m_iChampionshipRaceType = s_iNoChampionshipRace;
    int m_iRestarts = 0;
    bool m_bRestartCountedOnly = false; // a restart is counted and does nothing else
    int m_iReturns = 0;
    bool m_bUploadPending = false;
    std::array<std::uint32_t, 16> m_auKeyBindings{}; // scan codes by truck control; 0: none
    ResultsTable m_aStandings;                       // in the standings' order
    ResultsTable m_aStandingsBefore;                 // by the points before the race
    ResultsTable m_aReferenceTimes;                  // fastest first
    int m_iReferenceCount = 0;
    int m_aiNetworkPoints[s_uMaxRacerSlots] = {};
    int m_aiNetworkGrid[s_iResultsEntries] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
