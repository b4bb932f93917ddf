#pragma once
// The framework's race session for the framework's own tests: the race choice and the set-ups, which the
// game's race manager keeps, are left out (nothing chosen, no opponents, set-ups counted); the rest is the
// framework's.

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
    // Set-ups are the game's: every vehicle takes its own as it is; the calls are counted.
    int ApplyRacerSetup(RcVehicle*, std::uint32_t,
                        const Corvane::Graphics::TextureManager::TextureHolder&) override
    {
        ++m_iSetupsApplied;
        return m_iSetupResult;
    }

    int m_iSetupsApplied = 0;
    int m_iSetupResult = 0; // what each set-up answers
};
