// The championship block of the first player's save record as the game writes and reads it: its bytes at
// record offset 2104, fresh and after a race (checked in, with an update switch), the progress that comes
// back, the records matched by Id, and a damaged block whose bad records load as absent.

#include "Sources/Championship/ChampionshipSaveBlock.h"

#include "Corvane/Core/DataCheck.h"
#include "Sources/Save/GwByteBlock.h"
#include "Sources/Save/GwSaveData.h"
#include "tests/Support/Game/ChampionshipFixture.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

using Save = GwSaveData;

// Offsets in the record.
std::size_t RecordAt(int iPosition)
{
    return Save::s_uOffsetChampionship + Save::s_uBlockChampionships +
           iPosition * Save::s_uChampionshipRecordSize;
}

std::size_t RaceRecord(int iPosition, int iRace)
{
    return RecordAt(iPosition) + Save::s_uChampionshipRaces + iRace * Save::s_uChampionshipRaceSize;
}

// Bytes [uStart, uEnd) of the record as lines of 16 with their offsets from uStart; a run of lines equal to
// the one before is one "*".
std::string DumpBytes(const GwSaveData& oRecord, std::size_t uStart, std::size_t uEnd)
{
    std::string sDump;
    std::string sPrevious;
    bool bStarred = false;
    for (std::size_t uLine = uStart; uLine < uEnd; uLine += 16)
    {
        std::string sBytes;
        for (std::size_t i = uLine; i < std::min(uLine + 16, uEnd); ++i)
        {
            char szByte[4];
            std::snprintf(szByte, sizeof(szByte), " %02x", oRecord.GetBytes()[i]);
            sBytes += szByte;
        }
        if (sBytes == sPrevious)
        {
            sDump += bStarred ? "" : "  *\n";
            bStarred = true;
            continue;
        }
        char szOffset[16];
        std::snprintf(szOffset, sizeof(szOffset), "  %04zu:", uLine - uStart);
        sDump += szOffset + sBytes + "\n";
        sPrevious = sBytes;
        bStarred = false;
    }
    return sDump;
}

// The block at record offset 2104: its current championship, each championship record (one the same as the
// record before it in one line), the player's truck and credits.
std::string Dump(const GwSaveData& oRecord)
{
    std::string sDump =
        "current championship\n" + DumpBytes(oRecord, Save::s_uOffsetChampionship, RecordAt(0));
    for (int s = 0; s < Save::s_iChampionships; ++s)
    {
        const std::uint8_t* pRecord = oRecord.GetBytes() + RecordAt(s);
        if (s > 0 && std::equal(pRecord, pRecord + Save::s_uChampionshipRecordSize,
                                pRecord - Save::s_uChampionshipRecordSize))
        {
            sDump += "record " + std::to_string(s) + ": as the one before\n";
            continue;
        }
        sDump += "record " + std::to_string(s) + "\n" +
                 DumpBytes(oRecord, RecordAt(s), RecordAt(s) + Save::s_uChampionshipRecordSize);
    }
    return sDump + "truck, credits\n" +
           DumpBytes(oRecord, RecordAt(Save::s_iChampionships), Save::s_uOffsetEndTag);
}

class ChampionshipSaveBlockTest : public ChampionshipFixture
{
protected:
    void SetUp() override
    {
        ChampionshipFixture::SetUp();
        ASSERT_EQ(CreateManager(), 0);
        m_pRecord = std::make_unique<GwSaveData>();
    }
    // The block as a fresh profile has it, applied.
    void StartFresh()
    {
        m_pRecord->ResetToDefaults(0);
        m_pRecord->ApplyToGame(0);
    }
    // Training won, then championship 1's classic race at 4th with credits consumed and a time attack won.
    void RaceSome()
    {
        Record(0, 0, PlayerAt(Championship(0), 0));
        Record(1, 0, PlayerAt(Championship(1), 3));
        Championship(1).ConsumeReward(Manager());
        GwChampionshipManager::RaceResults aAttack;
        aAttack[0] = {0, -1, 58000, 29000};
        Record(1, 1, aAttack);
        Manager().m_xPlayerContender.m_iTruck = 4;
    }
    void WriteI32(std::size_t uOffset, std::int32_t iValue)
    {
        GwSaveData& oRecord = *m_pRecord;
        oRecord.GetBlock().WriteI32(uOffset, iValue);
    }

    std::unique_ptr<GwSaveData> m_pRecord;
};

} // namespace

TEST_F(ChampionshipSaveBlockTest, TheBlockFreshAndAfterARaceMatchesItsCheckedInBytes)
{
    m_pRecord->ResetToDefaults(0);
    std::string sDump = "fresh\n" + Dump(*m_pRecord);
    m_pRecord->ApplyToGame(0);
    RaceSome();
    m_pRecord->ReadFromGame(0);
    sDump += "after a race\n" + Dump(*m_pRecord);
    const std::filesystem::path oGolden =
        std::filesystem::path(GW_TEST_SOURCE_DIR) / "Championship/ChampionshipSaveBlock.golden";
    if (std::getenv("GW_UPDATE_GOLDEN"))
    {
        std::ofstream(oGolden, std::ios::binary) << sDump;
    }
    EXPECT_EQ(sDump, Corvane::Core::Testing::TempFolder::ReadFile(oGolden))
        << "the block's bytes changed; if that is intended, run the test with GW_UPDATE_GOLDEN=1 and review "
           "the diff";
    EXPECT_EQ(m_pRecord->GetBytes()[Save::s_uOffsetEndTag], 'G') << "the end tag stays";
}

// A fresh profile: every championship but the training locked, standings of the grid with no points, nothing
// current, no truck, no credits; what was raced then comes back whole into a manager of the same tables.
TEST_F(ChampionshipSaveBlockTest, AFreshProfileLoadsLockedAndARacedOneComesBackWhole)
{
    StartFresh();
    EXPECT_EQ(Manager().m_iCurrentChampionship, -1);
    EXPECT_EQ(Manager().m_xPlayerContender.m_iTruck, -1);
    EXPECT_EQ(Manager().m_xPlayerContender.m_iCredits, 0);
    EXPECT_EQ(Manager().m_xPlayerContender.m_sName, u"Player 1");
    for (int iId = 0; iId < 4; ++iId)
    {
        const ChampionshipData& oChampionship = Championship(iId);
        EXPECT_EQ(oChampionship.m_bLocked, iId != 0) << iId;
        EXPECT_EQ(oChampionship.m_iCurrentRace, 0) << iId;
        EXPECT_EQ(oChampionship.m_aStandings[0].m_iContender, oChampionship.m_aiGrid[1]) << iId;
        EXPECT_EQ(oChampionship.m_aStandings[9].m_iContender, 0) << "no points: last";
        EXPECT_EQ(oChampionship.GetContenderPoints(0), 0);
        EXPECT_EQ(oChampionship.GetRewardCount(), 0);
    }
    EXPECT_TRUE(Championship(1).GetRaceById(2)->m_bLocked);
    EXPECT_FALSE(Championship(1).GetRaceById(0)->IsRun());

    RaceSome();
    Championship(1).QueueReward(E_REWARD_BEST_TIME, 77, 5);
    m_pRecord->ReadFromGame(0);
    const ChampionshipData::Standings aStandings = Championship(1).m_aStandings;
    const auto aRewards = Championship(1).m_aRewards;
    const ChampionshipRaceData::Results aResults = Championship(1).GetRaceById(1)->m_aResults;
    ASSERT_EQ(CreateManager(), 0);
    m_pRecord->ApplyToGame(0);
    EXPECT_EQ(Manager().m_iCurrentChampionship, 1);
    EXPECT_EQ(Manager().m_xPlayerContender.m_iTruck, 4);
    EXPECT_EQ(Manager().m_xPlayerContender.m_iCredits, 100);
    EXPECT_FALSE(Championship(1).m_bLocked);
    EXPECT_FALSE(Championship(1).GetRaceById(2)->m_bLocked);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(Championship(1).m_aStandings[i].m_iContender, aStandings[i].m_iContender) << i;
        EXPECT_EQ(Championship(1).m_aStandings[i].m_iPoints, aStandings[i].m_iPoints) << i;
        EXPECT_EQ(Championship(1).m_aRewards[i].m_iType, aRewards[i].m_iType) << "the queue in its order";
        EXPECT_EQ(Championship(1).m_aRewards[i].m_iAmount, aRewards[i].m_iAmount);
        EXPECT_EQ(Championship(1).GetRaceById(1)->m_aResults[i].m_iBestLap, aResults[i].m_iBestLap);
    }
    EXPECT_EQ(Championship(1).m_iCurrentRace, 1);
    EXPECT_TRUE(Championship(0).m_bPlatinum);
}

// Saved records find their championships and races by Id: a championship the save did not know keeps its
// configured state, a race record at another position goes to its race, and a race saved before it was run
// still counts as not run.
TEST_F(ChampionshipSaveBlockTest, RecordsAreMatchedByIdAndAChampionshipTheSaveLacksKeepsItsState)
{
    StartFresh();
    RaceSome();
    m_pRecord->ReadFromGame(0);
    // Championship 3 as a save made before the tables had it; championship 1's race records swapped.
    WriteI32(RecordAt(3), -1);
    std::uint8_t aRace0[Save::s_uChampionshipRaceSize];
    std::uint8_t aRace1[Save::s_uChampionshipRaceSize];
    ASSERT_TRUE(m_pRecord->GetBlock().ReadBytes(RaceRecord(1, 0), aRace0, sizeof(aRace0)));
    ASSERT_TRUE(m_pRecord->GetBlock().ReadBytes(RaceRecord(1, 1), aRace1, sizeof(aRace1)));
    ASSERT_TRUE(m_pRecord->GetBlock().WriteBytes(RaceRecord(1, 0), aRace1, sizeof(aRace1)));
    ASSERT_TRUE(m_pRecord->GetBlock().WriteBytes(RaceRecord(1, 1), aRace0, sizeof(aRace0)));
    // Race 2's results as a profile written before it was run.
    for (int k = 0; k < 10; ++k)
    {
        WriteI32(RaceRecord(1, 2) + 8 + 16 * k + 4, -1);
    }

    ASSERT_EQ(CreateManager(), 0);
    m_pRecord->ApplyToGame(0);
    EXPECT_TRUE(Championship(3).m_bLocked);
    EXPECT_EQ(Championship(3).m_iCurrentRace, -1) << "as configured";
    EXPECT_EQ(Championship(3).m_aStandings[0].m_iContender, 9) << "the configured reversed pattern";
    EXPECT_EQ(Championship(1).GetRaceById(0)->GetPlayerPosition(), 3);
    EXPECT_EQ(Championship(1).GetRaceById(1)->GetPlayerPosition(), 0);
    EXPECT_EQ(Championship(1).GetRaceById(1)->GetPlayerResult()->m_iBestLap, 29000);
    EXPECT_FALSE(Championship(1).GetRaceById(2)->IsRun());
}

// A block damaged here and there: a record with a position 12, one with a reward of type 9, and a current
// championship 40 load as absent or none; the other records and the rest of the block apply.
TEST_F(ChampionshipSaveBlockTest, BadRecordsLoadAsAbsentAndTheRestApplies)
{
    StartFresh();
    RaceSome();
    Championship(2).m_bLocked = false;
    Championship(3).m_bLocked = false;
    m_pRecord->ReadFromGame(0);
    WriteI32(RaceRecord(1, 0) + 8 + 4, 12);
    WriteI32(RecordAt(2) + Save::s_uChampionshipRewards + 12 * 3 + 8, 9);
    WriteI32(Save::s_uOffsetChampionship + Save::s_uBlockCurrentChampionship, 40);
    WriteI32(Save::s_uOffsetChampionship + Save::s_uBlockPlayerTruck, 6);

    ASSERT_EQ(CreateManager(), 0);
    Corvane::Core::DataCheck::ClearReports();
    m_pRecord->ApplyToGame(0);
    EXPECT_EQ(Manager().m_iCurrentChampionship, -1);
    EXPECT_EQ(Manager().m_xPlayerContender.m_iTruck, -1);
    EXPECT_EQ(Manager().m_xPlayerContender.m_iCredits, 100);
    EXPECT_TRUE(Championship(1).m_bLocked) << "as configured";
    EXPECT_FALSE(Championship(1).GetRaceById(1)->IsRun());
    EXPECT_TRUE(Championship(2).m_bLocked) << "as configured";
    EXPECT_FALSE(Championship(3).m_bLocked) << "kept";
    EXPECT_TRUE(Championship(0).m_bPlatinum) << "kept";
    EXPECT_EQ(Championship(0).GetContenderPoints(0), 25);
    EXPECT_FALSE(Corvane::Core::DataCheck::GetReports().empty());

    // Standings that name a contender twice, or one of another grid, fail their record too.
    struct Case
    {
        std::size_t uOffset;
        std::int32_t iValue;
    };
    const Case aCases[] = {
        {RecordAt(0) + Save::s_uChampionshipStandingsAfter + 8, 0},
        {RecordAt(0) + Save::s_uChampionshipStandingsBefore, 15},
        {RecordAt(0) + Save::s_uChampionshipBestRank, 10},
        {RecordAt(0) + Save::s_uChampionshipCurrentRace, 1},
        {RaceRecord(0, 0) + 8 + 16 * 4, 3},
        {RecordAt(0) + Save::s_uChampionshipRewards + 4, 10},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.uOffset);
        GwSaveData oDamaged;
        oDamaged.CopyFrom(*m_pRecord);
        oDamaged.GetBlock().WriteI32(oCase.uOffset, oCase.iValue);
        ASSERT_EQ(CreateManager(), 0);
        oDamaged.ApplyToGame(0);
        EXPECT_FALSE(Championship(0).m_bPlatinum);
        EXPECT_EQ(Championship(0).GetContenderPoints(0), 0);
    }
}
