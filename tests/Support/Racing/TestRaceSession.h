#pragma once
// The framework's race session for the framework's own tests: the race choice and the set-ups, which the
// game's race manager keeps, are left out (nothing chosen, no opponents, set-ups counted), and what the HUD
// shows of the session is what the test sets; the rest is the framework's.

#include "Common/Racing/Race/RcRaceManager.h"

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
    void RecordRaceResults() override { ++m_iResultsRecorded; }

    int m_iSetupsApplied = 0;
    int m_iResultsRecorded = 0;
    int m_iSetupResult = 0; // what each set-up answers
    int m_iSessionType = 0;
    int m_iRaceMode = 0;
    std::uint32_t m_auBestTimes[2] = {0, 0};
    int m_iRaceNameText = -1; // -1: no race chosen
    std::uint32_t m_uTrack = 0;
    int m_iChampionshipRaceType = s_iNoChampionshipRace;
};
