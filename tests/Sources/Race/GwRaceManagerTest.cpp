// The race manager: its tables built from the sample tuning files and from broken copies of them, the
// race choice and its rules, and its level and frame hooks on a tiny race level loaded by the engine.

#include "Sources/Race/GwRaceManager.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelTime.h"
#include "Platform/RakNet/ReadyEvent.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/LeaderboardScreen.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Race/GwRacePath.h"
#include "Sources/Save/GwSaveData.h"
#include "Sources/Truck/GwVehicle.h"
#include "tests/Support/FreeUdpPorts.h"
#include "tests/Support/Game/GameStartFixture.h"
#include "tests/Support/Game/TuningRecordFixture.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

// ---------------------------------------------------------------------------------------------------------
// The sample tables, as the game starts with them.

using SampleTablesTest = GameStartFixture;

// Index 0 must be CIRCUIT_A and index 1 SPRINT_A. The race choice, the best lap times and the
// track records all address a race by this index, so another order would attach them to the wrong
// race.
TEST_F(SampleTablesTest, TheRacesComeInKeyOrderWithTheirPaths)
{
    // Creation goes on over some faults in single records, so a started game alone does not prove
    // the sample files faultless. The empty report list does.
    EXPECT_TRUE(DataCheckReportTexts().empty());
    const GwRaceManager& oManager = *g_pGwRaceManager;
    ASSERT_EQ(oManager.GetRaces().GetCount(), 2u);
    // Both pointers are asserted, not just expected, because the checks below dereference them.
    // Index 2 equals the count, so it must give null and not the last race.
    ASSERT_NE(oManager.GetRace(0), nullptr);
    ASSERT_NE(oManager.GetRace(1), nullptr);
    EXPECT_EQ(oManager.GetRace(2), nullptr);
    EXPECT_EQ(oManager.GetRace(0)->m_oKey, Core::StringId("CIRCUIT_A"));
    EXPECT_EQ(oManager.GetRace(0)->m_sCLM, "DATA:/LEVELS/CIRCUIT_A/CIRCUIT_A.CLM");
    EXPECT_EQ(oManager.GetRace(1)->m_oKey, Core::StringId("SPRINT_A"));
    EXPECT_EQ(oManager.GetRace(1)->m_sCLM, "DATA:/LEVELS/SPRINT_A/SPRINT_A.CLM");
    // Track record entries run in step with the race table: entry 1 points to the very object that
    // GetRace(1) returns.
    EXPECT_EQ(oManager.GetTrackRecordEntry(1).m_pRace, oManager.GetRace(1));
    ASSERT_EQ(oManager.GetRace(0)->m_vPaths.size(), 2u);
    EXPECT_EQ(oManager.GetRace(0)->m_vPaths[1].m_sPath, "RacePath_A2");
    EXPECT_EQ(oManager.GetRace(0)->m_vPaths[1].m_sRainSound, "AMB_RAIN");
    EXPECT_EQ(Core::LocaleManager::GetInstance().GetString16(oManager.GetRace(0)->m_iName), u"Gritway Ring");
    EXPECT_TRUE(oManager.GetRace(1)->m_xMap);
    EXPECT_EQ(oManager.GetHalvards().GetCount(), 3u);
    EXPECT_EQ(static_cast<int>(oManager.GetAiDifficulty()), ChampionshipDifficulty::Hard);
    EXPECT_NE(oManager.GetStatsScreen(), nullptr);
}

// Each model has five presets in the samples: indices 0 to 3 come from the file and index 4 is the
// custom one. The custom preset starts as a look-alike of preset 0, with the same mask and third
// colour, while its editable colours begin with the values of preset 0.
TEST_F(SampleTablesTest, EveryModelHasItsPresetsAndTheCustomOneLastForBothPlayers)
{
    const GwRaceManager& oManager = *g_pGwRaceManager;
    for (std::uint32_t uModel = 0; uModel < GwRaceManager::s_uModelCount; ++uModel)
    {
        ASSERT_EQ(oManager.GetColorPresetCount(uModel), 5u) << uModel;
        for (std::uint32_t uPlayer = 0; uPlayer < 2; ++uPlayer)
        {
            for (std::uint32_t uPreset = 0; uPreset < 5; ++uPreset)
            {
                const TruckPaint& oPaint = oManager.GetColorPreset(uPlayer, uModel, uPreset);
                EXPECT_EQ(oPaint.m_iPresetIndex, static_cast<int>(uPreset));
                EXPECT_TRUE(oPaint.m_xMaskMap && oPaint.m_pColor1 && oPaint.m_pColor2 && oPaint.m_pColor3);
                EXPECT_EQ(oPaint.m_fReflectionFactor, 2.5f);
                // The colour is compared by address, so the players must share one colour object
                // per preset. For player 0 this compares a paint with itself; the check bites on
                // the pass for player 1.
                EXPECT_EQ(oPaint.m_pColor1, oManager.GetColorPreset(0, uModel, uPreset).m_pColor1);
            }
            const TruckPaint& oFirst = oManager.GetColorPreset(uPlayer, uModel, 0);
            const TruckPaint& oCustom = oManager.GetColorPreset(uPlayer, uModel, 4);
            EXPECT_EQ(oCustom.m_xMaskMap, oFirst.m_xMaskMap);
            EXPECT_EQ(oCustom.m_pColor3, oFirst.m_pColor3);
            // Custom colours are numbered from 0, so number 1 goes with m_pColor2. Only a
            // component is compared here, not an address, since the custom colour is tested for
            // its starting value.
            EXPECT_EQ(oManager.GetCustomColor(uPlayer, uModel, 1).m_vEnd.x, oFirst.m_pColor2->m_vEnd.x);
        }
        EXPECT_TRUE(oManager.GetDefaultMask(uModel, 0) && oManager.GetDefaultMask(uModel, 1)) << uModel;
    }
    const TruckPaint& oSecond = oManager.GetColorPreset(0, TruckTypeEnum::COE_1, 1);
    EXPECT_EQ(oSecond.m_pColor1->m_oKey, Core::StringId("BLUE"));
    EXPECT_EQ(oSecond.m_xMaskMap->GetResource()->GetPath().GetString(),
              "DATA:/TEXTURES/TRUCKS/COE_01_MASK_B.CTX");
}

// Walks the full grid of models and elements, first for the upgrades on offer and the ones owned
// at the start, then for the set-ups built from them. A hole in the grid would leave GetUpgrade
// returning null for a rank that the game counts.
TEST_F(SampleTablesTest, TheSlotGridIsCompleteAndEveryDefaultSetUpIsValid)
{
    const GwRaceManager& oManager = *g_pGwRaceManager;
    for (std::uint32_t uModel = 0; uModel < GwRaceManager::s_uModelCount; ++uModel)
    {
        for (std::uint32_t uElement = 0; uElement < GwRaceManager::s_uElementCount; ++uElement)
        {
            const TruckUpgradeSlot& oSlot = oManager.GetUpgradeSlot(uModel, uElement);
            // The element alone decides how many ranks a slot has. The test for 0 must come first,
            // since 0 is also at most 8. For example element 5 gives 2 ranks, element 9 gives 6,
            // element 10 falls through to 4 and element 22 gives 2.
            const std::uint32_t uRanks = uElement == 0    ? 1
                                         : uElement <= 8  ? 2
                                         : uElement == 9  ? 6
                                         : uElement == 22 ? 2
                                                          : 4;
            EXPECT_EQ(oSlot.m_uCount, uRanks) << uModel << " " << uElement;
            for (std::uint32_t uRank = 0; uRank < uRanks; ++uRank)
            {
                const TruckUpgradeData* pUpgrade = oSlot.GetUpgrade(uRank);
                // Asserted because the next lines read through the pointer. An upgrade must sit at
                // the place its own element and rank name, or a lookup by slot would hand out a
                // different part.
                ASSERT_NE(pUpgrade, nullptr) << uModel << " " << uElement << " " << uRank;
                EXPECT_EQ(pUpgrade->m_uElement, uElement);
                EXPECT_EQ(pUpgrade->m_uRank, uRank);
                // Elements 0 to 8 belong to a single model, so their truck must match the slot's
                // model. From element 9 on the truck field is not checked.
                EXPECT_TRUE(uElement > 8 || pUpgrade->m_uTruck == uModel);
            }
            // Ranks run from 0 to the count minus 1, so asking for the count itself must give
            // null. For element 9 that is rank 6.
            EXPECT_EQ(oSlot.GetUpgrade(uRanks), nullptr);
            // Element 0 starts at 0 and every other element at 1, alike for both players.
            const std::uint8_t uOwned = uElement == 0 ? 0 : 1;
            EXPECT_EQ(oManager.GetOwnedUpgrades(0, uModel, uElement), uOwned);
            EXPECT_EQ(oManager.GetOwnedUpgrades(1, uModel, uElement), uOwned);
        }
        // Each owner has one stored set-up per model. The set-up reports the model it was built
        // for, which must agree with the index it is stored under.
        for (std::uint32_t uOwner = 0; uOwner < GwRaceManager::s_uSetupOwners; ++uOwner)
        {
            const TruckUpgradeConfig& oSetup = oManager.GetStoredUpgrades(uOwner, uModel);
            EXPECT_TRUE(oSetup.IsValid()) << uOwner << " " << uModel;
            EXPECT_EQ(oSetup.GetModel(), uModel);
        }
    }
    EXPECT_EQ(oManager.GetStoredUpgrades(2, TruckTypeEnum::COE_3).GetCharacteristic(E_CHARACTERISTICS_SPEED),
              10);
    EXPECT_EQ(
        oManager.GetStoredUpgrades(2, TruckTypeEnum::LN_1).GetCharacteristic(E_CHARACTERISTICS_SUSPENSION),
        1);
}

// Every racer slot is filled before any race is chosen, so code that reads a racer early finds a
// valid set-up, body and paint. The upgrade is compared by address with rank 0 of element 5 in the
// slot of model 0; paint index 4 is the custom preset of the samples.
TEST_F(SampleTablesTest, EveryRacerStartsWithTheFirstModelsDefaultsAndItsCustomPaint)
{
    const GwRaceManager& oManager = *g_pGwRaceManager;
    for (std::uint32_t uRacer = 0; uRacer < GwRaceManager::s_uMaxRacers; ++uRacer)
    {
        EXPECT_TRUE(oManager.GetRacerUpgrades(uRacer).IsValid());
        EXPECT_EQ(oManager.GetRacerUpgrades(uRacer).GetUpgrade(5),
                  oManager.GetUpgradeSlot(0, 5).GetUpgrade(0));
        EXPECT_EQ(oManager.GetRacerBody(uRacer).m_iModel, TruckTypeEnum::COE_1);
        EXPECT_EQ(oManager.GetRacerBody(uRacer).m_aiCodes[19], TruckBodyConfig::s_iCodeA);
        EXPECT_EQ(oManager.GetRacerPaint(uRacer).m_iPresetIndex, 4);
    }
}

TEST_F(SampleTablesTest, TheMaximaAndTheDefaultCoefficientsAreCopied)
{
    const GwRaceManager& oManager = *g_pGwRaceManager;
    for (std::uint32_t uModel = 0; uModel < GwRaceManager::s_uModelCount; ++uModel)
    {
        for (int k = 0; k < TruckMaxStatsData::s_iStatCount; ++k)
        {
            EXPECT_EQ(oManager.GetMaxStat(uModel, k), 20);
        }
    }
    // The ratios are compared exactly, without a tolerance, so they must reach the manager as
    // read, with no arithmetic on the way.
    EXPECT_EQ(oManager.GetCoeffRatio(E_RATIOS_SPEED), 1.5f);
    EXPECT_EQ(oManager.GetCoeffRatio(E_RATIOS_ACCELERATION), 0.15f);
    EXPECT_EQ(oManager.GetCoeffRatio(E_RATIOS_BOOST_GAIN), 0.02f);
    EXPECT_EQ(oManager.GetCoeffBases().m_fBrakingTime, 2.5f);
    EXPECT_EQ(oManager.GetCoeffBases().m_vGroundLinearDampingBase, (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(oManager.GetCoeffBases().m_vSpeedBase.back(), 150.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Broken copies of the tables: the game must not start on them, or must start with their faults reported.

// One change to one sample table: the first occurrence of sFrom becomes sTo.
struct TableEdit
{
    // Matched against the bare file names in CreateWith, so it carries no folder and must use the
    // same capitals.
    const char* szFile;
    // Must occur in the file. Only its first occurrence changes, so the text has to be long enough
    // to single out the intended record.
    std::string sFrom;
    std::string sTo;
};

// Joins iTimes copies with nothing between them, so the text has to bring its own comma or line
// end. A count of 0 gives an empty string.
std::string Repeat(const std::string& sText, int iTimes)
{
    std::string sOut;
    for (int i = 0; i < iTimes; ++i)
    {
        sOut += sText;
    }
    return sOut;
}

// Writes iCount races keyed R10, R11 and so on, which differ from each other and from the two
// sample keys. ExtraRaces(12) gives R10 to R21, which with the sample races makes 14. Starting at
// 10 keeps the numbers two digits wide.
std::string ExtraRaces(int iCount)
{
    std::string sRaces;
    for (int i = 0; i < iCount; ++i)
    {
        sRaces += "R" + std::to_string(10 + i) +
                  " = { CLM = 'X.CLM', Name = 'CIRCUIT_CROSS_01_NAME', Type = 2 },\n";
    }
    return sRaces;
}

// A single edit with a description that is printed when the expectation fails, as the loop would
// otherwise not show which row broke.
struct TableCase
{
    const char* szWhat;
    TableEdit oEdit;
};

// An entry with a valid mask and known colours, so that repeating it can only break the limit on
// the number of presets and no other rule.
const std::string s_sPresetEntry =
    "{ MaskMap = 0, Color1 = \"RED\", Color2 = \"WHITE\", Color3 = \"BLACK\" },\n";

// Builds on GameFixture instead of the fixture that starts the game, because each case creates its
// own race manager from changed files. A test pairs every CreateWith with a DestroyManager, also
// when the creation failed, before it calls CreateWith again.
class BrokenTablesTest : public GameFixture
{
protected:
    // The textures are copied once per test, since the edits touch nothing but the tuning files
    // that CreateWith writes anew.
    void SetUp() override
    {
        GameFixture::SetUp();
        m_oData.CopyFolder(GetSampleData(), "Textures");
    }

    // The sample tables with the edits made, then the race manager's creation under an engine object.
    int CreateWith(const std::vector<TableEdit>& vEdits)
    {
        // All four files are read from the samples and written again on every call, also those
        // without an edit, so the change of an earlier case cannot leak into the next one.
        for (const char* szFile : {"RACES.CFG", "TRUCKCOLOR.CFG", "TRUCKUPGRADES.CFG", "HALVARD.CFG"})
        {
            std::string sText = Core::Testing::TempFolder::ReadFile(GetSampleData() / "Tuning" / szFile);
            // Edits are applied in list order to the same text, so a later edit of a file searches
            // the result of the earlier ones.
            for (const TableEdit& oEdit : vEdits)
            {
                const std::size_t uAt = sText.find(oEdit.sFrom);
                if (std::string(oEdit.szFile) == szFile)
                {
                    // When the text is not found this expectation names it, and replace then
                    // throws std::out_of_range for the position npos. An edit that no longer
                    // matches its sample therefore cannot pass as a case run on unchanged tables.
                    EXPECT_NE(uAt, std::string::npos) << oEdit.sFrom;
                    sText.replace(uAt, oEdit.sFrom.size(), oEdit.sTo);
                }
            }
            m_oData.WriteFile(std::filesystem::path("Tuning") / szFile, sText);
        }
        // Drops the reports of earlier cases, so that what a test reads afterwards comes from this
        // creation alone.
        Core::DataCheck::ClearReports();
        m_pManager = new GwRaceManager();
        const int iResult = m_pManager->Create(&m_oEngine, Game::BaseObject::Desc{"GwRaceManager"});
        return iResult;
    }
    // The pointer is only cleared and not deleted, because the manager belongs to the engine
    // object's tree.
    void DestroyManager()
    {
        m_pManager->Destroy();
        m_pManager = nullptr;
    }

    Game::GameEngine m_oEngine;
    GwRaceManager* m_pManager = nullptr; // owned by the engine object's tree once created
};

// Every row breaks one rule in otherwise valid tables, so a failure points to that rule. Both the
// result and the report are checked: a creation that failed silently would leave nobody able to
// tell which table was at fault.
TEST_F(BrokenTablesTest, EachTableErrorIsReportedAndStopsTheCreation)
{
    // Most limits are passed by just one: the samples bring 4 presets for COE_01 and 2 races, so
    // 36 and 12 more make 40 and 14. The lap count 4294967297 is 2 to the power 32 plus 1; cut to
    // 32 bits it would become a harmless 1, so the range has to be checked before the number is
    // narrowed.
    const TableCase aCases[] = {
        {"a colour preset keyed by no model", {"TRUCKCOLOR.CFG", "    LN_03 = {\n", "    LN_04 = {\n"}},
        {"40 presets of one model",
         {"TRUCKCOLOR.CFG", "    COE_01 = {\n", "    COE_01 = {\n" + Repeat(s_sPresetEntry, 36)}},
        {"14 races", {"RACES.CFG", "Races = {\n", "Races = {\n" + ExtraRaces(12)}},
        {"a race with 10 paths",
         {"RACES.CFG", "Races = {\n",
          "Races = {\nR10 = { CLM = 'X.CLM', Name = 'X', Type = 1, Paths = {" +
              Repeat("{ Name = 'P' },", 10) + "} },\n"}},
        {"a preset naming no colour", {"TRUCKCOLOR.CFG", "Color1 = \"RED\"", "Color1 = \"PURPLE\""}},
        {"5 maxima records",
         {"TRUCKUPGRADES.CFG",
          "    LN_03 = { Speed = 20, Handling = 20, Acceleration = 20, Braking = 20, EngineResistance = 20, "
          "Truck = 5 },\n",
          ""}},
        {"an upgrade with element 28",
         {"TRUCKUPGRADES.CFG", "Element = 27, Rank = 3", "Element = 28, Rank = 3"}},
        {"a model upgrade of truck 6",
         {"TRUCKUPGRADES.CFG", "Price = 0, Truck = 5,", "Price = 0, Truck = 6,"}},
        {"an upgrade of rank 6", {"TRUCKUPGRADES.CFG", "Element = 9, Rank = 5", "Element = 9, Rank = 6"}},
        {"maxima of truck 6",
         {"TRUCKUPGRADES.CFG", "EngineResistance = 20, Truck = 5 }", "EngineResistance = 20, Truck = 6 }"}},
        {"a mask index past the model's masks", {"TRUCKCOLOR.CFG", "{ MaskMap = 0,", "{ MaskMap = 2,"}},
        {"a negative mask index", {"TRUCKCOLOR.CFG", "{ MaskMap = 0,", "{ MaskMap = -1,"}},
        {"an upgrade preset naming no upgrade",
         {"TRUCKUPGRADES.CFG", "Name = \"E09_R0\"", "Name = \"E09_RX\""}},
        {"a speed curve ending at 0",
         {"TRUCKUPGRADES.CFG", "SpeedBase = { 0, 40, 70, 100, 130, 150 }", "SpeedBase = { 0, 40, 0 }"}},
        {"one damping value",
         {"TRUCKUPGRADES.CFG", "GroundLinearDampingBase = { 0.5, 2 }", "GroundLinearDampingBase = { 0.5 }"}},
        {"no default coefficients", {"TRUCKUPGRADES.CFG", "    Default = {", "    Other = {"}},
        {"an element without its ranks",
         {"TRUCKUPGRADES.CFG", "Element = 27, Rank = 1", "Element = 26, Rank = 1"}},
        {"a table missing from its file",
         {"TRUCKUPGRADES.CFG", "TruckUpgradePreset = {", "TruckUpgradePresets = {"}},
        {"no showroom table", {"HALVARD.CFG", "Halvards = {", "Cars = {"}},
        {"a lap count of 1.5",
         {"RACES.CFG", "Name = \"RacePath_A1\", Laps = 3", "Name = \"RacePath_A1\", Laps = 1.5"}},
        {"a lap count of 4294967297",
         {"RACES.CFG", "Name = \"RacePath_S1\", Laps = 1", "Name = \"RacePath_S1\", Laps = 4294967297"}},
    };
    for (const TableCase& oCase : aCases)
    {
        EXPECT_EQ(CreateWith({oCase.oEdit}), CV_E_FAILED) << oCase.szWhat;
        EXPECT_FALSE(Core::DataCheck::GetReports().empty()) << oCase.szWhat;
        // CreateWith overwrites m_pManager, so the manager of this row has to go before the next
        // row is created.
        DestroyManager();
    }
}

// The counterpart of the refused counts above: with one preset, race or path fewer the same edits
// must be accepted without a report, which pins each limit from both sides.
TEST_F(BrokenTablesTest, TheLimitsThemselvesAreAccepted)
{
    const TableCase aCases[] = {
        {"39 presets of one model",
         {"TRUCKCOLOR.CFG", "    COE_01 = {\n", "    COE_01 = {\n" + Repeat(s_sPresetEntry, 35)}},
        {"13 races", {"RACES.CFG", "Races = {\n", "Races = {\n" + ExtraRaces(11)}},
        {"a race with 9 paths",
         {"RACES.CFG", "Races = {\n",
          "Races = {\nR10 = { CLM = 'X.CLM', Name = 'X', Type = 1, Paths = {" + Repeat("{ Name = 'P' },", 9) +
              "} },\n"}},
    };
    for (const TableCase& oCase : aCases)
    {
        EXPECT_EQ(CreateWith({oCase.oEdit}), 0) << oCase.szWhat;
        EXPECT_TRUE(Core::DataCheck::GetReports().empty()) << oCase.szWhat;
        DestroyManager();
    }
    // With 35 added presets the file holds 39 and the custom one makes 40, so the custom preset
    // has index 39. The limit on the file leaves room for it, and the index moves with the number
    // of presets instead of staying at 4. Player 1 is read to show that both players' arrays reach
    // that far.
    EXPECT_EQ(CreateWith({aCases[0].oEdit}), 0);
    EXPECT_EQ(m_pManager->GetColorPresetCount(TruckTypeEnum::COE_1), 40u);
    EXPECT_EQ(m_pManager->GetColorPreset(1, TruckTypeEnum::COE_1, 39).m_iPresetIndex, 39);
    DestroyManager();
}

TEST_F(BrokenTablesTest, AFileThatDoesNotRunIsNamedInItsReport)
{
    // The doubled brace opens a table that is never closed, so the file fails as a whole script.
    // That differs from a file that runs but lacks its table, and the report list must show the
    // cause before its consequence.
    EXPECT_EQ(CreateWith({{"RACES.CFG", "Races = {", "Races = {{"}}), CV_E_FAILED);
    // The data-file reader reports the file that does not run, then the race manager the table it lacks.
    EXPECT_EQ(
        DataCheckReportTexts(),
        (std::vector<std::string>{"Corvane::Core::LuaDataFile::ReadFile: bFileRuns",
                                  "GwRaceManager::LoadTables: Load( \"TUNING:/RACES.CFG\", \"Races\" )"}));
    DestroyManager();
}

// Faults inside one record are reported but do not refuse the table, unlike the errors that stop
// the creation. Code that uses the tables must therefore cope with a race without a level file or
// a colour read only in part.
TEST_F(BrokenTablesTest, RecordFaultsAreReportedWhileTheCreationGoesOn)
{
    EXPECT_EQ(
        CreateWith({{"TRUCKCOLOR.CFG", "Start = { 0.02, 0.02, 0.02 }", "Start = { 0.02, 0.02 }"},
                    {"TRUCKUPGRADES.CFG", "Acceleration = 20, Braking = 20, EngineResistance = 20, Truck = 5",
                     "Acceleration = 20, EngineResistance = 20, Truck = 5"},
                    {"RACES.CFG", "CLM = \"DATA:/LEVELS/SPRINT_A/SPRINT_A.CLM\"", "CLM = \"\""},
                    {"TRUCKUPGRADES.CFG", "E27 = { UpgradesNumber = 4", "E27 = { UpgradesNumber = 5"}}),
        0);
    // Four edits give four reports, but not one each. The short Start vector gives two, from the
    // reader and from the record that called it; the missing Braking value gives one, the empty
    // level file none and the wrong rank number one. The order is that in which the tables are
    // built.
    const std::vector<std::string> vReports = DataCheckReportTexts();
    ASSERT_EQ(vReports.size(), 4u);
    EXPECT_EQ(vReports[0], "LuaPlus::LuaPlusWrapper::Get: it");
    EXPECT_EQ(vReports[1],
              "TruckColorData::Build: LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"Start\" ], vTemp )");
    EXPECT_EQ(vReports[2], "TruckMaxStatsData::Build: LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"Braking\" ], "
                           "m_vMaxStats[ E_CHARACTERISTICS_BRAKING ] )");
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix and leaves the rest of the report open.
    EXPECT_EQ(vReports[3].rfind("TruckUpgradeSlot::FillFromPreset: ", 0), 0u) << vReports[3];
    // The faulty records stay in their tables.
    EXPECT_NE(m_pManager->GetTruckColors().Find(Core::StringId("BLACK")), nullptr);
    ASSERT_NE(m_pManager->GetRace(1), nullptr);
    EXPECT_TRUE(m_pManager->GetRace(1)->m_sCLM.empty());
    // The preset claims 5 upgrades but the slot keeps the 4 it has, so nobody counting on m_uCount
    // runs past the last rank.
    EXPECT_EQ(m_pManager->GetUpgradeSlot(0, 27).m_uCount, 4u);
    DestroyManager();
}

// A model's maxima clamp its set-ups, whatever the bound of a valid set-up.
TEST_F(BrokenTablesTest, TheModelOfElementZeroSetsTheMaximaOfEveryCharacteristic)
{
    // The edits pull the two limits apart: COE_01 may reach speed 25 while its own upgrade gives
    // 22, and LN_01 is held to speed 10 and handling 5. The creation still succeeds, so a stored
    // default that is not valid does not stop it.
    EXPECT_EQ(CreateWith({{"TRUCKUPGRADES.CFG", "COE_01 = { Speed = 20,", "COE_01 = { Speed = 25,"},
                          {"TRUCKUPGRADES.CFG", "LN_01 = { Speed = 20, Handling = 20",
                           "LN_01 = { Speed = 10, Handling = 5"},
                          {"TRUCKUPGRADES.CFG", "Speed = 8, Handling = 9,", "Speed = 22, Handling = 9,"}}),
              0);
    // This is a copy, so equipping another upgrade below leaves the stored set-up as it was. Speed
    // 22 stays under the model's maximum of 25 and is not clamped, yet IsValid refuses it.
    TruckUpgradeConfig oSetup = m_pManager->GetStoredUpgrades(2, TruckTypeEnum::COE_1);
    EXPECT_EQ(oSetup.GetCharacteristic(E_CHARACTERISTICS_SPEED), 22);
    EXPECT_FALSE(oSetup.IsValid());
    // No racer takes a set-up that is not valid.
    EXPECT_EQ(m_pManager->GetRacerUpgrades(0).GetUpgrade(0), nullptr);
    // Element 0 decides the model, so equipping that of LN_01 changes the model and with it the
    // maxima for the whole set-up. Speed 8 is under the new maximum of 10 and stays as it is,
    // while handling is cut to 5.
    oSetup.Equip(m_pManager->GetUpgradeSlot(TruckTypeEnum::LN_1, 0).GetUpgrade(0));
    EXPECT_EQ(oSetup.GetModel(), static_cast<unsigned int>(TruckTypeEnum::LN_1));
    EXPECT_EQ(oSetup.GetCharacteristic(E_CHARACTERISTICS_SPEED), 8);
    EXPECT_EQ(oSetup.GetCharacteristic(E_CHARACTERISTICS_HANDLING), 5);
    DestroyManager();
}

// ---------------------------------------------------------------------------------------------------------
// The race choice and its rules, on a manager without tables.

TEST(GwRaceManagerRulesTest, ValidateRaceSettingsKeepsTheRulesOfEachMode)
{
    // One row of the rule table. The racer count is left out because the loop derives it from the
    // players and opponents.
    struct Case
    {
        int iMode;
        std::uint32_t uPlayers;
        std::uint32_t uOpponents;
        std::uint32_t uLaps;
        int iResult;
    };
    // Mode 3 takes 2 + 4 racers but not 2 + 3, 1 + 4 or 2 + 0. Mode 4 takes 5 laps with 6 racers
    // but not 4. Modes 2 and 5 accept 0 laps and refuse 1, while mode 0 refuses 0. Across the
    // modes, 14 laps and 10 racers still pass but 15 laps or 11 racers fail, and modes -1 and 7
    // lie outside the range.
    const Case aCases[] = {
        {0, 1, 3, 3, 0},
        {0, 1, 3, 0, CV_E_FAILED},
        {1, 1, 0, 0, 0},
        {2, 1, 0, 0, 0},
        {2, 1, 0, 1, CV_E_FAILED},
        {2, 2, 0, 0, CV_E_FAILED},
        {3, 2, 4, 3, 0},
        {3, 2, 3, 3, CV_E_FAILED},
        {3, 2, 0, 3, CV_E_FAILED},
        {3, 1, 4, 3, CV_E_FAILED},
        {4, 1, 5, 5, 0},
        {4, 1, 5, 4, CV_E_FAILED},
        {5, 1, 5, 0, 0},
        {5, 1, 5, 1, CV_E_FAILED},
        {6, 1, 9, 14, 0},
        {1, 1, 2, 15, CV_E_FAILED},
        {7, 1, 2, 3, CV_E_FAILED},
        {-1, 1, 2, 3, CV_E_FAILED},
        {1, 1, 10, 3, CV_E_FAILED},
        {0, 2, 8, 3, 0},
    };
    for (const Case& oCase : aCases)
    {
        // A fresh manager per row keeps any setting from carrying over to the next one.
        GwRaceManager oManager;
        oManager.m_iRaceMode = oCase.iMode;
        oManager.m_uLocalPlayerCount = oCase.uPlayers;
        oManager.m_uOpponentCount = oCase.uOpponents;
        oManager.m_uLapCount = oCase.uLaps;
        oManager.m_uRacerCount = oCase.uPlayers + oCase.uOpponents;
        EXPECT_EQ(oManager.ValidateRaceSettings(), oCase.iResult)
            << "mode " << oCase.iMode << ", " << oCase.uPlayers << " + " << oCase.uOpponents << ", laps "
            << oCase.uLaps;
        // The racer count must equal local players plus opponents. In the first row 1 + 3 makes 4,
        // so 5 must be refused although every other setting is fine. Rows that were already
        // refused stay so, which makes this check count for the accepted ones.
        oManager.m_uRacerCount += 1;
        EXPECT_EQ(oManager.ValidateRaceSettings(), CV_E_FAILED) << "a racer count that disagrees";
    }
}

TEST(GwRaceManagerRulesTest, TheDayTimesGiveTheirHours)
{
    // Day times 0 to 3 give 6, 12, 18 and 24; the last is 24 and not 0. Values outside that range,
    // negative ones included, fall back to 12, so a wrong day time still gives a usable hour.
    const std::pair<int, std::uint32_t> aCases[] = {{0, 6},  {1, 12}, {2, 18}, {3, 24},
                                                    {4, 12}, {7, 12}, {-1, 12}};
    for (const auto& [iDayTime, uHour] : aCases)
    {
        EXPECT_EQ(GwRaceManager::GetDayTimeHour(iDayTime), uHour) << iDayTime;
    }
}

// The opponents and the path are set to other values first, to show that SetupEditorRace
// overwrites an earlier choice instead of relying on a new manager's zeros.
TEST(GwRaceManagerRulesTest, TheEditorsLoneRaceAndTheFrameworksDefaults)
{
    GwRaceManager oManager;
    oManager.m_uOpponentCount = 5;
    oManager.m_uPathIndex = 2;
    EXPECT_EQ(oManager.SetupEditorRace(), 0);
    EXPECT_EQ(oManager.GetRacerCount(), 1u);
    EXPECT_EQ(oManager.m_uLocalPlayerCount, 1u);
    EXPECT_EQ(oManager.m_uLapCount, 12u);
    EXPECT_EQ(oManager.GetOpponentCount(), 0u);
    EXPECT_EQ(oManager.m_uPathIndex, 0u);
    EXPECT_EQ(oManager.GetMaxRacerCount(), 10u);
    EXPECT_EQ(oManager.GetSkidMarkTexture(), "Data:/Textures/FX/SkidMark.CTX");
    // The skid mark texture follows the type of the selected race, and type 2 gives sand. With no
    // race selected the plain texture is used, so the getter has to accept a null selection.
    RaceData oCross;
    oCross.m_iType = 2;
    oManager.m_pSelectedRace = &oCross;
    EXPECT_EQ(oManager.GetSkidMarkTexture(), "Data:/Textures/FX/SkidMark_Sand.CTX");
}

// ---------------------------------------------------------------------------------------------------------
// The race choice on the sample tables.

using RaceChoiceTest = GameStartFixture;

// The arguments of SelectRace are race, path, laps and opponents, in that order. With 3 opponents
// and one local player the racer count becomes 4.
TEST_F(RaceChoiceTest, ARaceIsChosenByItsIndexAndNonePastTheTable)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    oManager.SelectRace(1, 0, 2, 3);
    // The nines are not among the chosen values, so each of the four outputs must really have been
    // written.
    std::uint32_t aChoice[4] = {9, 9, 9, 9};
    ASSERT_TRUE(oManager.GetSelectedRace(aChoice[0], aChoice[1], aChoice[2], aChoice[3]));
    EXPECT_EQ(std::vector<std::uint32_t>(aChoice, aChoice + 4), (std::vector<std::uint32_t>{1, 0, 2, 3}));
    EXPECT_EQ(oManager.GetSelectedLevelFile(), "DATA:/LEVELS/SPRINT_A/SPRINT_A.CLM");
    EXPECT_EQ(oManager.GetRacerCount(), 4u);
    EXPECT_EQ(oManager.m_uLocalPlayerCount, 1u);

    // Index 2 is one past the table. The selected flag is set all the same while the race pointer
    // stays null, so the flag alone does not promise a race. GetSelectedRace and
    // GetSelectedLevelFile have to look at the pointer.
    oManager.SelectRace(2, 0, 2, 3);
    EXPECT_TRUE(oManager.m_bRaceSelected);
    EXPECT_EQ(oManager.m_pSelectedRace, nullptr);
    EXPECT_FALSE(oManager.GetSelectedRace(aChoice[0], aChoice[1], aChoice[2], aChoice[3]));
    EXPECT_EQ(oManager.GetSelectedLevelFile(), "");
}

// After the name come path, laps, opponents and mode. An unknown name must leave the output string
// and the selection untouched, so a caller can keep its previous level file. A known name replaces
// the race settings but not the number of local players or the session type, which are set
// beforehand to prove it.
TEST_F(RaceChoiceTest, ARaceChosenByItsNameGivesItsLevelFile)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    oManager.m_uLocalPlayerCount = 2;
    oManager.m_eSessionType = E_SESSION_TYPE_CHAMPIONSHIP;
    std::string sLevelFile = "unchanged";
    EXPECT_FALSE(oManager.ChooseRaceByName(Core::StringId("NOWHERE"), 0, 3, 9, 0, sLevelFile));
    EXPECT_EQ(sLevelFile, "unchanged");
    EXPECT_FALSE(oManager.m_bRaceSelected);
    ASSERT_TRUE(oManager.ChooseRaceByName(Core::StringId("SPRINT_A"), 0, 3, 9, 4, sLevelFile));
    EXPECT_EQ(sLevelFile, "DATA:/LEVELS/SPRINT_A/SPRINT_A.CLM");
    EXPECT_TRUE(oManager.m_bRaceSelected);
    EXPECT_EQ(oManager.m_pSelectedRace, oManager.GetRace(1));
    EXPECT_EQ(oManager.m_uLapCount, 3u);
    EXPECT_EQ(oManager.m_uOpponentCount, 9u);
    EXPECT_EQ(oManager.m_iRaceMode, 4);
    EXPECT_EQ(oManager.m_uLocalPlayerCount, 2u);
    EXPECT_EQ(oManager.m_eSessionType, E_SESSION_TYPE_CHAMPIONSHIP);
}

// With no race chosen the grid is filled to 10. With a choice of 3 opponents and 1 player, 10 is
// cut to 4, but 2 is not raised to 4: the choice is an upper limit, not a target. Offline, passing
// true changes nothing about that.
TEST_F(RaceChoiceTest, UpdateRacerCountOfflineFillsTheGridOrLimitsItToTheChoice)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    oManager.m_uRacerCount = 3;
    oManager.UpdateRacerCount(false);
    EXPECT_EQ(oManager.m_uRacerCount, 10u);
    oManager.SelectRace(0, 0, 3, 3);
    oManager.m_uRacerCount = 10;
    oManager.UpdateRacerCount(false);
    EXPECT_EQ(oManager.m_uRacerCount, 4u);
    oManager.m_uRacerCount = 2;
    oManager.UpdateRacerCount(false);
    EXPECT_EQ(oManager.m_uRacerCount, 2u);
    oManager.UpdateRacerCount(true);
    EXPECT_EQ(oManager.m_uRacerCount, 2u);
}

// A session of three players, its peer started on ports of the test's own.
class SessionNetwork : public GwNetworkManager
{
public:
    SessionNetwork()
    {
        ::setenv("GW_NET_PORT_BASE", std::to_string(Corvane::Core::Testing::FindFreeUdpPorts(5)).c_str(), 1);
        // The peer is started while the port variable is set, and the variable is removed straight
        // afterwards so that no later test inherits these ports.
        StartPeer();
        ::unsetenv("GW_NET_PORT_BASE");
        SetNetworkStarted(true);
        // Slot 2 is left empty, so the players have to be counted by occupied slots; taking the
        // highest slot would give 4 and not 3. The identifiers are the slot plus 1, which keeps
        // them distinct and above 0.
        for (int iSlot : {0, 1, 3})
        {
            AddPeerToSlot(RakNet::RakNetGUID(static_cast<std::uint64_t>(iSlot) + 1),
                          static_cast<std::uint8_t>(iSlot));
        }
    }
};

// Passing false leaves the count at 2 in a session. Passing true recounts it: 3 players and 4
// opponents make 7, while 3 and 9 would make 12 and are cut to the grid's 10.
TEST_F(RaceChoiceTest, InANetworkSessionOnlyTheRefreshCountsThePlayers)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    SessionNetwork oNetwork;
    GwNetworkManager* pOwnNetwork = m_pEngine->m_pNetworkManager;
    // The engine holds a bare pointer to a network object living on this test's stack. The
    // engine's own one is put back at the end, since the fixture's teardown runs after oNetwork is
    // gone.
    m_pEngine->m_pNetworkManager = &oNetwork;
    m_pEngine->m_bNetworkSession = true;
    oManager.m_uOpponentCount = 4;
    oManager.m_uRacerCount = 2;
    oManager.UpdateRacerCount(false);
    EXPECT_EQ(oManager.m_uRacerCount, 2u);
    oManager.UpdateRacerCount(true);
    EXPECT_EQ(oManager.m_uRacerCount, 7u);
    oManager.m_uOpponentCount = 9;
    oManager.UpdateRacerCount(true);
    EXPECT_EQ(oManager.m_uRacerCount, 10u);
    // The peer leaves the results in the session instead of loading the menu level.
    oManager.m_eSessionType = E_SESSION_TYPE_NETWORK;
    EXPECT_EQ(oManager.ReturnToMenu(), 0);
    ASSERT_NE(oNetwork.GetReadyEvent(), nullptr);
    EXPECT_TRUE(oNetwork.GetReadyEvent()->IsEventSet(RakNetNetworkManager::s_iReadyEventResultsLeft));
    EXPECT_FALSE(m_pEngine->HasNextLevel());
    m_pEngine->m_pNetworkManager = pOwnNetwork;
    m_pEngine->m_bNetworkSession = false;
}

// The level is only asked for here, not loaded: HasNextLevel tells that a request is waiting,
// which is what the network case must not leave behind.
TEST_F(RaceChoiceTest, ReturningToTheMenuOutsideASessionAsksForTheMenuLevel)
{
    EXPECT_EQ(g_pGwRaceManager->ReturnToMenu(), 0);
    EXPECT_TRUE(m_pEngine->HasNextLevel());
}

// ---------------------------------------------------------------------------------------------------------
// The level and frame hooks on a tiny race level and on the menu level.

class RaceLevelTest : public GameStartFixture
{
protected:
    static constexpr const char* s_szLevel = "DATA:/LEVELS/TINY/TINY.CLM";

    // Runs before SetUp, so the copied samples and the added level are in place when the game
    // starts from this folder. Of the circuit's paths the level holds RacePath_A2, path 1, but not
    // path 0, which lets a test choose a path that is missing. The clock sits below another actor,
    // so it must be found among children too.
    RaceLevelTest()
    {
        m_oData.CopyFolder(GetSampleData(), ".");
        m_oData.WriteFile("LEVELS/TINY/TINY.CLM",
                          "Actors = {\n"
                          "  { Name = 'Race', UID = 10, Components = { { Class = 'GwRace' } } },\n"
                          "  { Name = 'RacePath_A2', UID = 11, Components = { { Class = 'GwRacePath' } } },\n"
                          "  { Name = 'Sky', UID = 12, Children = {\n"
                          "    { Name = 'Clock', UID = 13, Components = { { Class = 'QelTime' } } } } },\n"
                          "}\n");
    }
    // Points the game to the temporary copy instead of the shared samples, so the extra level file
    // never lands in the sample folder.
    std::filesystem::path GetDataFolder() const override { return m_oData.GetPath(); }
    void SetUp() override
    {
        GameStartFixture::SetUp();
        // The level names its components by class, so their classes have to be registered with the
        // factory before the first LoadLevel. The engine is used here, hence the base set-up comes
        // first.
        m_pEngine->RegisterComponents(&GameServices::ObjectFactory::GetInstance());
    }
    // The level goes before the fixture takes the game down, while the engine is still there to
    // unload it. Some tests have already unloaded theirs, so this also runs with no level loaded.
    void TearDown() override
    {
        m_pEngine->UnloadLevel();
        GameStartFixture::TearDown();
    }

    // The race manager's frame hook, as the engine runs it at the end of a frame.
    int PostUpdate() { return g_pGwRaceManager->OnPostUpdate(&QelGameContext::GetInstance()); }
    // Looks the clock up afresh on each call, because a pointer kept from an earlier level would
    // not survive its unloading. Gives null when no actor of that name exists.
    static QelTime* GetClock()
    {
        GameServices::Actor* pClock = GameServices::ObjectFactory::GetActorByName(Core::StringId("Clock"));
        return pClock ? pClock->GetComponent<QelTime>() : nullptr;
    }
    void LoadMenuLevel()
    {
        m_pEngine->UnloadLevel();
        m_pEngine->LoadLevel(Core::VirtualPath(m_pEngine->GetMainLevel()));
    }
};

// Loading the level passes the choice on to the objects it created: 5 laps and RacePath_A2 go to
// the race, and the clock is set to 18:00. The choice must be made before LoadLevel, as the load
// hook reads it.
TEST_F(RaceLevelTest, ALoadedRaceLevelGetsTheChosenLapsPathAndHour)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    oManager.SelectRace(0, 1, 5, 3);
    ASSERT_EQ(m_pEngine->LoadLevel(s_szLevel), 0);
    ASSERT_NE(g_pRcRace, nullptr);
    EXPECT_EQ(oManager.GetCurrentRace(), g_pRcRace);
    EXPECT_EQ(oManager.GetCurrentGwRace(), g_pRcRace);
    EXPECT_EQ(g_pRcRace->GetLapCount(), 5);
    GameServices::Actor* pPath = GameServices::ObjectFactory::GetActorByName(Core::StringId("RacePath_A2"));
    ASSERT_NE(pPath, nullptr);
    EXPECT_EQ(g_pRcRace->GetRacePath(), pPath->GetComponent<RcRacePath>());
    ASSERT_NE(GetClock(), nullptr);
    EXPECT_EQ(GetClock()->GetHour(), 18);
    EXPECT_EQ(GetClock()->GetMinute(), 0);
    EXPECT_FALSE(QelGuiManager::GetInstance().IsInGameMenuBlocked());
    // Path 1 of the circuit is raced at dusk.
    EXPECT_TRUE(oManager.AreTruckLightsOn()); // the title was never passed
    m_pEngine->m_bTitlePassed = true;
    EXPECT_TRUE(oManager.AreTruckLightsOn());
    // The lights read the path index at each call and are not fixed when the level loads, so
    // changing the index alone turns them off. The title has to be passed first, or they would
    // stay on whatever the path.
    oManager.m_uPathIndex = 0;
    EXPECT_FALSE(oManager.AreTruckLightsOn());

    // Both race pointers must be null after unloading, because the race component they point to
    // belongs to the level.
    m_pEngine->UnloadLevel();
    EXPECT_EQ(oManager.GetCurrentRace(), nullptr);
    EXPECT_EQ(oManager.GetCurrentGwRace(), nullptr);
}

// The laps still arrive although the path is not found, so the failure comes after the lap count
// was set and does not undo it. The hook is called once more by hand to see its result.
TEST_F(RaceLevelTest, AChosenPathMissingFromTheLevelLeavesTheRaceWithoutPathAndClock)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    oManager.SelectRace(0, 0, 4, 1);
    m_pEngine->LoadLevel(s_szLevel);
    EXPECT_EQ(g_pRcRace->GetLapCount(), 4);
    EXPECT_EQ(g_pRcRace->GetRacePath(), nullptr);
    EXPECT_EQ(GetClock()->GetHour(), 12);
    EXPECT_EQ(oManager.OnLevelLoaded(&QelGameContext::GetInstance()), CV_E_FAILED);
    // Without a chosen race the level keeps its own laps.
    g_pRcRace->SetLapCount(2);
    // Only the flag is cleared; the race pointer still names the circuit. The hook must go by the
    // flag: it leaves the 2 laps alone and returns 0, but still takes note of the level's race.
    oManager.m_bRaceSelected = false;
    EXPECT_EQ(oManager.OnLevelLoaded(&QelGameContext::GetInstance()), 0);
    EXPECT_EQ(g_pRcRace->GetLapCount(), 2);
    EXPECT_EQ(oManager.GetCurrentRace(), g_pRcRace);
}

// Each row loads a race and goes back to the menu level. A championship keeps its session type but
// loses the race choice, a quick race loses both, and a network session keeps both.
TEST_F(RaceLevelTest, BackInTheMenuLevelTheChoiceIsClearedAndOnlyAChampionshipStays)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    struct Case
    {
        SessionType eSession;
        bool bNetwork;
        SessionType eAfter;
        bool bChoiceKept;
    };
    const Case aCases[] = {
        {E_SESSION_TYPE_QUICK_RACE, false, E_SESSION_TYPE_NONE, false},
        {E_SESSION_TYPE_CHAMPIONSHIP, false, E_SESSION_TYPE_CHAMPIONSHIP, false},
        {E_SESSION_TYPE_NETWORK, true, E_SESSION_TYPE_NETWORK, true},
    };
    for (const Case& oCase : aCases)
    {
        m_pEngine->m_bNetworkSession = oCase.bNetwork;
        // Path 1, 3 laps and 2 opponents are all different from 0, so a cleared value can be told
        // from a kept one.
        oManager.SelectRace(0, 1, 3, 2);
        oManager.m_eSessionType = oCase.eSession;
        m_pEngine->LoadLevel(s_szLevel);
        LoadMenuLevel();
        EXPECT_EQ(oManager.m_eSessionType, oCase.eAfter) << oCase.eSession;
        EXPECT_EQ(oManager.m_bRaceSelected, oCase.bChoiceKept) << oCase.eSession;
        EXPECT_EQ(oManager.m_pSelectedRace != nullptr, oCase.bChoiceKept) << oCase.eSession;
        EXPECT_EQ(oManager.m_uLapCount, oCase.bChoiceKept ? 3u : 0u) << oCase.eSession;
        EXPECT_EQ(oManager.m_uOpponentCount, oCase.bChoiceKept ? 2u : 0u) << oCase.eSession;
        EXPECT_EQ(oManager.m_uPathIndex, oCase.bChoiceKept ? 1u : 0u) << oCase.eSession;
        EXPECT_TRUE(QelGuiManager::GetInstance().IsInGameMenuBlocked());
        EXPECT_EQ(oManager.GetCurrentRace(), nullptr);
        m_pEngine->UnloadLevel();
    }
    m_pEngine->m_bNetworkSession = false;
}

// SetState alone does not switch the view; the frame hook compares the state and the player count
// afterwards. The last step goes from the results back to racing, to show that split screen can
// come on again after it went off.
TEST_F(RaceLevelTest, SplitScreenFollowsTheRaceStateWithTwoLocalPlayers)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    oManager.SelectRace(0, 0, 3, 2);
    m_pEngine->LoadLevel(s_szLevel);
    struct Step
    {
        RaceState eState;
        bool bSplit;
    };
    for (std::uint32_t uPlayers : {2u, 1u})
    {
        oManager.m_uLocalPlayerCount = uPlayers;
        const Step aSteps[] = {{E_RACE_STATE_INTRO, false},          {E_RACE_STATE_COUNTDOWN, uPlayers == 2},
                               {E_RACE_STATE_RACING, uPlayers == 2}, {E_RACE_STATE_RACE_OVER, uPlayers == 2},
                               {E_RACE_STATE_RESULTS, false},        {E_RACE_STATE_RACING, uPlayers == 2}};
        for (const Step& oStep : aSteps)
        {
            g_pRcRace->SetState(oStep.eState);
            EXPECT_EQ(PostUpdate(), 0);
            EXPECT_EQ(m_pEngine->IsSplitModeOn(), oStep.bSplit)
                << uPlayers << " players, state " << oStep.eState;
        }
    }
    // Every level starts with one view.
    oManager.m_uLocalPlayerCount = 2;
    // The race is still in the racing state from the last step, so giving it two players is enough
    // to split the view. This ensures there is a split for the next level load to reset.
    PostUpdate();
    ASSERT_TRUE(m_pEngine->IsSplitModeOn());
    m_pEngine->UnloadLevel();
    m_pEngine->LoadLevel(s_szLevel);
    EXPECT_FALSE(m_pEngine->IsSplitModeOn());
}

TEST_F(RaceLevelTest, TheChosenPathsRainPlaysWhileTheRaceRunsAndStopsWithIt)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    Audio::AudioDriver& oAudio = *Audio::AudioDriver::GetInstance();
    oManager.SelectRace(0, 1, 3, 2);
    m_pEngine->LoadLevel(s_szLevel);
    PostUpdate();
    // The handle is copied so that the sound can still be asked about after unloading, when the
    // manager has already set its own handle to 0.
    const Audio::AudioDriver::EventHandle hRain = oManager.GetRainSound();
    EXPECT_TRUE(oAudio.IsEventPlaying(hRain));
    EXPECT_EQ(oAudio.GetEventName(hRain), "AMB_RAIN");
    PostUpdate();
    // The second frame must find the rain playing and keep the same handle. Starting it on every
    // frame would pile up sounds whose handles are lost.
    EXPECT_EQ(oManager.GetRainSound(), hRain);
    m_pEngine->UnloadLevel();
    EXPECT_FALSE(oAudio.IsEventPlaying(hRain));
    EXPECT_EQ(oManager.GetRainSound(), 0u);
    // The next rainy race has its own rain; a dry path and a level played from the editor have none.
    m_pEngine->LoadLevel(s_szLevel);
    PostUpdate();
    EXPECT_TRUE(oAudio.IsEventPlaying(oManager.GetRainSound()));
    m_pEngine->UnloadLevel();
    oManager.SelectRace(0, 0, 3, 2);
    m_pEngine->LoadLevel(s_szLevel);
    PostUpdate();
    EXPECT_EQ(oManager.GetRainSound(), 0u);
    m_pEngine->UnloadLevel();
    // The rainy path is chosen again, so the silence that follows can only come from playing out
    // of the editor.
    oManager.SelectRace(0, 1, 3, 2);
    QelGameContext::GetInstance().SetPlayFromEditor(true);
    m_pEngine->LoadLevel(s_szLevel);
    PostUpdate();
    EXPECT_EQ(oManager.GetRainSound(), 0u);
}

TEST_F(RaceLevelTest, AFinishedHumanTruckUploadsEachLocalPlayersBestLapOnce)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    oManager.SelectRace(0, 1, 3, 2);
    oManager.m_uLocalPlayerCount = 2;
    // Best laps are indexed by player, race and path. The entry of player 1 is 0, which stands for
    // no time, so it must not be sent.
    oManager.m_aBestLapTimes[0][0][1] = 61250;
    oManager.m_aBestLapTimes[1][0][1] = 0;
    m_pEngine->LoadLevel(s_szLevel);
    PostUpdate();
    EXPECT_TRUE(g_pLeaderboardScreen->GetPendingUploads().empty());
    oManager.m_bLeaderboardUploadPending = true;
    // Two frames run after the flag is set. The first one queues the upload and clears the flag,
    // so the second finds nothing to do and the list keeps a single entry.
    PostUpdate();
    PostUpdate();
    EXPECT_FALSE(oManager.m_bLeaderboardUploadPending);
    const std::vector<LeaderboardScreen::ScoreUpload>& vUploads = g_pLeaderboardScreen->GetPendingUploads();
    ASSERT_EQ(vUploads.size(), 1u); // player 1 has no time to upload
    EXPECT_EQ(vUploads[0].m_uTime, 61250u);
    EXPECT_EQ(vUploads[0].m_uPlayer, 0u);
    EXPECT_EQ(vUploads[0].m_uRace, 0u);
    EXPECT_EQ(vUploads[0].m_uPath, 1u);
    EXPECT_EQ(oManager.GetPlayerBestTime(0), 61250u);
    // Player 2 does not exist and path 9 lies beyond the circuit's paths; both give 0, the same
    // answer as for a missing time, instead of reading outside the array.
    EXPECT_EQ(oManager.GetPlayerBestTime(2), 0u);
    oManager.m_uPathIndex = 9;
    EXPECT_EQ(oManager.GetPlayerBestTime(0), 0u);
}

TEST_F(RaceLevelTest, AQuickRaceFromTheMainMenuTakesTheSignedInSecondPlayerToTheCircuitScreen)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    // No menu level is loaded yet, so the call must have no effect. Without this guard a race in
    // progress could lose its choice.
    oManager.PrepareQuickRace();
    EXPECT_EQ(oManager.m_eSessionType, E_SESSION_TYPE_NONE); // only from the menu level
    LoadMenuLevel();
    GameServices::Actor oFront("Front", 99, nullptr);
    GwMain oMain(oFront, GameServices::CreationDesc{});
    Core::StrongPtr<Graphics::HudTextLabel> pTitle(new Graphics::HudTextLabel("TXT_Title"));
    Core::StrongPtr<Graphics::HudTextLabel> pShadow(new Graphics::HudTextLabel("TXT_Title_S"));
    oMain.GetTitlePage().GetTitle().SetLabels(pTitle.Get(), pShadow.Get());
    for (bool bSecondPlayer : {false, true})
    {
        // The first pass runs without a second profile, the second one with it. The player count
        // is set to 2 before each call, so in the first pass the manager must really lower it to
        // 1.
        m_pEngine->GetProfile()->BindProfile(1, bSecondPlayer ? 1 : Game::ProfileBase::s_uNoProfile);
        oMain.SetState(E_FRONT_END_MAIN_MENU);
        // A menu is opened on purpose, so that finding none afterwards shows that PrepareQuickRace
        // closed it.
        ASSERT_EQ(QelGuiManager::GetInstance().OpenMenu("PauseMenu"), 0);
        oManager.SelectRace(1, 0, 3, 2);
        oManager.m_uLocalPlayerCount = 2;
        oManager.PrepareQuickRace();
        // Here the race pointer is set while the flag is not: race 0 is what the circuit screen
        // shows, but nothing is chosen yet. The earlier choice of race 1 with 3 laps must be gone.
        EXPECT_FALSE(oManager.m_bRaceSelected);
        EXPECT_EQ(oManager.m_pSelectedRace, oManager.GetRace(0)) << "the circuit screen's race";
        EXPECT_EQ(oManager.m_uLapCount, 0u);
        EXPECT_EQ(oManager.m_eSessionType, E_SESSION_TYPE_QUICK_RACE);
        EXPECT_EQ(oManager.m_uQuickRaceMarker, 3u);
        EXPECT_EQ(m_pEngine->GetMode(), 1);
        EXPECT_EQ(oManager.m_uLocalPlayerCount, bSecondPlayer ? 2u : 1u);
        EXPECT_EQ(oMain.HasSecondPlayer(), bSecondPlayer);
        EXPECT_EQ(oMain.GetPlayerSlot(0).GetBoundPlayer(), 0);
        EXPECT_EQ(oMain.GetPlayerSlot(1).GetBoundPlayer(), 1);
        EXPECT_EQ(pTitle->GetText(), u"Quick race");
        EXPECT_FALSE(QelGuiManager::GetInstance().HasCurrentMenu());
        EXPECT_EQ(oMain.GetState(), E_FRONT_END_CIRCUIT_SELECTION);
    }
    m_pEngine->GetProfile()->BindProfile(1, Game::ProfileBase::s_uNoProfile);
}

TEST_F(RaceLevelTest, TheChampionshipAndTheNetworkSessionOpenTheirScreens)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    GameServices::Actor oFront("Front", 99, nullptr);
    GwMain oMain(oFront, GameServices::CreationDesc{});
    oManager.SelectRace(1, 0, 3, 2);
    oManager.m_uLocalPlayerCount = 2;
    oManager.PrepareChampionship();
    EXPECT_EQ(oManager.m_eSessionType, E_SESSION_TYPE_CHAMPIONSHIP);
    EXPECT_EQ(oManager.m_uQuickRaceMarker, 1u);
    EXPECT_FALSE(oManager.m_bRaceSelected);
    EXPECT_EQ(oManager.m_uLocalPlayerCount, 1u);
    EXPECT_EQ(oMain.GetState(), E_FRONT_END_CHAMPIONSHIP);

    // The championship cleared the choice, so it is made again. BeginNetworkSession keeps the
    // chosen race, unlike the championship, but also goes back to one local player.
    oManager.SelectRace(1, 0, 3, 2);
    oManager.m_uLocalPlayerCount = 2;
    oMain.SetState(E_FRONT_END_MAIN_MENU);
    oManager.BeginNetworkSession();
    EXPECT_EQ(oManager.m_eSessionType, E_SESSION_TYPE_NETWORK);
    EXPECT_TRUE(oManager.m_bRaceSelected);
    EXPECT_EQ(oManager.m_uLocalPlayerCount, 1u);
    EXPECT_EQ(oMain.GetState(), E_FRONT_END_ONLINE_LOBBY);
}

// ---------------------------------------------------------------------------------------------------------
// Time-attack records, key bindings and the save record's race and key parts.

using ProfileTest = GameStartFixture;

// A record is stored under the chosen race and path, and every lookup that matches no such pair
// gives 0. Without a chosen race the setter must do nothing, as the value 1000 would otherwise
// land on some track.
TEST_F(ProfileTest, ATrackRecordIsKeptPerTableRaceAndPathItHas)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    const RaceData* pCircuit = oManager.GetRace(0);
    ASSERT_EQ(pCircuit->m_vPaths.size(), 2u);
    EXPECT_EQ(oManager.GetCurrentTrackRecord(), 0u) << "no race chosen";
    oManager.SetCurrentTrackRecord(1000);
    EXPECT_EQ(oManager.GetTrackRecord(pCircuit, 0), 0u);

    oManager.SelectRace(0, 1, 0, 0);
    oManager.SetCurrentTrackRecord(55000);
    EXPECT_EQ(oManager.GetCurrentTrackRecord(), 55000u);
    EXPECT_EQ(oManager.GetTrackRecord(pCircuit, 1), 55000u);
    EXPECT_EQ(oManager.GetTrackRecord(pCircuit, 0), 0u);
    EXPECT_EQ(oManager.GetTrackRecord(oManager.GetRace(1), 1), 0u);
    EXPECT_EQ(oManager.GetTrackRecord(pCircuit, 9), 0u);
    // This race is not an entry of the manager's table, so it has no record even though the
    // pointer is valid. Null gives the same answer.
    const RaceData oOutside;
    EXPECT_EQ(oManager.GetTrackRecord(&oOutside, 0), 0u);
    EXPECT_EQ(oManager.GetTrackRecord(nullptr, 0), 0u);

    // A path beyond the race's paths has no record to set.
    oManager.SelectRace(0, 2, 0, 0);
    oManager.SetCurrentTrackRecord(42000);
    EXPECT_EQ(oManager.GetCurrentTrackRecord(), 0u);
    EXPECT_EQ(oManager.GetTrackRecord(pCircuit, 1), 55000u);
    oManager.SelectRace(5, 0, 0, 0); // no such race
    oManager.SetCurrentTrackRecord(42000);
    EXPECT_EQ(oManager.GetCurrentTrackRecord(), 0u);
}

// A truck that counts how often it binds its input.
class CountingTruck : public GwVehicle
{
public:
    using GwVehicle::GwVehicle;
    // Counts the call and then runs the real binding, so the test can check both how often a truck
    // was bound and which keys the input manager holds afterwards.
    void BindInputEvents() override
    {
        ++m_iBindings;
        GwVehicle::BindInputEvents();
    }
    int m_iBindings = 0;
};

TEST_F(ProfileTest, AppliedKeysReachTheRunningLocalTrucksOfTheRace)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    const Input::InputManager& oInput = Input::InputManager::GetInstance();
    // A truck's settings together with the number of bindings expected after the keys are applied.
    struct Truck
    {
        const char* szName;
        int iControl;
        bool bInactive;
        int iBindings;
    };
    // Only the first truck is both human and active, so only it may be bound again. The other two
    // each fail one of these conditions.
    const Truck aTrucks[] = {{"Player", VehicleControl::E_CONTROL_HUMAN, false, 1},
                             {"Computer", VehicleControl::E_CONTROL_AI, false, 0},
                             {"Template", VehicleControl::E_CONTROL_HUMAN, true, 0}};
    std::vector<std::unique_ptr<GameServices::Actor>> vActors;
    std::vector<CountingTruck*> vTrucks;
    for (const Truck& oTruck : aTrucks)
    {
        // The actors are owned by vActors and each truck by its actor, while the race manager's
        // list holds bare pointers to the trucks.
        vActors.push_back(std::make_unique<GameServices::Actor>(Core::StringId(oTruck.szName), 300, nullptr));
        vActors.back()->SetInactive(oTruck.bInactive);
        vTrucks.push_back(static_cast<CountingTruck*>(vActors.back()->AddComponent(
            std::make_unique<CountingTruck>(*vActors.back(), GameServices::CreationDesc{}))));
        vTrucks.back()->m_eControl = VehicleControl(oTruck.iControl);
        oManager.m_lRaceVehicles.push_back(vTrucks.back());
    }
    // The qualified call goes past the override, so the starting keys are bound without being
    // counted and the later count shows ApplyKeyBindings alone.
    vTrucks[0]->GwVehicle::BindInputEvents();
    EXPECT_EQ(oInput.GetKeyboardCode(102), 0xCB);
    EXPECT_EQ(oInput.GetKeyboardCode(115), 0x1D);

    EXPECT_FALSE(oManager.SetKeyBinding(2, 0xCB)) << "Left arrow is the entry's own key";
    // A new key is first kept as the entry's chosen key, and the active one changes only on
    // ApplyKeyBindings. Input code 102 therefore still gives 0xCB here and 0xC8 after the keys are
    // applied.
    EXPECT_TRUE(oManager.SetKeyBinding(2, 0xC8));
    EXPECT_EQ(oManager.GetKeyBinding(2), 0xC8u);
    EXPECT_EQ(oInput.GetKeyboardCode(102), 0xCB) << "the trucks keep their keys until applied";
    oManager.ApplyKeyBindings();
    EXPECT_EQ(oInput.GetKeyboardCode(102), 0xC8);
    EXPECT_EQ(oManager.GetActiveKeyBinding(2), 0xC8u);
    for (std::size_t i = 0; i < vTrucks.size(); ++i)
    {
        EXPECT_EQ(vTrucks[i]->m_iBindings, aTrucks[i].iBindings) << aTrucks[i].szName;
    }
    // The list has to be emptied before vActors is destroyed at the end of the test, or the
    // manager would be left with pointers to deleted trucks.
    oManager.m_lRaceVehicles.clear();
}

// Takes the values out of the game into a record, overwrites the game with defaults and puts the
// record back. The defaults in between matter: without them the final checks would pass even if
// ApplyToGame did nothing.
TEST_F(ProfileTest, TheSaveRecordsRaceAndKeyPartsComeBackIntoTheRaceManager)
{
    GwRaceManager& oManager = *g_pGwRaceManager;
    oManager.m_aBestLapTimes[0][1][0] = 83045;
    oManager.m_auChosenColorPreset[4] = 2;
    oManager.m_auCustomMaskIndex[4] = 1;
    ASSERT_TRUE(oManager.SetKeyBinding(11, 0x1C));
    oManager.ApplyKeyBindings();
    GwSaveData oRecord;
    oRecord.ReadFromGame(0);
    EXPECT_EQ(oRecord.GetBytes()[GwSaveData::s_uOffsetColorPresets + 4], 2);
    // Key codes take 4 bytes each, so entry 11 begins 44 bytes into their part. Its first byte is
    // compared, which holds the low byte of the code.
    EXPECT_EQ(oRecord.GetBytes()[GwSaveData::s_uOffsetKeyCodes + 4 * 11], 0x1C);

    // A new player's record, then the saved one back.
    GwSaveData oFresh;
    oFresh.ResetToDefaults(0);
    oFresh.ApplyToGame(0);
    EXPECT_EQ(oManager.m_aBestLapTimes[0][1][0], 0u);
    EXPECT_EQ(oManager.GetKeyBinding(11), 0x39u);
    EXPECT_EQ(oManager.m_auChosenColorPreset[4], 4u) << "the custom preset";
    // Applying the record brings back both the chosen and the active key; the test makes no
    // ApplyKeyBindings call of its own after it.
    oRecord.ApplyToGame(0);
    EXPECT_EQ(oManager.m_aBestLapTimes[0][1][0], 83045u);
    EXPECT_EQ(oManager.m_auChosenColorPreset[4], 2u);
    EXPECT_EQ(oManager.m_auCustomMaskIndex[4], 1u);
    EXPECT_EQ(oManager.GetKeyBinding(11), 0x1Cu);
    EXPECT_EQ(oManager.GetActiveKeyBinding(11), 0x1Cu);

    // Written again, both parts are the bytes they were read from.
    GwSaveData oAgain;
    // Comparing bytes also covers the entries that were not checked one by one, so a value that is
    // read but written back differently shows up here.
    oAgain.ReadFromGame(0);
    EXPECT_EQ(std::memcmp(oAgain.GetBytes() + GwSaveData::s_uOffsetBestTimes,
                          oRecord.GetBytes() + GwSaveData::s_uOffsetBestTimes, GwSaveData::s_uRacePartSize),
              0);
    EXPECT_EQ(std::memcmp(oAgain.GetBytes() + GwSaveData::s_uOffsetKeyCodes,
                          oRecord.GetBytes() + GwSaveData::s_uOffsetKeyCodes, 4 * GwSaveData::s_iKeyCodes),
              0);
    EXPECT_TRUE(DataCheckReportTexts().empty());
}

} // namespace
