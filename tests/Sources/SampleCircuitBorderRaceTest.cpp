// The borders the editor's generator makes from the sample circuit's road, saved with the level, against the
// level's hand-made ones: the same race of computer drivers behind a parked player, on grids of several
// sizes, run with each, gives no more respawns with the generated borders. The grids stay small enough for
// the drivers to race without contacts in the pack: there a push a micrometre different, from either set of
// borders, turns the pack's contacts and its respawns another way, and a comparison would compare that
// chance instead of the borders. GW_BORDER_GRIDS (opponent counts, "5,7,9") races other grids instead, for
// figures. With GW_TRACE_DIR set, each race leaves a trace of where every truck went there, and the level
// with the generated borders is copied there (tools/draw_track draws both).

#include "Common/Racing/Path/RcBorderGenerator.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/GameServices/LevelWriter.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Game/RaceLevelRun.h"
#include "tests/Support/Game/RaceWatch.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr const char* s_szLevelFile = "LEVELS/CIRCUIT_A/CIRCUIT_A.CLM"; // below the data folder
constexpr const char* s_szLevel = "DATA:/LEVELS/CIRCUIT_A/CIRCUIT_A.CLM";
constexpr int s_iLaps = 3;
constexpr int s_iRaceCap = 6 * 60 * 60; // frames: six simulated minutes
constexpr std::uint32_t s_uSeed = 20261219u;

// The opponent counts of the grids raced: GW_BORDER_GRIDS when set, else two fields without pack contacts.
std::vector<int> GridsToRace()
{
    const char* szGrids = std::getenv("GW_BORDER_GRIDS");
    if (!szGrids)
    {
        return {2, 4};
    }
    std::vector<int> vGrids;
    std::istringstream oList(szGrids);
    for (std::string sCount; std::getline(oList, sCount, ',');)
    {
        vGrids.push_back(std::atoi(sCount.c_str()));
    }
    return vGrids;
}

bool IsComputer(const RcVehicle& oVehicle)
{
    return static_cast<int>(oVehicle.GetControl()) == VehicleControl::E_CONTROL_AI;
}

// The computer drivers' respawns in one race, by cause, whether they all finished, and the points of the
// first driver line's borders the race had.
struct Respawns
{
    int iFalls = 0;
    int iStuck = 0;
    bool bFinished = true;
    std::size_t uLeftPoints = 0;
    std::size_t uRightPoints = 0;
    int Total() const { return iFalls + iStuck; }
};

std::ostream& operator<<(std::ostream& oStream, const Respawns& oRespawns)
{
    return oStream << oRespawns.iFalls << " off the road, " << oRespawns.iStuck << " stuck"
                   << (oRespawns.bFinished ? "" : ", not every driver finished");
}

class SampleCircuitBorderRaceTest : public RaceLevelRun, public testing::WithParamInterface<int>
{
protected:
    std::filesystem::path GetDataFolder() const override
    {
        m_oData.CopyFolder(GetSampleData(), ".");
        return m_oData.GetPath();
    }

    // "Regenerate" on the first driver line in the editor, the level saved over its file, the editor left:
    // the number of points of the left and right borders made.
    std::pair<std::size_t, std::size_t> GenerateAndSave()
    {
        QelGameContext& oContext = QelGameContext::GetInstance();
        oContext.SetEditorMode(true);
        EXPECT_EQ(m_pEngine->LoadLevel(Core::VirtualPath(s_szLevel)), 0);
        GameServices::Actor* pLine = GameServices::ObjectFactory::GetActorByName("AIPath1");
        RcBorderGenerator* pGenerator = pLine ? pLine->GetComponent<RcBorderGenerator>() : nullptr;
        std::pair<std::size_t, std::size_t> oCounts;
        EXPECT_NE(pGenerator, nullptr);
        if (pGenerator)
        {
            pGenerator->SetRegenerate(true);
            pGenerator->Manage(oContext);
            oCounts = {pGenerator->GetLeftPoints().size(), pGenerator->GetRightPoints().size()};
            EXPECT_EQ(GameServices::LevelWriter::Save(*pLine->GetLevel(), Core::VirtualPath(s_szLevel)), 0);
        }
        m_pEngine->UnloadLevel();
        oContext.SetEditorMode(false);
        if (const char* szFolder = std::getenv("GW_TRACE_DIR"))
        {
            std::filesystem::copy_file(m_oData.GetPath() / s_szLevelFile,
                                       std::filesystem::path(szFolder) / "CIRCUIT_A_GENERATED.CLM",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return oCounts;
    }

    // The quick race of the circuit with the player parked on the grid and the opponents, catch-up off, raced
    // until every computer driver has finished; the level unloaded and the physics world made anew after it.
    Respawns Race(const std::string& sTrace)
    {
        Math::gen_seed32(s_uSeed);
        LoadRace("CIRCUIT_A", s_iLaps, static_cast<std::uint32_t>(GetParam()));
        g_pRcSettingMgr->SetInt("Race.CatchUp.CatchUpOn", 0);
        Respawns oRespawns;
        oRespawns.uLeftPoints = CountPoints("AIPath1_Left");
        oRespawns.uRightPoints = CountPoints("AIPath1_Right");
        WatchRace(sTrace, oRespawns);
        RemakeWorld();
        return oRespawns;
    }

    // The watcher stops listening to the trucks before the level that holds them goes.
    void WatchRace(const std::string& sTrace, Respawns& oRespawns)
    {
        const char* szFolder = std::getenv("GW_TRACE_DIR");
        RaceWatch oWatch(m_vRacers, szFolder ? 6 : 0);
        g_pRcRace->StartCountdown();
        for (int iFrame = 0; iFrame < s_iRaceCap && !AreComputersDone(); ++iFrame)
        {
            RunRaceFrame();
            oWatch.Frame();
        }
        oRespawns.bFinished = AreComputersDone();
        for (const RaceWatch::Racer& oRacer : oWatch.GetRacers())
        {
            if (IsComputer(*oRacer.m_pVehicle))
            {
                oRespawns.iFalls += oRacer.m_iFallRespawns;
                oRespawns.iStuck += oRacer.m_iStuckRespawns;
            }
        }
        if (szFolder)
        {
            oWatch.WriteTrace(std::string(szFolder) + "/" + sTrace + "_" + std::to_string(GetParam()) +
                              ".csv");
        }
    }

    bool AreComputersDone() const
    {
        return g_pRcRace->GetState() == E_RACE_STATE_RACING &&
               std::all_of(m_vRacers.begin(), m_vRacers.end(),
                           [](const RcVehicle* pVehicle)
                           { return !IsComputer(*pVehicle) || pVehicle->m_pRaceStats->m_bFinished; });
    }

    // The points of the side path of that name in the level loaded.
    static std::size_t CountPoints(const char* szName)
    {
        const GameServices::Actor* pSide = GameServices::ObjectFactory::GetActorByName(szName);
        return pSide ? pSide->GetChildren().size() : 0;
    }

    mutable Core::Testing::TempFolder m_oData;
};

TEST_P(SampleCircuitBorderRaceTest, GeneratedBordersSavedWithTheLevelGiveNoMoreRespawnsThanTheHandMadeOnes)
{
    const Respawns oHandMade = Race("handmade");
    const auto [uLeft, uRight] = GenerateAndSave();
    ASSERT_GT(uLeft, 10u);
    ASSERT_GT(uRight, 10u);

    const Respawns oGenerated = Race("generated");
    EXPECT_EQ(oGenerated.uLeftPoints, uLeft) << "the race has the borders saved";
    EXPECT_EQ(oGenerated.uRightPoints, uRight);
    RecordProperty("handmade", testing::PrintToString(oHandMade));
    RecordProperty("generated", testing::PrintToString(oGenerated));
    EXPECT_TRUE(oHandMade.bFinished);
    EXPECT_TRUE(oGenerated.bFinished);
    EXPECT_LE(oGenerated.Total(), oHandMade.Total())
        << "hand-made borders: " << oHandMade << "; generated: " << oGenerated;
}

INSTANTIATE_TEST_SUITE_P(Grids, SampleCircuitBorderRaceTest, testing::ValuesIn(GridsToRace()),
                         [](const testing::TestParamInfo<int>& oInfo)
                         { return std::to_string(oInfo.param) + "Opponents"; });

} // namespace
