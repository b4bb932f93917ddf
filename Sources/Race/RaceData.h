#pragma once
// One race level of the race table "Races" ("TUNING:/RACES.CFG"): its level file, its name, its type, its
// map picture and the layouts it can be raced on. A plain record owned by the race manager's factory;
// filled once by Build when the race manager is created, which then indexes the table (IndexTable): a
// race's index is the circuit index of the race choice, the best times and the track records.

#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Platform/LuaPlus/LuaObject.h"
#include "QelUtils/Common/QelFactory.h"
#include "Sources/Race/RacePathData.h"

#include <cstdint>
#include <string>
#include <vector>

class RcRace;

class RaceData
{
public:
    static constexpr std::uint32_t s_uMaxRaces = 13;
    static constexpr std::uint32_t s_uMaxPaths = 9;

    // A race of the table with a time-attack record per path (ms, 0 for none).
    struct TrackRecord
    {
        const RaceData* m_pRace = nullptr;
        std::uint32_t m_auTimes[s_uMaxPaths] = {};
    };

    // The races of the table in key order become apRaces, each with its zeroed track record. A race past
    // the thirteenth, with more than nine paths or with a refused count, is refused (reported, false)
    // before anything of it is kept.
    static bool IndexTable(const QelFactory<RaceData>& oRaces, const RaceData* (&apRaces)[s_uMaxRaces],
                           TrackRecord (&aRecords)[s_uMaxRaces]);
    // The index of pRace in apRaces; false for null or a race not there.
    static bool FindIndex(const RaceData* const (&apRaces)[s_uMaxRaces], const RaceData* pRace,
                          std::uint32_t& uIndex);
    // The index of pRace's record; false for a race without one or a path beyond its paths.
    static bool FindTrackRecord(const TrackRecord (&aRecords)[s_uMaxRaces], const RaceData* pRace,
                                std::uint32_t uPath, std::uint32_t& uIndex);

    // Reads the race's fields from its table entry; a failed check is reported and ends the reading with
    // false, the fields read so far kept. True only when the level file is named and the key is not empty.
    // A path's lap count or day time that is no whole number in its range also refuses the table when it
    // is indexed: no default may stand in for a count the file got wrong.
    bool Build(const LuaPlus::LuaObject& LuaObj, const Corvane::Core::StringId& oKey);
    // The path of that index; null past the race's paths.
    const RacePathData* GetPath(std::uint32_t uPath) const
    {
        return uPath < m_vPaths.size() ? &m_vPaths[uPath] : nullptr;
    }
    // The race of this record's loaded level takes the lap count and, for a path of the record, the level's
    // path actor of that name as its race path, and the level's first day-time clock the path's hour.
    // CV_E_FAILED, with the laps already set, when the level has no actor of the path's name.
    int BindLevel(RcRace& oRace, std::uint32_t uPath, std::uint32_t uLaps) const;

    Corvane::Core::StringId m_oKey;
    std::string m_sCLM;                                         // the level file
    int m_iName = Corvane::Core::LocaleManager::s_iEmptyTextId; // text id of the race's name
    int m_iType = 1;                                            // 2: cross-country
    Corvane::Graphics::TextureManager::TextureHolder m_xMap;    // the map picture; null without one
    std::vector<RacePathData> m_vPaths;
    bool m_bCountRefused = false; // a path's Laps or DayTime was refused
};
