/*
 * Loads levels from Lua text and checks the actors, components and properties that come out, along
 * with the result code and the data check reports. Most tests write a level into the fixture's
 * data folder, load it by its virtual path, and then look at the level and at the reports. A wrong
 * value costs as little as possible: a property, a component or an actor is left out and the rest
 * loads, while a file that does not run yields nothing. Reports collect across loads, so a test
 * that loads several levels clears them before each one and uses a fresh Level. The last test
 * feeds the loader random variations of good levels.
 */
#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/LevelWriter.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TestComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

// Covers the property types of the test component, three levels of actors, escaped quotes, and
// actors with and without an id. Tests rely on its order and numbers, and the mutation test uses
// it as one of its sources.
const char* const s_szFixtureLevel = R"(
Actors = {
  { Name = "Track", UID = 10, Position = {1, 2, 3},
    Components = {
      { Class = "TestPropertyDerived",
        Properties = { ["Speed"] = 42.5, ["Count"] = -7, ["Enabled"] = true, ["Label text"] = "hello \"quoted\"",
                       ["Offset"] = {4, 5, 6}, ["Tint"] = {0.1, 0.2, 0.3, 0.4} } },
    },
    Children = {
      { Name = "Gate", Rotation = {0, 0, 0.70710678, 0.70710678},
        Components = { { Class = "TestPropertyBase" } },
        Children = { { Name = "Marker", Inactive = true } } },
      { Name = "Gate2", Scale = {12, 1, 4}, Group = true },
    },
  },
  { Name = "Sky", UID = 11 },
}
)";

class LevelLoaderTest : public Core::Testing::EngineFixture
{
protected:
    // The test components have to be registered first, or the loader would report their classes as
    // unknown.
    void SetUp() override
    {
        EngineFixture::SetUp();
        RegisterTestComponents();
    }

    // The file is written as Levels/Test.clm and asked for in capitals, so the virtual path has to
    // be resolved without regard to case.
    int Load(const std::string& sText)
    {
        m_oData.WriteFile("Levels/Test.clm", sText);
        return GameServices::LevelLoader::Load("DATA:/LEVELS/TEST.CLM", m_oLevel);
    }

    GameServices::Level m_oLevel{"DATA:/LEVELS/TEST.CLM"};
};

// The source text of the failed checks, in the order they were reported. Tests compare these
// strings, so renaming a variable inside a check of the loader means changing them here too.
std::vector<std::string> Expressions()
{
    std::vector<std::string> oExpressions;
    for (const Core::DataCheckReport& oReport : Core::DataCheck::GetReports())
    {
        oExpressions.push_back(oReport.m_sExpression);
    }
    return oExpressions;
}

} // namespace

TEST_F(LevelLoaderTest, LoadsActorsChildrenTransformsAndProperties)
{
    ASSERT_EQ(Load(s_szFixtureLevel), 0);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    ASSERT_EQ(m_oLevel.GetRootActors().size(), 2u);
    GameServices::Actor& oTrack = *m_oLevel.GetRootActors()[0];
    EXPECT_EQ(oTrack.GetName(), Core::StringId("Track"));
    EXPECT_EQ(oTrack.GetUID(), 10u);
    EXPECT_EQ(oTrack.GetPos(), Math::Vector3(1, 2, 3));
    ASSERT_EQ(oTrack.GetChildren().size(), 2u);
    EXPECT_EQ(oTrack.GetChildren()[1]->GetName(), Core::StringId("Gate2"));
    EXPECT_EQ(oTrack.GetChildren()[1]->GetScale(), Math::Vector3(12, 1, 4));
    // Track gives no Scale and gets one on each axis.
    EXPECT_EQ(oTrack.GetScale(), Math::Vector3(1, 1, 1));
    EXPECT_TRUE(oTrack.GetChildren()[0]->GetChildren()[0]->IsInactive());
    EXPECT_TRUE(oTrack.GetChildren()[1]->IsGroup());
    EXPECT_FALSE(oTrack.GetChildren()[0]->IsGroup());

    auto* pDerived = oTrack.GetComponent<TestPropertyDerived>();
    ASSERT_NE(pDerived, nullptr);
    EXPECT_EQ(pDerived->m_fSpeed, 42.5f);
    EXPECT_EQ(pDerived->m_iCount, -7);
    EXPECT_TRUE(pDerived->m_bEnabled);
    EXPECT_EQ(pDerived->m_sLabel, "hello \"quoted\"");
    EXPECT_EQ(pDerived->m_vOffset, Math::Vector3(4, 5, 6));
    EXPECT_FLOAT_EQ(pDerived->m_oTint.a, 0.4f);
    // A derived component answers for its base class.
    EXPECT_EQ(oTrack.GetComponent<TestPropertyBase>(), pDerived);

    // Gate gives no Position, so it sits at its parent's, whose x is 1. Its component has no
    // Properties and keeps the start speed of 1.5.
    GameServices::Actor& oGate = *oTrack.GetChildren()[0];
    EXPECT_NEAR(oGate.GetWorldPos().x, 1.0f, 1e-5f);
    EXPECT_EQ(oGate.GetComponent<TestPropertyBase>()->m_fSpeed, 1.5f);
    // Look-up by name also reaches a nested actor, here the grandchild of a root.
    EXPECT_EQ(GameServices::ObjectFactory::GetActorByName("Marker"), oGate.GetChildren()[0].get());
    EXPECT_EQ(GameServices::ObjectFactory::GetActorByUID(11), m_oLevel.GetRootActors()[1].get());
}

TEST_F(LevelLoaderTest, SavedLevelLoadsBackTheSame)
{
    ASSERT_EQ(Load(s_szFixtureLevel), 0);
    const std::string sSaved = GameServices::LevelWriter::Write(m_oLevel);
    ASSERT_EQ(GameServices::LevelWriter::Save(m_oLevel, "DATA:/LEVELS/SAVED.CLM"), 0);

    GameServices::Level oReloaded("DATA:/LEVELS/SAVED.CLM");
    ASSERT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/SAVED.CLM", oReloaded), 0);
    // Writing the reloaded level must give the same text as before. A field the writer left out
    // would be absent from both texts, so a few values are also checked directly.
    EXPECT_EQ(GameServices::LevelWriter::Write(oReloaded), sSaved);
    EXPECT_EQ(oReloaded.GetRootActors()[0]->GetChildren()[1]->GetScale(), Math::Vector3(12, 1, 4));
    auto* pDerived = oReloaded.GetRootActors()[0]->GetComponent<TestPropertyDerived>();
    EXPECT_EQ(pDerived->m_sLabel, "hello \"quoted\"");
    EXPECT_EQ(pDerived->m_fSpeed, 42.5f);
}

// Links name actors by their ids: an actor without one, read before the actor an id belongs to, takes
// another, wherever in the file (children included) the id is given.
TEST_F(LevelLoaderTest, AnActorWithoutAnIdNeverTakesTheIdOfOneReadLater)
{
    // A, A1 and D have no usable id. A is read first: numbered on the spot it could take 1, which
    // B gives only later, and a link to 1 would then find the wrong actor.
    ASSERT_EQ(Load("Actors = { { Name = 'A', Children = { { Name = 'A1' } } },\n"
                   "  { Name = 'B', UID = 1, Children = { { Name = 'B1', UID = 2 } } },\n"
                   "  { Name = 'C', UID = 3 }, { Name = 'D', UID = 2.5 } }\n"),
              CV_E_FAILED); // the id 2.5 is refused
    const auto& vRoots = m_oLevel.GetRootActors();
    ASSERT_EQ(vRoots.size(), 4u);
    EXPECT_EQ(GameServices::ObjectFactory::GetActorByUID(1), vRoots[1].get());
    EXPECT_EQ(GameServices::ObjectFactory::GetActorByUID(2), vRoots[1]->GetChildren()[0].get());
    EXPECT_EQ(GameServices::ObjectFactory::GetActorByUID(3), vRoots[2].get());
    for (std::uint32_t uFresh :
         {vRoots[0]->GetUID(), vRoots[0]->GetChildren()[0]->GetUID(), vRoots[3]->GetUID()})
    {
        // The largest id given in the file is 3, so a fresh one above it clashes with none of
        // them.
        EXPECT_GT(uFresh, 3u);
    }
}

TEST_F(LevelLoaderTest, BrokenLevelsAreReportedAndTheRestLoads)
{
    struct Case
    {
        const char* szName;
        const char* szLevel;
        std::size_t uActors;   // root actors that still load
        const char* szReport;  // expression of the first data check
        const char* szContext; // what it names below the level file
    };
    // The first three levels give no list of actors to read, so nothing loads. In the others the
    // damage stays local: an unknown class costs the component, a nameless actor costs that actor
    // (two listed, one loaded), and a bad transform or flag costs the value alone. 0/0 is not a
    // number, 1/0 is infinite, and 1e39 fits Lua's double but not a float.
    const Case aCases[] = {
        {"syntax error", "Actors = { { Name = 'A' }", 0, "bFileRuns", ""},
        {"runtime error", "Actors = nil .. 1", 0, "bFileRuns", ""},
        {"no actor list", "Things = {}", 0, "bActorList", ""},
        {"unknown class",
         "Actors = { { Name = 'A', Components = { { Class = 'NoSuchClass' } } }, { Name = 'B' } }", 2,
         "pComponent != nullptr", ", actor A, component NoSuchClass"},
        {"actor without name", "Actors = { { UID = 3 }, { Name = 'B' } }", 1, "bNamed", ""},
        {"bad position", "Actors = { { Name = 'A', Position = {1, 2} } }", 1, "bPosition", ", actor A"},
        {"bad scale", "Actors = { { Name = 'A', Scale = 2 } }", 1, "bScale", ", actor A"},
        {"position that is no number", "Actors = { { Name = 'A', Position = {0/0, 2, 3} } }", 1, "bPosition",
         ", actor A"},
        {"infinite rotation", "Actors = { { Name = 'A', Rotation = {1/0, 0, 0, 1} } }", 1, "bRotation",
         ", actor A"},
        {"scale past a float", "Actors = { { Name = 'A', Scale = {1e39, 1, 1} } }", 1, "bScale", ", actor A"},
        {"group that is no flag", "Actors = { { Name = 'A', Group = 1 } }", 1,
         "iType == LUA_TNIL || iType == LUA_TBOOLEAN", ", actor A, field Group"},
    };
    for (const Case& oCase : aCases)
    {
        Core::DataCheck::ClearReports();
        // A new level for each case, so that actors of the case before are not counted.
        GameServices::Level oLevel("DATA:/LEVELS/BROKEN.CLM");
        m_oData.WriteFile("Levels/Broken.clm", oCase.szLevel);
        EXPECT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/BROKEN.CLM", oLevel), CV_E_FAILED)
            << oCase.szName;
        EXPECT_EQ(oLevel.GetRootActors().size(), oCase.uActors) << oCase.szName;
        ASSERT_FALSE(Expressions().empty()) << oCase.szName;
        EXPECT_EQ(Expressions()[0], oCase.szReport) << oCase.szName;
        // The context narrows from the file inwards, for example "level DATA:/LEVELS/BROKEN.CLM,
        // actor A, component NoSuchClass".
        EXPECT_EQ(Core::DataCheck::GetReports()[0].m_sContext,
                  std::string("level DATA:/LEVELS/BROKEN.CLM") + oCase.szContext)
            << oCase.szName;
    }
}

TEST_F(LevelLoaderTest, MissingFileFailsWithACheckNamingIt)
{
    EXPECT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/NONE.CLM", m_oLevel), CV_E_FAILED);
    EXPECT_TRUE(m_oLevel.GetRootActors().empty());
    // Exactly one report: a missing file must not bring on further checks about its contents.
    ASSERT_EQ(Core::DataCheck::GetReports().size(), 1u);
    EXPECT_EQ(Core::DataCheck::GetReports()[0].m_sContext, "level DATA:/LEVELS/NONE.CLM");
}

TEST_F(LevelLoaderTest, WrongValuesKeepTheStartValue)
{
    struct Case
    {
        const char* szProperties;
    };
    // Text for a number, a fraction and a value beyond 32 bits for an integer, a number for a
    // flag, a table for text, a vector with two values and one with text in the middle, and a
    // property the class does not have.
    const Case aCases[] = {
        {"[\"Speed\"] = 'fast'"},       {"[\"Count\"] = 2.5"},     {"[\"Count\"] = 1e12"},
        {"[\"Enabled\"] = 1"},          {"[\"Label text\"] = {}"}, {"[\"Offset\"] = {1, 2}"},
        {"[\"Offset\"] = {1, 'x', 3}"}, {"[\"Unknown\"] = 1"},
    };
    for (const Case& oCase : aCases)
    {
        Core::DataCheck::ClearReports();
        GameServices::Level oLevel("DATA:/LEVELS/BAD.CLM");
        m_oData.WriteFile("Levels/Bad.clm", std::string("Actors = { { Name = 'A', Components = { { Class = "
                                                        "'TestPropertyDerived', Properties = { ") +
                                                oCase.szProperties + " } } } } }");
        EXPECT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/BAD.CLM", oLevel), CV_E_FAILED)
            << oCase.szProperties;
        // A refused property does not cost the component, which is still made and attached.
        auto* pComponent = oLevel.GetRootActors().at(0)->GetComponent<TestPropertyDerived>();
        ASSERT_NE(pComponent, nullptr);
        // All members are compared in each case with the start values of the test component. A
        // vector refused at its second value must therefore not keep the first one.
        EXPECT_EQ(pComponent->m_fSpeed, 1.5f);
        EXPECT_EQ(pComponent->m_iCount, 3);
        EXPECT_FALSE(pComponent->m_bEnabled);
        EXPECT_EQ(pComponent->m_sLabel, "start");
        EXPECT_EQ(pComponent->m_vOffset, Math::Vector3(1, 2, 3));
        // A refused value must not count as a change of the property either.
        EXPECT_TRUE(pComponent->m_oModified.empty()) << oCase.szProperties;
        EXPECT_FALSE(Core::DataCheck::GetReports().empty()) << oCase.szProperties;
    }
}

namespace
{

// A chain of actors "A1" (a root actor) to "A<iLength>", each the only child of the one before.
std::string ChainLevel(int iLength)
{
    // Builds the chain with a loop in Lua, where a is the deepest actor so far. Written as nested
    // braces, a long chain would run into the Lua parser's own nesting limit before the loader saw
    // it. ChainLevel(3) gives A1 > A2 > A3.
    return "local a = { Name = 'A1' }\nActors = { a }\nfor i = 2, " + std::to_string(iLength) +
           " do\n  local c = { Name = 'A' .. i }\n  a.Children = { c }\n  a = c\nend\n";
}

// Follows the first child from the first root and counts the actors on the way. An empty level
// gives 0. It is a loop and not a recursion, so depth costs no stack.
int ChainDepth(const GameServices::Level& oLevel)
{
    int iDepth = 0;
    for (const GameServices::Actor* pActor = oLevel.GetRootActors().empty() ? nullptr
                                                                            : oLevel.GetRootActors()[0].get();
         pActor != nullptr; pActor = pActor->GetChildren().empty() ? nullptr : pActor->GetChildren()[0].get())
    {
        ++iDepth;
    }
    return iDepth;
}

} // namespace

TEST_F(LevelLoaderTest, ActorsNestedPastTheLimitAreReportedByNameAndSkipped)
{
    const int iLimit = GameServices::LevelLoader::s_iMaxNesting;
    // The deepest chain allowed, one actor more, and a chain so long that a reader which recursed
    // without a limit could exhaust its stack.
    for (const int iLength : {iLimit, iLimit + 1, 40000})
    {
        Core::DataCheck::ClearReports();
        GameServices::Level oLevel("DATA:/LEVELS/TEST.CLM");
        m_oData.WriteFile("Levels/Test.clm", ChainLevel(iLength));
        const int iResult = GameServices::LevelLoader::Load("DATA:/LEVELS/TEST.CLM", oLevel);
        // The same depth for all three lengths: what is above the limit stays, even when the load
        // fails.
        EXPECT_EQ(ChainDepth(oLevel), iLimit) << iLength;
        if (iLength == iLimit)
        {
            EXPECT_EQ(iResult, 0);
            EXPECT_TRUE(Core::DataCheck::GetReports().empty());
            continue;
        }
        EXPECT_EQ(iResult, 0x10000) << iLength;
        // One report, for the first actor too deep: what hangs below it is skipped with it.
        const auto vReports = Core::DataCheck::GetReports();
        ASSERT_EQ(vReports.size(), 1u) << iLength;
        EXPECT_EQ(vReports[0].m_sExpression, "iNesting <= LevelLoader::s_iMaxNesting");
        // Numbering starts at 1 with the root, so the first actor too deep is A<limit + 1>: with a
        // limit of 10 it would be A11.
        EXPECT_EQ(vReports[0].m_sContext,
                  "level DATA:/LEVELS/TEST.CLM, actor A" + std::to_string(iLimit + 1));
    }
}

TEST_F(LevelLoaderTest, AnActorTableMetTwiceIsRefusedNamingTheActor)
{
    struct Case
    {
        const char* szName;
        const char* szLevel;
        std::size_t uActors; // actors made
        const char* szActor; // the actor the report names
    };
    // Three of these levels contain a loop that would keep a reader going without end. In the
    // third, l serves both as the level's list and as Holder's children, so Holder comes up again
    // below itself. The last has no loop, but one table stands for two actors. The first meeting
    // makes the actor and the second is refused, which leaves Twice and Other.
    const Case aCases[] = {
        {"own child", "local a = { Name = 'Loop' }\na.Children = { a }\nActors = { a }", 1, "Loop"},
        {"cycle of two",
         "local a = { Name = 'A' }\nlocal b = { Name = 'B', Children = { a } }\n"
         "a.Children = { b }\nActors = { a }",
         2, "A"},
        {"list holding itself", "local l = {}\nl[1] = { Name = 'Holder', Children = l }\nActors = l", 1,
         "Holder"},
        {"placed twice", "local a = { Name = 'Twice' }\nActors = { a, { Name = 'Other', Children = { a } } }",
         2, "Twice"},
    };
    for (const Case& oCase : aCases)
    {
        Core::DataCheck::ClearReports();
        GameServices::Level oLevel("DATA:/LEVELS/TEST.CLM");
        m_oData.WriteFile("Levels/Test.clm", oCase.szLevel);
        EXPECT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/TEST.CLM", oLevel), 0x10000) << oCase.szName;
        std::size_t uActors = 0;
        for (const auto& pRoot : oLevel.GetRootActors())
        {
            // Counts a root, its children and the children of its first child, one step deeper
            // than these levels should reach. In the cycle of two, A and B give 1 + 1 + 0 = 2, and
            // an A made again below B would give 3.
            uActors += 1 + pRoot->GetChildren().size() +
                       (pRoot->GetChildren().empty() ? 0 : pRoot->GetChildren()[0]->GetChildren().size());
        }
        EXPECT_EQ(uActors, oCase.uActors) << oCase.szName;
        const auto vReports = Core::DataCheck::GetReports();
        // One report shows that the walk ends at the repeated table and does not go round again.
        ASSERT_EQ(vReports.size(), 1u) << oCase.szName;
        EXPECT_EQ(vReports[0].m_sExpression, "bFirstVisit") << oCase.szName;
        EXPECT_EQ(vReports[0].m_sContext, std::string("level DATA:/LEVELS/TEST.CLM, actor ") + oCase.szActor)
            << oCase.szName;
    }
}

// Every table the reader meets carries a metatable whose events raise: none of them runs.
TEST_F(LevelLoaderTest, MetatablesInALevelRunNothing)
{
    // Keys of the Lua table t below. Each round puts the raising metatable on one of them.
    const char* const aTables[] = {"actor",    "components", "component", "properties",
                                   "children", "actors",     "file"};
    for (const char* szTable : aTables)
    {
        Core::DataCheck::ClearReports();
        GameServices::Level oLevel("DATA:/LEVELS/TEST.CLM");
        // Each table gets a name of its own so that any of them can be picked. In Lua 5.1
        // getfenv(1) is the table of the file's globals, where the loader looks for Actors. An
        // ordinary read of an absent field, such as the actor's UID, would call __index and raise
        // the error, so the loader has to read these tables raw.
        m_oData.WriteFile(
            "Levels/Test.clm",
            std::string("local boom = { __index = function() error('boom') end }\n"
                        "local t = { properties = { [\"Speed\"] = 2 } }\n"
                        "t.component = { Class = 'TestPropertyDerived', Properties = t.properties }\n"
                        "t.components = { t.component }\n"
                        "t.children = { { Name = 'Child' } }\n"
                        "t.actor = { Name = 'A', Components = t.components, Children = t.children }\n"
                        "t.actors = { t.actor }\n"
                        "t.file = getfenv(1)\n"
                        "Actors = t.actors\n"
                        "setmetatable(t['") +
                szTable + "'], boom)\n");
        // The metatable is no reason to refuse the level: it has to load in full and without a
        // report.
        ASSERT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/TEST.CLM", oLevel), 0) << szTable;
        ASSERT_EQ(oLevel.GetRootActors().size(), 1u) << szTable;
        const GameServices::Actor& oActor = *oLevel.GetRootActors()[0];
        EXPECT_EQ(oActor.GetChildren().size(), 1u) << szTable;
        ASSERT_NE(oActor.GetComponent<TestPropertyDerived>(), nullptr) << szTable;
        EXPECT_EQ(oActor.GetComponent<TestPropertyDerived>()->m_fSpeed, 2.0f) << szTable;
        EXPECT_TRUE(Core::DataCheck::GetReports().empty()) << szTable;
    }
}

TEST_F(LevelLoaderTest, ARunawayLevelStopsAtItsBudgetAndNothingLoads)
{
    // Actors is already set when the endless loop starts, but nothing is taken from a file that
    // does not run to its end. It fails the same check as a syntax error.
    EXPECT_EQ(Load("Actors = { { Name = 'A' } }\nwhile true do end\n"), 0x10000);
    EXPECT_TRUE(m_oLevel.GetRootActors().empty());
    ASSERT_FALSE(Expressions().empty());
    EXPECT_EQ(Expressions()[0], "bFileRuns");
}

TEST_F(LevelLoaderTest, APropertyCheckNamesTheLevelTheActorTheComponentAndTheProperty)
{
    EXPECT_EQ(Load("Actors = { { Name = 'Gate', Components = { { Class = 'TestPropertyDerived', Properties = "
                   "{ [\"Speed\"] = 'fast', [\"Sped\"] = 1 } } } } }"),
              0x10000);
    std::vector<std::string> vContexts;
    for (const Core::DataCheckReport& oReport : Core::DataCheck::GetReports())
    {
        vContexts.push_back(oReport.m_sContext);
    }
    // ElementsAre also fixes the order: the unknown property is reported before the wrong value of
    // a known one, although the file names it second.
    EXPECT_THAT(
        vContexts,
        testing::ElementsAre(
            "level DATA:/LEVELS/TEST.CLM, actor Gate, component TestPropertyDerived, unknown property Sped",
            "level DATA:/LEVELS/TEST.CLM, actor Gate, component TestPropertyDerived, property Speed"));
}

namespace
{

// Where a number or a quoted string starts and ends in a level's text.
std::vector<std::pair<std::size_t, std::size_t>> Tokens(const std::string& sText, bool bNumbers)
{
    // Pairs of the first position and the one just past the end, so that end minus start is the
    // length.
    std::vector<std::pair<std::size_t, std::size_t>> vTokens;
    for (std::size_t i = 0; i < sText.size(); ++i)
    {
        const char cChar = sText[i];
        // A digit after a letter, an underscore or a point belongs to something already begun: the
        // 2 in Gate2 is no number of its own.
        const bool bAfterName = i > 0 && (std::isalnum(static_cast<unsigned char>(sText[i - 1])) ||
                                          sText[i - 1] == '_' || sText[i - 1] == '.');
        if (bNumbers && std::isdigit(static_cast<unsigned char>(cChar)) && !bAfterName)
        {
            // The point is among the characters passed over, so 42.5 is one token. A minus sign in
            // front is not part of it.
            const std::size_t uEnd = sText.find_first_not_of("0123456789.eE", i);
            vTokens.emplace_back(i, uEnd == std::string::npos ? sText.size() : uEnd);
            i = vTokens.back().second;
        }
        else if (!bNumbers && (cChar == '\'' || cChar == '"'))
        {
            // The pair takes in both quotes, so a whole string can be swapped for something that
            // is no string.
            const std::size_t uEnd = sText.find(cChar, i + 1);
            if (uEnd == std::string::npos)
            {
                // A quote that is not closed ends the search, and the tokens found so far are
                // kept.
                break;
            }
            vTokens.emplace_back(i, uEnd + 1);
            i = uEnd;
        }
    }
    return vTokens;
}

std::string ReplaceToken(const std::string& sText, bool bNumbers, const char* szWith, std::mt19937& oRandom)
{
    const auto vTokens = Tokens(sText, bNumbers);
    // Returning the text unchanged also avoids a remainder by zero in the choice below.
    if (vTokens.empty())
    {
        return sText;
    }
    // One token is replaced and the rest of the text stays: with "UID = 10," and -1 the result is
    // "UID = -1,".
    const auto [uStart, uEnd] = vTokens[oRandom() % vTokens.size()];
    return sText.substr(0, uStart) + szWith + sText.substr(uEnd);
}

// Lua that finds a table of the level by a path of keys, nil when the path leads nowhere.
constexpr const char* s_szFind =
    "\nlocal function at(t, ...)\n  for _, k in ipairs({...}) do\n"
    "    if type(t) ~= 'table' then return nil end\n    t = rawget(t, k)\n  end\n"
    "  return type(t) == 'table' and t or nil\nend\n";
// Written as Lua arguments, to be pasted in after the table to start from, as in at(getfenv(1),
// 'Actors', 1, 'Children'). Not all levels have all of these tables. For a path that leads nowhere
// the added Lua gets nil and does nothing.
constexpr const char* s_aPaths[] = {"'Actors'",
                                    "'Actors', 1",
                                    "'Actors', 1, 'Children'",
                                    "'Actors', 1, 'Children', 1",
                                    "'Actors', 1, 'Components'",
                                    "'Actors', 1, 'Components', 1",
                                    "'Actors', 1, 'Components', 1, 'Properties'",
                                    "'Actors', 1, 'Components', 1, 'Properties', 'Offset'"};

// Returns a changed copy of the level, with iKind choosing the change. The level must not be
// empty, because positions are taken as a remainder by its size. Both paths are drawn before the
// switch, whether or not the kind uses them, so adding or removing a draw changes all the later
// mutants of a run.
std::string MutateLevel(const std::string& sLevel, int iKind, std::mt19937& oRandom)
{
    const std::string sPath = std::string("getfenv(1), ") + s_aPaths[oRandom() % std::size(s_aPaths)];
    const std::string sPathTo = std::string("getfenv(1), ") + s_aPaths[oRandom() % std::size(s_aPaths)];
    // Values at the edges of number types: too large for a float, not a number, infinite, one past
    // an unsigned 32-bit integer, negative, and too small for a normal double. The last one is a
    // table.
    const char* const aNumbers[] = {"1e308", "-1e308", "(0/0)",  "(1/0)", "4294967296",
                                    "-1",    "2^53",   "1e-320", "{}"};
    // A string of a million letters, one holding a zero byte, an empty one, nested tables, and a
    // number where text stood.
    const char* const aStrings[] = {"string.rep('W', 1e6)", "'\\0'", "''", "{ { {} } }", "12"};
    std::string sMutant = sLevel;
    switch (iKind)
    {
    case 0: // bytes flipped
        for (unsigned i = 0, uFlips = 1 + oRandom() % 8; i < uFlips; ++i)
        {
            // The value mixed in lies between 1 and 127 and so is never zero: a flip really
            // changes its byte, and leaves the top bit alone.
            sMutant[oRandom() % sMutant.size()] ^= static_cast<char>(1 + oRandom() % 127);
        }
        return sMutant;
    case 1: // cut short
        // Keeps between none and all but one of the bytes.
        return sMutant.substr(0, oRandom() % sMutant.size());
    case 2: // a chain of children below the first actor, some past the nesting limit
        // Adds 50 to 199 actors, one below the other. The Lua is appended, so it runs after the
        // level has set its tables.
        return sMutant + s_szFind + "local a = at(" + sPath + ")\nfor i = 1, " +
               std::to_string(50 + oRandom() % 150) +
               " do if not a then break end local c = { Name = 'Deep' .. i } a.Children = { c } a = c end\n";
    case 3: // a metatable whose every event raises
        // Putting the metatable on last keeps it out of the way while the level builds its tables.
        return sMutant + s_szFind + "local t = at(" + sPath +
               ")\nlocal boom = function() error('boom') end\nif t then setmetatable(t, { __index = boom, "
               "__newindex = boom, __len = boom, __eq = boom, __lt = boom, __le = boom, __call = boom, "
               "__concat = "
               "boom }) end\n";
    case 4: // a table that holds one of its ancestors
        // The two paths are drawn separately. When a lies above c, or both are the same table,
        // this closes a loop; otherwise a table turns up in a second place.
        return sMutant + s_szFind + "local a, c = at(" + sPath + "), at(" + sPathTo +
               ")\nif a and c then c.Children = { a } c[1] = a end\n";
    case 5:
        return ReplaceToken(sMutant, true, aNumbers[oRandom() % std::size(aNumbers)], oRandom);
    default:
        return ReplaceToken(sMutant, false, aStrings[oRandom() % std::size(aStrings)], oRandom);
    }
}

} // namespace

// Seeded mutants of the sample levels and of the fixture level. None may crash or hang; each level refused,
// whole or in part, is reported.
TEST_F(LevelLoaderTest, MutatedLevelsNeverCrashAndEveryRefusalIsReported)
{
    const std::string aLevels[] = {
        Corvane::Core::Testing::TempFolder::ReadFile(std::string(GW_SAMPLE_DATA) + "/LEVELS/INTROMOVIE.CLM"),
        Corvane::Core::Testing::TempFolder::ReadFile(std::string(GW_SAMPLE_DATA) + "/LEVELS/MAIN/MAIN.CLM"),
        s_szFixtureLevel,
    };
    // A fixed seed gives the same mutants on each run, so a failure can be repeated.
    std::mt19937 oRandom(20240611u);
    int iMutants = 0;
    int iRefused = 0;
    for (const std::string& sLevel : aLevels)
    {
        // An empty text would make MutateLevel take a remainder by zero.
        ASSERT_FALSE(sLevel.empty());
        // 105 is 15 rounds of the 7 kinds, and three levels make 315 mutants.
        for (int i = 0; i < 105; ++i, ++iMutants)
        {
            const std::string sMutant = MutateLevel(sLevel, i % 7, oRandom);
            Core::DataCheck::ClearReports();
            GameServices::Level oLevel("DATA:/LEVELS/MUTANT.CLM");
            m_oData.WriteFile("Levels/Mutant.clm", sMutant);
            if (GameServices::LevelLoader::Load("DATA:/LEVELS/MUTANT.CLM", oLevel) != 0)
            {
                ++iRefused;
                // A refusal without a report would leave whoever wrote the level without a reason.
                // The mutant's text is printed so that the case can be studied.
                EXPECT_FALSE(Core::DataCheck::GetReports().empty()) << sMutant;
            }
        }
    }
    EXPECT_EQ(iMutants, 315);
    // Bounds on the test itself: with too few refusals the mutations would hardly be doing damage,
    // and with nearly all 315 refused the loader would seldom get past its first checks.
    EXPECT_GT(iRefused, 60);
    EXPECT_LT(iRefused, 300);
}
