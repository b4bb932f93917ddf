#pragma once
// The menu level loaded on a copy of the sample data whose race table holds eleven races: the test's nine
// between the sample's two, so that in key order they sit at indices 1 to 9 (CIRCUIT_A first, SPRINT_A
// last). Enough races to fill the front end's carousels and lists past their first page.

#include "tests/Support/Game/MenuLevelFixture.h"

#include <filesystem>
#include <string>

class ElevenRaceMenuFixture : public MenuLevelFixture
{
protected:
    // sNineRaces: nine race table entries in Lua ("R10 = { ... },\n" up to R18), keyed between the sample's.
    explicit ElevenRaceMenuFixture(const std::string& sNineRaces);
    std::filesystem::path GetDataFolder() const override { return m_oData.GetPath(); }
    void SetUp() override;
};
