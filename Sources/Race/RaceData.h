#pragma once
// One race level of the race table "Races" ("TUNING:/RACES.CFG"): its level file, its name, its type, its
// map picture and the layouts it can be raced on. A plain record owned by the race manager's factory;
// filled once by Build when the race manager is created.

#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Platform/LuaPlus/LuaObject.h"
#include "Sources/Race/RacePathData.h"

#include <string>
#include <vector>

class RaceData
{
public:
    // Reads the race's fields from its table entry; a failed check is reported and ends the reading with
    // false, the fields read so far kept. True only when the level file is named and the key is not empty.
    bool Build(const LuaPlus::LuaObject& LuaObj, const Corvane::Core::StringId& oKey);

    Corvane::Core::StringId m_oKey;
    std::string m_sCLM;                                         // the level file
    int m_iName = Corvane::Core::LocaleManager::s_iEmptyTextId; // text id of the race's name
    int m_iType = 1;                                            // 2: cross-country
    Corvane::Graphics::TextureManager::TextureHolder m_xMap;    // the map picture; null without one
    std::vector<RacePathData> m_vPaths;
};
