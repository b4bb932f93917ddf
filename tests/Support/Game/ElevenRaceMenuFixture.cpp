/*
 * Copies the sample data into the test's own folder and adds the nine races there, so the sample
 * itself stays unchanged.
 */
#include "tests/Support/Game/ElevenRaceMenuFixture.h"

#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

ElevenRaceMenuFixture::ElevenRaceMenuFixture(const std::string& sNineRaces)
{
    m_oData.CopyFolder(GetSampleData(), ".");
    std::string sRaces =
        Corvane::Core::Testing::TempFolder::ReadFile(GetSampleData() / "Tuning" / "RACES.CFG");
    const std::string sOpening = "Races = {\n";
    // The new entries go directly behind the opening brace. Without that exact opening, find
    // returns npos and replace throws std::out_of_range.
    sRaces.replace(sRaces.find(sOpening), sOpening.size(), sOpening + sNineRaces);
    m_oData.WriteFile("Tuning/RACES.CFG", sRaces);
}

void ElevenRaceMenuFixture::SetUp()
{
    MenuLevelFixture::SetUp();
    LoadMenuLevel();
    ASSERT_EQ(g_pGwRaceManager->GetRaces().GetCount(), 11u);
}
