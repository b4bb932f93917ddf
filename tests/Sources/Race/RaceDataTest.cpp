/*
 * Builds races from Lua table text and checks which fields are kept, which defaults fill the gaps
 * and what makes a race invalid. Build() takes the value and the race's key, and the public
 * members then show how far the reading got, because a race that fails keeps what was read before
 * the failure. A failed data check also leaves a text in DataCheckReportTexts(), so the tests look
 * at the reports beside the result: a race can be invalid without any report. Loops over failing
 * cases clear the reports first, so that each comparison sees one case alone.
 */
#include "Sources/Race/RaceData.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LocaleManager.h"
#include "tests/Support/Game/TuningRecordFixture.h"

#include <gtest/gtest.h>

using Corvane::Core::LocaleManager;
using Corvane::Core::StringId;

namespace
{

using RaceDataTest = TuningRecordFixture;

TEST_F(RaceDataTest, ARaceReadsItsLevelNameTypeMapAndPaths)
{
    RaceData oRace;
    EXPECT_TRUE(
        oRace.Build(Value("{ CLM = 'DATA:/LEVELS/A.CLM', Name = 'CIRCUIT_STOCK_01_NAME', Type = 3, "
                          "Map = 'DATA:/TEXTURES/MAPS/CIRCUIT_A.CTX', Paths = { "
                          "{ Name = 'P1', Preview = 'PV', PreviewChannel = { 0, 1, 0, 0, 5 }, "
                          "PreviewIndex = 2.5, Laps = 4, Difficulty = 3, Distance = 612.5, DayTime = 3, "
                          "RainSound = 'AMB_RAIN' } } }"),
                    StringId("CIRCUIT_A")));
    EXPECT_EQ(oRace.m_oKey, StringId("CIRCUIT_A"));
    EXPECT_EQ(oRace.m_sCLM, "DATA:/LEVELS/A.CLM");
    // The name is kept as the id of a localised text, not as the string. The check against the
    // empty text's id below rules out that both sides merely failed to find the key.
    EXPECT_EQ(oRace.m_iName, LocaleManager::GetInstance().GetLocaId(StringId("CIRCUIT_STOCK_01_NAME")));
    EXPECT_NE(oRace.m_iName, LocaleManager::s_iEmptyTextId);
    EXPECT_EQ(oRace.m_iType, 3);
    ASSERT_TRUE(oRace.m_xMap);
    EXPECT_EQ(oRace.m_xMap->GetResource()->GetPath().GetString(), "DATA:/TEXTURES/MAPS/CIRCUIT_A.CTX");
    ASSERT_EQ(oRace.m_vPaths.size(), 1u);
    const RacePathData& oPath = oRace.m_vPaths[0];
    EXPECT_EQ(oPath.m_sPath, "P1");
    EXPECT_EQ(oPath.m_sPreview, "PV");
    // The channel list holds five numbers, { 0, 1, 0, 0, 5 }. The second lands in y and the first
    // in x, and the surplus fifth neither fails the race nor causes a report.
    EXPECT_EQ(oPath.m_vPreviewChannel.y, 1.0f);
    EXPECT_EQ(oPath.m_vPreviewChannel.x, 0.0f);
    EXPECT_FLOAT_EQ(oPath.m_fPreviewIndex, 2.5f);
    EXPECT_EQ(oPath.m_uLaps, 4u);
    EXPECT_EQ(oPath.m_iDifficulty, 3);
    EXPECT_FLOAT_EQ(oPath.m_fDistance, 612.5f);
    EXPECT_EQ(oPath.m_iDayTime, 3);
    EXPECT_TRUE(oPath.m_bHasRainSound);
    EXPECT_EQ(oPath.m_sRainSound, "AMB_RAIN");
    EXPECT_TRUE(DataCheckReportTexts().empty());
}

// An empty level file or an empty key makes Build() return false at the end of the reading, not at
// the field: the type and the path are there, and no check is reported.
TEST_F(RaceDataTest, AnEmptyLevelFileOrKeyIsReadCompletelyButTheRaceIsNotValid)
{
    RaceData oRace;
    EXPECT_FALSE(oRace.Build(Value("{ CLM = '', Name = 'CIRCUIT_STOCK_01_NAME', Type = 2, "
                                   "Paths = { { Name = 'P1' } } }"),
                             StringId("CIRCUIT_A")));
    EXPECT_EQ(oRace.m_iType, 2);
    EXPECT_EQ(oRace.m_vPaths.size(), 1u);
    RaceData oNoKey;
    EXPECT_FALSE(oNoKey.Build(Value("{ CLM = 'DATA:/A.CLM', Name = 'X', Type = 1 }"), StringId()));
    EXPECT_TRUE(DataCheckReportTexts().empty());
}

TEST_F(RaceDataTest, AMapIsOptionalButOneThatDoesNotLoadFailsBeforeTheTypeIsKept)
{
    // A missing Map and an empty one are treated alike: no texture is held, and the reading goes
    // on to the type.
    for (const char* szMap : {"", "Map = '', "})
    {
        RaceData oRace;
        EXPECT_TRUE(oRace.Build(Value(std::string("{ CLM = 'A.CLM', Name = 'X', ") + szMap + "Type = 2 }"),
                                StringId("A")))
            << szMap;
        EXPECT_FALSE(oRace.m_xMap) << szMap;
        EXPECT_EQ(oRace.m_iType, 2) << szMap;
    }
    RaceData oRace;
    EXPECT_FALSE(oRace.Build(Value("{ CLM = 'A.CLM', Name = 'X', Type = 2, Map = 'DATA:/NO/SUCH.CTX', "
                                   "Paths = { { Name = 'P1' } } }"),
                             StringId("A")));
    // The text asks for type 2, so the 1 found here is the value the race had before reading. The
    // map is loaded before the type is stored and the paths are read, and a failed load ends the
    // build there.
    EXPECT_EQ(oRace.m_iType, 1);
    EXPECT_TRUE(oRace.m_vPaths.empty());
    EXPECT_EQ(DataCheckReportTexts(),
              std::vector<std::string>{
                  "RaceData::Build: Graphics::GetTextureManager()->Load( m_xMap, sMap ) == CV_OK"});
}

// A map named outside the data is never opened: the race keeps the default texture in its place.
TEST_F(RaceDataTest, AMapOutsideTheDataGivesTheDefaultTexture)
{
    // One path climbs out from the data's root, one is absolute, and the last goes down one folder
    // and then up two, which a check of the beginning alone would miss.
    for (const char* szMap : {"DATA:/../../etc/passwd", "/etc/passwd", "DATA:/TEXTURES/../../x.CTX"})
    {
        RaceData oRace;
        EXPECT_TRUE(
            oRace.Build(Value(std::string("{ CLM = 'A.CLM', Name = 'X', Type = 2, Map = '") + szMap + "' }"),
                        StringId("A")))
            << szMap;
        // A texture is held, but its path is empty. This is unlike the missing file inside the
        // data, which fails the build.
        ASSERT_TRUE(oRace.m_xMap) << szMap;
        EXPECT_TRUE(oRace.m_xMap->GetResource()->GetPath().IsEmpty()) << szMap;
        EXPECT_EQ(oRace.m_iType, 2) << szMap;
    }
}

TEST_F(RaceDataTest, APathWithoutDayTimeTakesThePreviousPathsAndTheOthersTheirDefaults)
{
    RaceData oRace;
    ASSERT_TRUE(
        oRace.Build(Value("{ CLM = 'A.CLM', Name = 'X', Type = 1, Paths = { "
                          "{ Name = 'P1', DayTime = 2 }, { Name = 'P2' }, { Name = 'P3', DayTime = 0 } } }"),
                    StringId("A")));
    ASSERT_EQ(oRace.m_vPaths.size(), 3u);
    // P2 names no day time and takes the 2 of P1. P3 names 0, which is kept as a real value and
    // not mistaken for a missing one.
    const int aDayTimes[] = {2, 2, 0};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const RacePathData& oPath = oRace.m_vPaths[i];
        EXPECT_EQ(oPath.m_iDayTime, aDayTimes[i]) << i;
        // The other fields are not carried over from path to path: difficulty falls back to 1,
        // laps to 3 and the preview channel to x = 1.
        EXPECT_EQ(oPath.m_iDifficulty, 1) << i;
        EXPECT_EQ(oPath.m_uLaps, 3u) << i;
        EXPECT_FALSE(oPath.m_bHasRainSound) << i;
        EXPECT_EQ(oPath.m_vPreviewChannel.x, 1.0f) << i;
    }
}

// The number 7 is passed over without a report, so P1 and P2 are kept. The table without a name
// then stops the reading with one report, and P4 after it is not reached.
TEST_F(RaceDataTest, APathThatIsNoTableIsSkippedAndOneWithoutNameEndsTheReading)
{
    RaceData oRace;
    EXPECT_FALSE(oRace.Build(Value("{ CLM = 'A.CLM', Name = 'X', Type = 1, Paths = { "
                                   "{ Name = 'P1' }, 7, { Name = 'P2' }, { Laps = 2 }, { Name = 'P4' } } }"),
                             StringId("A")));
    ASSERT_EQ(oRace.m_vPaths.size(), 2u);
    EXPECT_EQ(oRace.m_vPaths[1].m_sPath, "P2");
    EXPECT_EQ(DataCheckReportTexts(),
              std::vector<std::string>{"RaceData::Build: LuaPlus::LuaPlusWrapper::Get( "
                                       "oPath[ \"Name\" ], oPathData.m_sPath )"});
}

TEST_F(RaceDataTest, EachRequiredFieldReportsItsOwnCheck)
{
    struct Case
    {
        const char* szValue;
        const char* szReport;
    };
    // Each text breaks one field and leaves those read before it good, so the report names exactly
    // that field's check. A number is not accepted as a name, nor 1.5 as a type.
    const Case aCases[] = {
        {"7", "RaceData::Build: LuaObj.IsTable()"},
        {"{ Name = 'X', Type = 1 }",
         "RaceData::Build: LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"CLM\" ], m_sCLM )"},
        {"{ CLM = 'A.CLM', Name = 3, Type = 1 }",
         "RaceData::Build: LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"Name\" ], sMName )"},
        {"{ CLM = 'A.CLM', Name = 'X', Type = 1.5 }",
         "RaceData::Build: LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"Type\" ], iType )"},
    };
    for (const Case& oCase : aCases)
    {
        Corvane::Core::DataCheck::ClearReports();
        RaceData oRace;
        EXPECT_FALSE(oRace.Build(Value(oCase.szValue), StringId("A"))) << oCase.szValue;
        // The key is stored before the first check, so even a value that is no table leaves the
        // race with its key.
        EXPECT_EQ(oRace.m_oKey, StringId("A")) << oCase.szValue;
        EXPECT_EQ(DataCheckReportTexts(), std::vector<std::string>{oCase.szReport}) << oCase.szValue;
    }
}

// A lap count or day time is a whole number in its range or the race is refused: never rounded to a
// default, never wrapped through a cast.
TEST_F(RaceDataTest, ALapCountOrDayTimeOutsideItsWholeRangeIsRefused)
{
    struct Case
    {
        const char* szField;
        bool bTaken;
    };
    // 4294967297 is 2^32 + 1 and would turn into 1 lap in a 32-bit cast. 0/0 is not a number, so
    // it fails any range comparison, and '3' is text and is not converted. Zero laps are accepted
    // in the data, although the lobby refuses them as a race choice.
    const Case aCases[] = {
        {"Laps = 0", true},     {"Laps = 14", true},          {"DayTime = 3", true},
        {"Laps = 1.5", false},  {"Laps = 4294967297", false}, {"Laps = 15", false},
        {"Laps = -1", false},   {"Laps = 0/0", false},        {"Laps = '3'", false},
        {"DayTime = 4", false}, {"DayTime = -1", false},      {"DayTime = 0.5", false},
    };
    for (const Case& oCase : aCases)
    {
        Corvane::Core::DataCheck::ClearReports();
        RaceData oRace;
        const bool bBuilt = oRace.Build(
            Value(std::string("{ CLM = 'A.CLM', Name = 'X', Type = 1, Paths = { { Name = 'P1', ") +
                  oCase.szField + " } } }"),
            StringId("A"));
        EXPECT_EQ(bBuilt, oCase.bTaken) << oCase.szField;
        // The flag tells this refusal apart from other reasons for a failed build, and it must
        // stay false when the value is taken.
        EXPECT_EQ(oRace.m_bCountRefused, !oCase.bTaken) << oCase.szField;
        // A path with a refused count is not added, so a caller finds no half-read path in the
        // list.
        EXPECT_EQ(oRace.m_vPaths.size(), oCase.bTaken ? 1u : 0u) << oCase.szField;
        EXPECT_EQ(DataCheckReportTexts().size(), oCase.bTaken ? 0u : 1u) << oCase.szField;
    }
    // The loop only shows that 14 is accepted; this shows that it is also stored unchanged.
    RaceData oRace;
    ASSERT_TRUE(
        oRace.Build(Value("{ CLM = 'A.CLM', Name = 'X', Type = 1, Paths = { { Name = 'P1', Laps = 14 } } }"),
                    StringId("A")));
    EXPECT_EQ(oRace.m_vPaths[0].m_uLaps, 14u);
}

} // namespace
