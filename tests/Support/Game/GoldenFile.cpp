/*
 * Compares a text with a golden file under GW_GAME_TEST_DIR, overwriting that file first when
 * GW_UPDATE_GOLDEN is set to whatever value.
 */
#include "tests/Support/Game/GoldenFile.h"

#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

void ExpectGolden(const std::string& sText, const char* szGolden)
{
    const std::filesystem::path oGolden = std::filesystem::path(GW_GAME_TEST_DIR) / szGolden;
    if (std::getenv("GW_UPDATE_GOLDEN"))
    {
        // The temporary stream closes with this statement, so the read below sees the new text.
        std::ofstream(oGolden, std::ios::binary) << sText;
    }
    EXPECT_EQ(sText, Corvane::Core::Testing::TempFolder::ReadFile(oGolden))
        << "the screens changed; if that is intended, run the test with GW_UPDATE_GOLDEN=1 and review the "
           "diff "
           "of "
        << szGolden;
}
