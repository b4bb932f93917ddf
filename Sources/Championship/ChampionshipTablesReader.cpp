/*
 * Fills the manager's tables from two Lua files in a fixed order: the computer drivers, then the
 * common rewards and grid patterns, then the championships with their races. Each step relies on
 * the one before, since a pattern is checked against the drivers already read, and a championship
 * takes its standings, grid and unlock points from the patterns and rewards. Readers return false
 * at the first refused value, which stops the whole reading and leaves what was already stored in
 * the manager. Totals over all championships are worked out last.
 */
#include "Sources/Championship/ChampionshipTablesReader.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataCheckScope.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/Qel/QelUtils.h"
#include "QelUtils/Common/LuaPlusWrapper.h"
#include "Sources/Championship/GwChampionshipManager.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

using namespace Corvane;
using LuaPlus::LuaObject;

namespace
{

using Manager = GwChampionshipManager;

// The order must follow the ChampionshipDifficulty values, because the row stored under index d
// here is later picked by a championship's difficulty cast to int.
constexpr const char* s_aDifficultyKeys[Manager::s_iDifficulties] = {"Easy", "Normal", "Hard", "Expert"};
constexpr int s_iPlayer = 0;
constexpr int s_iUnlockRank = 2; // a championship opens the next one with every race at this rank's points

// The number of entries that fit in a table of iRoom entries; more are reported and left out.
int Clip(int iCount, int iRoom)
{
    // A failed test does not stop the reading: 12 entries for a room of 10 are reported, and 10 is
    // returned.
    CV_TEST(iCount <= iRoom);
    return std::min(iCount, iRoom);
}

// Entries 1 to n of a Lua array into the first n places (all of them without a count); what is missing
// reads as 0.
template <class Array> void ReadIntegers(const LuaObject& oArray, Array& aOut, int iCount = -1)
{
    const int iRoom = static_cast<int>(std::size(aOut));
    // A negative count means the whole array, while 0 reads nothing and leaves the array as it
    // was. A larger count is cut to the room, so the loop cannot write past the end.
    const int iRead = iCount < 0 ? iRoom : std::min(iCount, iRoom);
    for (int i = 0; i < iRead; ++i)
    {
        // Lua arrays start at 1 and the C++ ones at 0, hence the shift.
        aOut[i] = oArray[i + 1].GetInteger();
    }
}

// Entries 1 to n of a Lua array, each read by fnRead(entry, position, record) into a new record that then
// takes its place in apOut; the first entry refused ends the reading with false.
template <class Record, std::size_t N, class Read>
bool ReadEntries(const LuaObject& oArray, int iCount, const char* szKind,
                 std::array<std::unique_ptr<Record>, N>& apOut, Read fnRead)
{
    for (int i = 0; i < iCount; ++i)
    {
        const std::string sEntry = std::to_string(i + 1);
        // The scope lasts for the whole reading of one entry, so checks that fail inside fnRead
        // fall within it. The entry text is declared first and so outlives it; it carries the Lua
        // number, 1 for position 0.
        const Core::DataCheckScope oScope(szKind, sEntry.c_str());
        auto pRecord = std::make_unique<Record>();
        if (!fnRead(oArray[i + 1], i, *pRecord))
        {
            return false;
        }
        // Only an accepted record reaches the table. After a refusal at position 3, places 0 to 2
        // hold new records, and the refused one is freed on return.
        apOut[i] = std::move(pRecord);
    }
    return true;
}

bool ReadDifficulty(const LuaObject& oValue, ChampionshipDifficulty& eOut)
{
    const int iDifficulty = oValue.GetInteger();
    // The range is tested before the cast because the result later serves as an array index for
    // the grid patterns. A missing difficulty reads as 0 and passes as Easy.
    if (!CV_TEST(iDifficulty >= ChampionshipDifficulty::Easy &&
                 iDifficulty <= ChampionshipDifficulty::Expert))
    {
        return false;
    }
    eOut = ChampionshipDifficulty(iDifficulty);
    return true;
}

std::u16string LocalisedText(const LuaObject& oKey)
{
    const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    // The key is hashed to an id, the id gives the localisation entry, and that gives the text.
    // Names are kept as this text, whereas a nationality is kept as its localisation id.
    return oTexts.GetString16(oTexts.GetLocaId(Core::StringId(oKey.GetString())));
}

// The player's own Id keeps an entry from giving a truck or a set-up.
bool ReadContender(const LuaObject& oEntry, ChampionshipContender& oOut)
{
    oOut.m_iId = oEntry["Id"].GetInteger();
    oOut.m_iHandicap = oEntry["Handicap"].GetInteger();
    if (!CV_TEST(oEntry["Name"].IsString()) || !CV_TEST(oEntry["ShortName"].IsString()) ||
        !CV_TEST(oEntry["Nationality"].IsString()))
    {
        return false;
    }
    oOut.m_sName = LocalisedText(oEntry["Name"]);
    oOut.m_sShortName = LocalisedText(oEntry["ShortName"]);
    oOut.m_iNationality =
        Core::LocaleManager::GetInstance().GetLocaId(Core::StringId(oEntry["Nationality"].GetString()));
    // The strings above are required of the player's entry too. A missing Id reads as 0, so such
    // an entry is also taken for the player's and ends here.
    if (oOut.m_iId == s_iPlayer)
    {
        return true;
    }
    const LuaObject oTruck = oEntry["Truck"];
    const LuaObject oColor = oEntry["Color"];
    oOut.m_iTruck = oTruck.IsInteger() ? oTruck.GetInteger() : 0;
    oOut.m_iColor = oColor.IsInteger() ? oColor.GetInteger() : 0;
    // Without the table the record keeps its initial values; with one that is too short, the
    // places it lacks become 0.
    if (const LuaObject oBodywork = oEntry["Bodywork"]; oBodywork.IsTable())
    {
        ReadIntegers(oBodywork, oOut.m_aiBodywork);
    }
    if (const LuaObject oCharacteristics = oEntry["Characteristics"]; oCharacteristics.IsTable())
    {
        ReadIntegers(oCharacteristics, oOut.m_aiCharacteristics);
    }
    return true;
}

bool ReadAiPlayers(const LuaObject& oFile, Manager& oManager)
{
    const LuaObject oPlayers = oFile["AIPlayers"];
    if (!CV_TEST(oPlayers.IsTable()) || !CV_TEST(oPlayers.GetTableCount() >= Manager::s_iAiContenders))
    {
        return false;
    }
    // The test above guarantees at least as many entries as there is room for, so every driver
    // slot is filled when this succeeds.
    return ReadEntries(oPlayers, Clip(oPlayers.GetTableCount(), Manager::s_iAiContenders), "AIPlayers entry",
                       oManager.m_apAiContenders,
                       [](const LuaObject& oEntry, int, ChampionshipContender& oOut)
                       { return ReadContender(oEntry, oOut); });
}

// Every row names ten different contenders, the player first (grid place 0 is the player's truck) and then
// computer drivers of the table.
bool CheckPatternRow(const Manager& oManager, const std::array<int, Manager::s_iContenders>& aRow)
{
    if (!CV_TEST(aRow[0] == s_iPlayer))
    {
        return false;
    }
    for (int i = 1; i < Manager::s_iContenders; ++i)
    {
        const int iId = aRow[i];
        // A row that is too short fails here as well: with nine Ids the tenth place reads as 0,
        // which is the player's Id. In a row starting 0, 4, 7, 4 the driver 4 is counted twice and
        // the row is refused at place 1.
        if (!CV_TEST(iId != s_iPlayer && oManager.GetContender(iId) != nullptr) ||
            !CV_TEST(std::count(aRow.begin(), aRow.end(), iId) == 1))
        {
            return false;
        }
    }
    return true;
}

bool ReadCommonData(const LuaObject& oFile, Manager& oManager)
{
    const LuaObject oCommon = oFile["CommonData"];
    ReadIntegers(oCommon["RankingPointsRewards"], oManager.m_aRankingPointsRewards);
    for (int d = 0; d < Manager::s_iDifficulties; ++d)
    {
        const char* szKey = s_aDifficultyKeys[d];
        const Core::DataCheckScope oScope("difficulty", szKey);
        ReadIntegers(oCommon["PlayerIDPatterns"][szKey], oManager.m_aPlayerIDPatterns[d]);
        ReadIntegers(oCommon["RaceCreditGain"][szKey], oManager.m_aRaceCreditGain[d]);
        ReadIntegers(oCommon["ChampionshipCreditGain"][szKey], oManager.m_aChampionshipCreditGain[d]);
        // Checked as soon as the row is read, inside the difficulty's scope. Races and
        // championships copy these rows without testing them again.
        if (!CheckPatternRow(oManager, oManager.m_aPlayerIDPatterns[d]))
        {
            return false;
        }
    }
    oManager.m_iBestTimeCreditGain = oCommon["BestTimeCreditGain"].GetInteger();
    return true;
}

// A time attack's computer drivers take the pattern's places 1 to 9 with their lap times.
bool ReadReferenceTimes(const LuaObject& oTimes, const std::array<int, Manager::s_iContenders>& aPattern,
                        ChampionshipRaceData& oRace)
{
    for (int i = 1; i < Manager::s_iContenders; ++i)
    {
        Math::Vector3 vTime;
        // No shift here: AITimes has no entry for the player, so its entry 1 belongs to pattern
        // place 1 and its entry 9 to place 9. Reference time 0 is left at its initial value.
        const LuaObject oTime = oTimes[i];
        if (!CV_TEST(oTime.IsTable()) || !LuaPlus::LuaPlusWrapper::Get(oTime, vTime))
        {
            return false;
        }
        int iTime = 0;
        QelUtils::FormatTime(iTime, vTime);
        // The two -1 values stay unset; only the driver and the converted time are known from the
        // file.
        oRace.m_aReferenceTimes[i] = {aPattern[i], -1, -1, iTime};
    }
    return true;
}

bool ReadRace(const LuaObject& oEntry, int iPosition, const std::array<int, Manager::s_iContenders>& aPattern,
              ChampionshipRaceData& oRace)
{
    oRace.m_iId = oEntry["Id"].GetInteger();
    oRace.m_eType = ChampionshipRaceType(oEntry["Type"].GetInteger());
    oRace.m_iTrackIndex = oEntry["TrackIndex"].GetInteger();
    oRace.m_iLapCount = oEntry["LapCount"].GetInteger();
    // Requiring the Id to equal the position makes Ids run from 0 without gaps or duplicates,
    // which the walk over race Ids in MaximumPoints relies on.
    if (!CV_TEST(oRace.m_iId == iPosition) || !CV_TEST(oRace.m_iLapCount >= 0) ||
        !ReadDifficulty(oEntry["Difficulty"], oRace.m_eDifficulty) || !CV_TEST(oEntry["Level"].IsString()))
    {
        return false;
    }
    oRace.m_sLevel = oEntry["Level"].GetString();
    const LuaObject oUnlockedBy = oEntry["UnlockedBy"];
    const int iUnlockCount = oUnlockedBy.GetTableCount();
    // Taken from the full count, before clipping: a race with an empty list starts open, and one
    // with 12 Ids starts locked with the first 10 kept.
    oRace.m_bLocked = iUnlockCount != 0;
    ReadIntegers(oUnlockedBy, oRace.m_aiUnlockedBy,
                 Clip(iUnlockCount, ChampionshipRaceData::s_iMaxUnlockedBy));
    for (int i = 0; i < Manager::s_iContenders; ++i)
    {
        // Only the contender is set, so the results name ten different drivers in grid order
        // before the race has been run.
        oRace.m_aResults[i].m_iContender = aPattern[i];
    }
    return oRace.m_eType != ChampionshipRaceType::TimeAttack ||
           ReadReferenceTimes(oEntry["AITimes"], aPattern, oRace);
}

// The standings start in the reverse of the pattern's order, the grid in its order.
bool ReadChampionship(const LuaObject& oEntry, int iPosition, const Manager& oManager, ChampionshipData& oOut)
{
    oOut.m_iId = oEntry["Id"].GetInteger();
    if (!CV_TEST(oOut.m_iId == iPosition) || !ReadDifficulty(oEntry["Difficulty"], oOut.m_eDifficulty))
    {
        return false;
    }
    oOut.m_bLocked = oEntry["Locked"].GetBoolean();
    oOut.m_iFirstPlaceCreditReward = oEntry["FirstPlaceCreditReward"].GetInteger();
    // The pattern follows the championship's difficulty and is handed to all its races, even to a
    // race whose own difficulty differs. The index is within range because ReadDifficulty has
    // accepted it.
    const std::array<int, Manager::s_iContenders>& aPattern =
        oManager.m_aPlayerIDPatterns[static_cast<int>(oOut.m_eDifficulty)];
    const LuaObject oRaces = oEntry["Races"];
    // The clipped count is the one stored, so the unlock points below count only races that were
    // kept.
    oOut.m_iRaceCount = Clip(oRaces.GetTableCount(), ChampionshipData::s_iMaxRaces);
    if (!ReadEntries(oRaces, oOut.m_iRaceCount, "race", oOut.m_apRaces,
                     [&](const LuaObject& oRace, int iRace, ChampionshipRaceData& oRecord)
                     { return ReadRace(oRace, iRace, aPattern, oRecord); }))
    {
        return false;
    }
    // Ranks count from 0, so this is third place in every race: with 15 points for third and 8
    // races, 120 points are needed.
    oOut.m_iUnlockPoints = oManager.m_aRankingPointsRewards[s_iUnlockRank] * oOut.m_iRaceCount;
    for (int i = 0; i < Manager::s_iContenders; ++i)
    {
        // For a pattern that starts with 0 and ends with 7, driver 7 leads the standings and the
        // player is last, while the player still has grid place 0. Both standings start equal,
        // with no points.
        oOut.m_aStandingsBefore[i] = {aPattern[Manager::s_iContenders - 1 - i], 0};
        oOut.m_aStandings[i] = oOut.m_aStandingsBefore[i];
        oOut.m_aiGrid[i] = aPattern[i];
    }
    return true;
}

bool ReadChampionships(const LuaObject& oFile, Manager& oManager)
{
    const LuaObject oChampionships = oFile["Championships"];
    if (!CV_TEST(oChampionships.IsTable()))
    {
        return false;
    }
    oManager.m_iChampionshipCount = Clip(oChampionships.GetTableCount(), Manager::s_iChampionships);
    return ReadEntries(oChampionships, oManager.m_iChampionshipCount, "championship",
                       oManager.m_apChampionships,
                       [&](const LuaObject& oEntry, int iPosition, ChampionshipData& oOut)
                       { return ReadChampionship(oEntry, iPosition, oManager, oOut); });
}

// Every race of the championships after the training one, won.
int MaximumPoints(const Manager& oManager)
{
    int iMaximum = 0;
    // Slot 0 is the training championship and is left out. The loop covers all slots rather than
    // the stored count, so empty ones are skipped by the null test.
    for (int iSlot = 1; iSlot < Manager::s_iChampionships; ++iSlot)
    {
        const ChampionshipData* pChampionship = oManager.GetChampionship(iSlot);
        for (int iRace = 0; pChampionship != nullptr && iRace < ChampionshipData::s_iMaxRaces; ++iRace)
        {
            // With 25 points for a win, two championships of 6 and 8 races add up to 350. Race Ids
            // that are not used add nothing.
            iMaximum += pChampionship->GetRaceById(iRace) != nullptr ? oManager.GetRankingPoints(0) : 0;
        }
    }
    return iMaximum;
}

// A file that is not there is reported with its name; what was wrong in one that is, while it was read.
int Checked(int iResult, const char* szFile)
{
    if (iResult == CV_OK)
    {
        return CV_OK;
    }
    // Whatever the cause, the caller gets the single code CV_E_FAILED.
    Core::LuaDataFile::CheckFound(iResult, Core::VirtualPath(szFile), "championship table");
    return CV_E_FAILED;
}

} // namespace

int ChampionshipTablesReader::Read(GwChampionshipManager& oManager)
{
    // The drivers come first because CheckPatternRow looks up each pattern Id among them.
    const int iPlayers =
        Core::LuaDataFile::ReadTable(Core::VirtualPath(s_szAiPlayersFile), "championship table",
                                     [&](const LuaObject& oFile) { return ReadAiPlayers(oFile, oManager); });
    if (Checked(iPlayers, s_szAiPlayersFile) != CV_OK)
    {
        return CV_E_FAILED;
    }
    const int iChampionships = Core::LuaDataFile::ReadTable(
        Core::VirtualPath(s_szChampionshipsFile), "championship table",
        [&](const LuaObject& oFile)
        { return ReadCommonData(oFile, oManager) && ReadChampionships(oFile, oManager); });
    if (Checked(iChampionships, s_szChampionshipsFile) != CV_OK)
    {
        return CV_E_FAILED;
    }
    // Needs both the ranking points and all the races, so it is set only once both files have been
    // accepted.
    oManager.m_iMaximumPoints = MaximumPoints(oManager);
    return CV_OK;
}
