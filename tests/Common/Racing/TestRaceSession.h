#pragma once
// The framework's race session for the framework's own tests: the race choice, which the game's race
// manager keeps, is left out (nothing chosen, no opponents); the rest is the framework's.

#include "Common/Racing/RcRaceManager.h"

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
};
