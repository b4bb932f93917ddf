/*
 * Checks how the forest table of a level file becomes a forest description: one entry per tree
 * file, with instances put together from parallel lists. The tests write a level around the
 * table's text, load it, and read the description back from the level. A refused entry makes the
 * load return a failure, but entries already accepted stay, so the result code and the contents
 * are checked separately.
 */
#include "Corvane/GameServices/ForestTable.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/Graphics/ForestDescription.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;

namespace
{

class ForestTableTest : public Core::Testing::EngineFixture
{
protected:
    // A level of no actors with the forest table's text.
    int Load(const std::string& sForest)
    {
        // Wraps the text in an otherwise valid level, so that a failed load can be put down to the
        // forest table.
        m_oData.WriteFile("Levels/Test.clm", "Actors = {}\nForest = {\n" + sForest + "\n}\n");
        return GameServices::LevelLoader::Load("DATA:/LEVELS/TEST.CLM", m_oLevel);
    }
    const Graphics::ForestDescription& Forest() const { return m_oLevel.GetForest(); }

    GameServices::Level m_oLevel{"DATA:/LEVELS/TEST.CLM"};
};

// Two trees: the n-th value of each of the six lists belongs to the n-th tree. Ambient and Options
// hold for the whole entry. The trailing comma lets a test append another entry.
const char* const s_szGoodEntry = R"(
  { File = "DATA:/TREES/PINE.CST", X = {1, 2}, Y = {3, 4}, Z = {0, 0.5}, Scale = {1, 1.5}, Rotation = {0, 3.14},
    Collision = {1, 0}, Ambient = {0.5, 0.6, 0.7, 1}, Options = {1, 0, 1, 0} },)";

} // namespace

TEST_F(ForestTableTest, EachEntryPlacesItsTreesFromItsSixListsUnderItsPath)
{
    ASSERT_EQ(Load(std::string(s_szGoodEntry) + R"(
  { File = "DATA:/TREES/BUSH.csi", X = {}, Y = {}, Z = {}, Scale = {}, Rotation = {}, Collision = {} },)"),
              CV_OK);
    ASSERT_EQ(Forest().m_xEntries.size(), 2u);
    EXPECT_EQ(Forest().m_pParent, m_oLevel.GetSceneRoot());
    const Graphics::ForestDescription::Entry& oPine = Forest().m_xEntries.at("DATA:/TREES/PINE.CST");
    ASSERT_EQ(oPine.m_vInstances.size(), 2u);
    // Takes the second value of each list: X 2, Y 4, Z 0.5, scale 1.5, rotation 3.14, collision 0.
    const Graphics::TreeInstanceDesc& oSecond = oPine.m_vInstances[1];
    EXPECT_EQ(oSecond.m_fX, 2.0f);
    EXPECT_EQ(oSecond.m_fY, 4.0f);
    EXPECT_EQ(oSecond.m_fZ, 0.5f);
    EXPECT_EQ(oSecond.m_fScale, 1.5f);
    EXPECT_EQ(oSecond.m_fRotation, 3.14f);
    EXPECT_EQ(oSecond.m_uCollision, 0);
    EXPECT_EQ(oPine.m_afAmbient, (std::array<float, 4>{0.5f, 0.6f, 0.7f, 1.0f}));
    EXPECT_EQ(oPine.m_auOptions, (std::array<std::uint8_t, 4>{1, 0, 1, 0}));
    // An entry with empty lists is kept, and without Ambient or Options it gets the start values
    // checked here. Its key keeps the lower-case ending from the file.
    const Graphics::ForestDescription::Entry& oBush = Forest().m_xEntries.at("DATA:/TREES/BUSH.csi");
    EXPECT_EQ(oBush.m_afAmbient, (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(oBush.m_auOptions, (std::array<std::uint8_t, 4>{0, 1, 1, 1}));
}

// The table is outside input: each broken entry is reported and skipped, and the good one still loads.
TEST_F(ForestTableTest, ABrokenEntryIsReportedAndSkippedAndTheOthersLoad)
{
    // In order: a scale of zero, a collision value other than 0 or 1, lists of unequal length, an
    // infinite number, a number past a float's range (about 3.4e38), a path that climbs out of its
    // root, a path without a root, a path used before, an option other than 0 or 1, three ambient
    // values for four, a missing list, an unknown field, no file, and a string in place of a
    // table.
    const char* const aszBroken[] = {
        R"({ File = "DATA:/TREES/A.CST", X = {1}, Y = {1}, Z = {0}, Scale = {0}, Rotation = {0}, Collision = {1} },)",
        R"({ File = "DATA:/TREES/B.CST", X = {1}, Y = {1}, Z = {0}, Scale = {1}, Rotation = {0}, Collision = {2} },)",
        R"({ File = "DATA:/TREES/C.CST", X = {1, 2}, Y = {1}, Z = {0}, Scale = {1}, Rotation = {0}, Collision = {1} },)",
        R"({ File = "DATA:/TREES/D.CST", X = {1/0}, Y = {1}, Z = {0}, Scale = {1}, Rotation = {0}, Collision = {1} },)",
        R"({ File = "DATA:/TREES/E.CST", X = {1e39}, Y = {1}, Z = {0}, Scale = {1}, Rotation = {0}, Collision = {1} },)",
        R"({ File = "DATA:/../E.CST", X = {}, Y = {}, Z = {}, Scale = {}, Rotation = {}, Collision = {} },)",
        R"({ File = "/etc/passwd", X = {}, Y = {}, Z = {}, Scale = {}, Rotation = {}, Collision = {} },)",
        R"({ File = "DATA:/TREES/PINE.CST", X = {}, Y = {}, Z = {}, Scale = {}, Rotation = {}, Collision = {} },)",
        R"({ File = "DATA:/TREES/F.CST", X = {}, Y = {}, Z = {}, Scale = {}, Rotation = {}, Collision = {},
             Options = {0, 1, 2, 1} },)",
        R"({ File = "DATA:/TREES/G.CST", X = {}, Y = {}, Z = {}, Scale = {}, Rotation = {}, Collision = {},
             Ambient = {1, 1, 1} },)",
        R"({ File = "DATA:/TREES/H.CST", X = {}, Y = {}, Z = {}, Scale = {}, Rotation = {} },)",
        R"({ File = "DATA:/TREES/I.CST", X = {}, Y = {}, Z = {}, Scale = {}, Rotation = {}, Collision = {}, Size = 3 },)",
        R"({ X = {}, Y = {}, Z = {}, Scale = {}, Rotation = {}, Collision = {} },)",
        R"("DATA:/TREES/J.CST",)",
    };
    for (const char* szBroken : aszBroken)
    {
        SCOPED_TRACE(szBroken);
        Core::DataCheck::ClearReports();
        // The good entry comes first, so the repeated PINE.CST is the one refused. All rounds load
        // into the same level, and a count of one means that a load replaces the forest of the
        // round before.
        EXPECT_EQ(Load(std::string(s_szGoodEntry) + "\n  " + szBroken), CV_E_FAILED);
        EXPECT_FALSE(Core::DataCheck::GetReports().empty());
        ASSERT_EQ(Forest().m_xEntries.size(), 1u);
        EXPECT_EQ(Forest().m_xEntries.begin()->first, "DATA:/TREES/PINE.CST");
        EXPECT_EQ(Forest().m_xEntries.begin()->second.m_vInstances.size(), 2u) << "the first of a path stays";
    }
}

TEST_F(ForestTableTest, AForestHoldsAtMostItsCapOfTrees)
{
    // Each entry alone fits, but both together pass the cap: with a cap of 100 that would be 51 +
    // 51 = 102.
    const std::size_t uHalf = GameServices::ForestTable::s_uMaxInstances / 2 + 1;
    // All six lists are the same Lua table t, filled by a loop, which keeps the level text short.
    // Its value 1 is valid as a scale and as a collision flag.
    auto Entry = [](const char* szFile)
    {
        return std::string("{ File = \"") + szFile +
               "\", X = t, Y = t, Z = t, Scale = t, Rotation = t, Collision = t },";
    };
    m_oData.WriteFile("Levels/Test.clm", "local t = {}\nfor i = 1, " + std::to_string(uHalf) +
                                             " do t[i] = 1 end\nActors = {}\nForest = {" +
                                             Entry("DATA:/TREES/A.CST") + Entry("DATA:/TREES/B.CST") + "}\n");
    EXPECT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/TEST.CLM", m_oLevel), CV_E_FAILED);
    // The second entry is dropped whole, not cut down to the room that is left.
    ASSERT_EQ(Forest().m_xEntries.size(), 1u);
    EXPECT_EQ(Forest().m_xEntries.begin()->second.m_vInstances.size(), uHalf);
}

TEST_F(ForestTableTest, ALevelWithoutATableHasAnEmptyForest)
{
    m_oData.WriteFile("Levels/Test.clm", "Actors = {}\n");
    EXPECT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/TEST.CLM", m_oLevel), CV_OK);
    EXPECT_TRUE(Forest().m_xEntries.empty());
    // Leaving the table out is fine, but a Forest that is no table is an error.
    m_oData.WriteFile("Levels/Test.clm", "Actors = {}\nForest = 3\n");
    EXPECT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/TEST.CLM", m_oLevel), CV_E_FAILED);
    EXPECT_TRUE(Forest().m_xEntries.empty());
}
