#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/LevelWriter.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TestComponents.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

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
    void SetUp() override
    {
        EngineFixture::SetUp();
        RegisterTestComponents();
    }

    int Load(const std::string& sText)
    {
        m_oData.WriteFile("Levels/Test.clm", sText);
        return GameServices::LevelLoader::Load("DATA:/LEVELS/TEST.CLM", m_oLevel);
    }

    GameServices::Level m_oLevel{"DATA:/LEVELS/TEST.CLM"};
};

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

    GameServices::Actor& oGate = *oTrack.GetChildren()[0];
    EXPECT_NEAR(oGate.GetWorldPos().x, 1.0f, 1e-5f);
    EXPECT_EQ(oGate.GetComponent<TestPropertyBase>()->m_fSpeed, 1.5f);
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
        EXPECT_GT(uFresh, 3u);
    }
}

TEST_F(LevelLoaderTest, BrokenLevelsAreReportedAndTheRestLoads)
{
    struct Case
    {
        const char* szName;
        const char* szLevel;
        std::size_t uActors;  // root actors that still load
        const char* szReport; // expression of the first data check
    };
    const Case aCases[] = {
        {"syntax error", "Actors = { { Name = 'A' }", 0, "pScript->DoFile(oPath, s_szFileTable) == 0"},
        {"runtime error", "Actors = nil .. 1", 0, "pScript->DoFile(oPath, s_szFileTable) == 0"},
        {"no actor list", "Things = {}", 0, "lua_istable(pLua, -1)"},
        {"unknown class",
         "Actors = { { Name = 'A', Components = { { Class = 'NoSuchClass' } } }, { Name = 'B' } }", 2,
         "pComponent != nullptr"},
        {"actor without name", "Actors = { { UID = 3 }, { Name = 'B' } }", 1,
         "lua_type(pLua, -1) == LUA_TSTRING"},
        {"bad position", "Actors = { { Name = 'A', Position = {1, 2} } }", 1, "bPosition"},
        {"bad scale", "Actors = { { Name = 'A', Scale = 2 } }", 1, "bScale"},
        {"group that is no flag", "Actors = { { Name = 'A', Group = 1 } }", 1, "bGroupKind"},
    };
    for (const Case& oCase : aCases)
    {
        Core::DataCheck::ClearReports();
        GameServices::Level oLevel("DATA:/LEVELS/BROKEN.CLM");
        m_oData.WriteFile("Levels/Broken.clm", oCase.szLevel);
        EXPECT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/BROKEN.CLM", oLevel), CV_E_FAILED)
            << oCase.szName;
        EXPECT_EQ(oLevel.GetRootActors().size(), oCase.uActors) << oCase.szName;
        ASSERT_FALSE(Expressions().empty()) << oCase.szName;
        EXPECT_EQ(Expressions()[0], oCase.szReport) << oCase.szName;
    }
}

TEST_F(LevelLoaderTest, MissingFileFailsWithACheck)
{
    EXPECT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/NONE.CLM", m_oLevel), CV_E_FAILED);
    EXPECT_TRUE(m_oLevel.GetRootActors().empty());
    EXPECT_FALSE(Core::DataCheck::GetReports().empty());
}

TEST_F(LevelLoaderTest, WrongValuesKeepTheStartValue)
{
    struct Case
    {
        const char* szProperties;
    };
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
        auto* pComponent = oLevel.GetRootActors().at(0)->GetComponent<TestPropertyDerived>();
        ASSERT_NE(pComponent, nullptr);
        EXPECT_EQ(pComponent->m_fSpeed, 1.5f);
        EXPECT_EQ(pComponent->m_iCount, 3);
        EXPECT_FALSE(pComponent->m_bEnabled);
        EXPECT_EQ(pComponent->m_sLabel, "start");
        EXPECT_EQ(pComponent->m_vOffset, Math::Vector3(1, 2, 3));
        EXPECT_TRUE(pComponent->m_oModified.empty()) << oCase.szProperties;
        EXPECT_FALSE(Core::DataCheck::GetReports().empty()) << oCase.szProperties;
    }
}
