/*
 * Turns Lua race entries into records, gives the records fixed table positions and applies a
 * chosen path to a loaded level. Build has to run before IndexTable, which reads the
 * m_bCountRefused mark that Build leaves and refuses the table for it. IndexTable fills two arrays
 * in step, so one index serves both the race and its track record. BindLevel needs the level's
 * actors to exist, as it looks up the path actor by name and collects the clocks.
 */
#include "Sources/Race/RaceData.h"

#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRacePath.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Qel/QelTime.h"
#include "Platform/LuaPlus/LuaTableIterator.h"
#include "QelUtils/Common/LuaPlusWrapper.h"
#include "Sources/Race/GwRaceManager.h"

#include <algorithm>
#include <iterator>

using namespace Corvane;

namespace
{

// A count or an index of a path: true when absent (uOut kept) or a whole number from 0 to uHigh, which is
// then in uOut; anything else, 1.5 or a number past the bound, is refused, never rounded or wrapped.
template <typename T> bool ReadCount(const LuaPlus::LuaObject& oValue, T uHigh, T& uOut)
{
    if (oValue.IsNil())
    {
        return true;
    }
    // The range is tested before the cast, because converting a floating-point number that does
    // not fit the integer type is undefined. With uHigh 14, 14 passes while 15, -1 and 2.5 are
    // refused.
    if (!oValue.IsNumber() || !Core::LuaTableReader::IsWholeInRange(oValue.GetNumber(), 0.0, uHigh))
    {
        return false;
    }
    uOut = static_cast<T>(oValue.GetNumber());
    return true;
}

} // namespace

// The check texts are what the reports show: their spelling is kept as it stands.
// clang-format off
bool RaceData::Build(const LuaPlus::LuaObject& LuaObj, const Core::StringId& oKey)
{
    // Stored before the first check, so a record whose reading fails still carries its key.
    m_oKey = oKey;
    if (!CV_TEST( LuaObj.IsTable() ))
    {
        return false;
    }
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "CLM" ], m_sCLM ) ))
    {
        return false;
    }
    std::string sMName;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Name" ], sMName ) ))
    {
        return false;
    }
    int iType = 1;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Type" ], iType ) ))
    {
        return false;
    }
    m_iName = Core::LocaleManager::GetInstance().GetLocaId(Core::StringId(sMName));
    // A map named outside the data (an absolute path, "..") is not read: the default texture stands in.
    std::string sMap;
    // The path is judged before the texture manager sees it. An entry without a map skips both
    // branches and leaves m_xMap null, which is no error; a map that is allowed but fails to load
    // ends Build.
    if (LuaPlus::LuaPlusWrapper::Get(LuaObj["Map"], sMap) && !sMap.empty() &&
        Core::FileSystemController::IsRefused(Core::VirtualPath(sMap)))
    {
        m_xMap = Graphics::TextureManager::GetDefaultTexture();
    }
    else if (!sMap.empty() && !CV_TEST( Graphics::GetTextureManager()->Load( m_xMap, sMap ) == CV_OK ))
    {
        return false;
    }
    m_iType = iType;

    // A path without "DayTime" is raced at the time of the path before it.
    int iDayTime = 0;
    const auto ReadPath = [&](const LuaPlus::LuaObject& oPath, RacePathData& oPathData)
    {
        if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( oPath[ "Name" ], oPathData.m_sPath ) ))
        {
            return false;
        }
        // The results of these reads are ignored, so a path without a preview, distance or
        // difficulty is still accepted.
        LuaPlus::LuaPlusWrapper::Get(oPath["Preview"], oPathData.m_sPreview);
        LuaPlus::LuaPlusWrapper::Get(oPath["PreviewChannel"], oPathData.m_vPreviewChannel);
        LuaPlus::LuaPlusWrapper::Get(oPath["PreviewIndex"], oPathData.m_fPreviewIndex);
        LuaPlus::LuaPlusWrapper::Get(oPath["Distance"], oPathData.m_fDistance);
        LuaPlus::LuaPlusWrapper::Get(oPath["Difficulty"], oPathData.m_iDifficulty);
        if (!CV_TEST( ReadCount( oPath[ "Laps" ], GwRaceManager::s_uLapLimit - 1, oPathData.m_uLaps ) ) ||
            !CV_TEST( ReadCount( oPath[ "DayTime" ], RacePathData::s_iLastDayTime, iDayTime ) ))
        {
            // IndexTable sees only the record, not Build's result, so the refusal has to be kept
            // in the record as well.
            m_bCountRefused = true;
            return false;
        }
        // iDayTime lives outside the lambda and ReadCount leaves it alone when the field is
        // absent: paths with DayTime 2, none and 0 get 2, 2 and 0. A first path without one gets
        // 0.
        oPathData.m_iDayTime = iDayTime;
        oPathData.m_bHasRainSound = LuaPlus::LuaPlusWrapper::Get(oPath["RainSound"], oPathData.m_sRainSound);
        return true;
    };
    const LuaPlus::LuaObject oPaths = LuaObj["Paths"];
    for (LuaPlus::LuaTableIterator it(oPaths); it; it.Next())
    {
        // An entry that is no table takes no index, so a path's index is its position in m_vPaths
        // and not its Lua key.
        if (!it.GetValue().IsTable())
        {
            continue;
        }
        // Built anew for each path, so a missing lap count falls back to the default of 3 and not
        // to the previous path's count.
        RacePathData oPathData;
        if (!ReadPath(it.GetValue(), oPathData))
        {
            return false;
        }
        m_vPaths.push_back(oPathData);
    }
    return !m_sCLM.empty() && !m_oKey.IsEmpty();
}
// clang-format on

bool RaceData::IndexTable(const QelFactory<RaceData>& oRaces, const RaceData* (&apRaces)[s_uMaxRaces],
                          TrackRecord (&aRecords)[s_uMaxRaces])
{
    std::uint32_t uIndex = 0;
    bool bIndexed = true;
    oRaces.ForEachRecord(
        [&](const Core::StringId&, const RaceData& oRace)
        {
            // The walk goes on after a refusal, so bIndexed is tested first: later records are
            // skipped without further reports. A fourteenth race arrives with uIndex 13 and fails
            // before either array is written.
            if (!bIndexed || !CV_TEST(uIndex < s_uMaxRaces) ||
                !CV_TEST(oRace.m_vPaths.size() <= s_uMaxPaths) || !CV_TEST(!oRace.m_bCountRefused))
            {
                bIndexed = false;
                return;
            }
            // Both arrays point at the factory's own records, which must stay in place while the
            // arrays are used.
            aRecords[uIndex] = TrackRecord{&oRace, {}};
            apRaces[uIndex++] = &oRace;
        });
    return bIndexed;
}

bool RaceData::FindIndex(const RaceData* const (&apRaces)[s_uMaxRaces], const RaceData* pRace,
                         std::uint32_t& uIndex)
{
    const auto itRace = std::find(std::begin(apRaces), std::end(apRaces), pRace);
    // A null pRace could match an array entry that is itself null, so finding something is not
    // enough.
    if (pRace == nullptr || itRace == std::end(apRaces))
    {
        return false;
    }
    uIndex = static_cast<std::uint32_t>(std::distance(std::begin(apRaces), itRace));
    return true;
}

bool RaceData::FindTrackRecord(const TrackRecord (&aRecords)[s_uMaxRaces], const RaceData* pRace,
                               std::uint32_t uPath, std::uint32_t& uIndex)
{
    const auto itRecord = std::find_if(std::begin(aRecords), std::end(aRecords),
                                       [&](const TrackRecord& oRecord) { return oRecord.m_pRace == pRace; });
    // A default TrackRecord has a null race, which a null pRace would match; testing for null
    // first also protects the GetPath call. The path is held against the race's own paths: with 3
    // paths, index 3 is refused although the record has room for 9 times.
    if (pRace == nullptr || itRecord == std::end(aRecords) || pRace->GetPath(uPath) == nullptr)
    {
        return false;
    }
    uIndex = static_cast<std::uint32_t>(std::distance(std::begin(aRecords), itRecord));
    return true;
}

int RaceData::BindLevel(RcRace& oRace, std::uint32_t uPath, std::uint32_t uLaps) const
{
    oRace.SetLapCount(static_cast<int>(uLaps));
    const RacePathData* pPath = GetPath(uPath);
    // An unknown path is no error: the lap count is set, and the level keeps its race path and
    // clock.
    if (pPath == nullptr)
    {
        return CV_OK;
    }
    const GameServices::Actor* pPathActor =
        GameServices::ObjectFactory::GetActorByName(Core::StringId(pPath->m_sPath));
    if (pPathActor == nullptr)
    {
        return CV_E_FAILED;
    }
    oRace.SetRacePath(pPathActor->GetComponent<RcRacePath>());
    std::vector<GameServices::Actor*> vClocks;
    CollectClockActors(vClocks);
    if (!vClocks.empty())
    {
        // Only the first clock is set, on the full hour: day time 1 gives 12:00. A level without
        // clocks keeps its time and still succeeds.
        vClocks.front()->GetComponent<QelTime>()->SetClock(
            static_cast<int>(GwRaceManager::GetDayTimeHour(pPath->m_iDayTime)), 0);
    }
    return CV_OK;
}
