#include "Corvane/GameServices/LevelLoader.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataCheckScope.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Corvane/Core/PropertySerializers.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/ForestTable.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/ObjectFactory.h"

#include <lua.hpp>

#include <set>

namespace Corvane::GameServices
{

namespace
{

using Core::LuaDataFile;
using Core::LuaTableReader;

// Stack slots one nesting level of the reading takes at most; checked at each level.
constexpr int s_iStackPerLevel = 8;

// One level file being read.
struct LevelReading
{
    lua_State* m_pLua;
    Level& m_oLevel;
    std::set<const void*> m_oVisited; // the actor tables read so far
};

bool IsUID(double dValue)
{
    return LuaTableReader::IsWholeInRange(dValue, 1.0, 4294967295.0);
}

// An optional unique id: absent leaves uOut as it is, a number that is no id sets it to 0 (no id).
bool ReadUID(lua_State* pLua, int iEntry, std::uint32_t& uOut)
{
    double dUID = 0.0;
    const int iType = LuaTableReader::ReadNumber(pLua, iEntry, "UID", dUID);
    const bool bValid = iType == LUA_TNIL || (iType == LUA_TNUMBER && IsUID(dUID));
    if (iType == LUA_TNUMBER)
    {
        uOut = bValid ? static_cast<std::uint32_t>(dUID) : 0u;
    }
    return CV_TEST(bValid);
}

// Reserves the unique id of every actor of the list and of its children that gives a valid one, before
// any actor is made: actors without an id then never take one that a later actor of the file is given.
// Wrong ids, tables met twice and actors nested too deep are left to the reading proper, which reports them.
void ReserveUIDs(lua_State* pLua, int iList, Level& oLevel, int iNesting, std::set<const void*>& oSeen)
{
    if (iNesting > LevelLoader::s_iMaxNesting || !lua_checkstack(pLua, s_iStackPerLevel))
    {
        return;
    }
    LuaTableReader::ReadEntries(
        pLua, iList,
        [&](int iEntry)
        {
            if (!lua_istable(pLua, iEntry) || !oSeen.insert(lua_topointer(pLua, iEntry)).second)
            {
                return true;
            }
            double dUID = 0.0;
            if (LuaTableReader::ReadNumber(pLua, iEntry, "UID", dUID) == LUA_TNUMBER && IsUID(dUID))
            {
                oLevel.ReserveUID(static_cast<std::uint32_t>(dUID));
            }
            if (LuaTableReader::PushField(pLua, iEntry, "Children") == LUA_TTABLE)
            {
                ReserveUIDs(pLua, lua_gettop(pLua), oLevel, iNesting + 1, oSeen);
            }
            return true;
        });
}

// A transform field of iCount finite numbers; true when it is absent (pOut untouched) or such a list. A
// number that is no number or infinite is refused: what is placed by it would never be found again.
bool ReadFloatsField(lua_State* pLua, int iEntry, const char* szName, float* pOut, int iCount, bool& bFound)
{
    LuaTableReader::PushField(pLua, iEntry, szName);
    bFound = !lua_isnil(pLua, -1);
    const bool bRead =
        !bFound || (Core::PropertySerializers::ReadFloats(pLua, -1, pOut, iCount) &&
                    std::all_of(pOut, pOut + iCount, [](float f) { return std::isfinite(f); }));
    lua_pop(pLua, 1);
    return bRead;
}

bool LoadTransform(lua_State* pLua, int iEntry, Actor& oActor)
{
    float aPosition[3];
    bool bFound = false;
    const bool bPosition = ReadFloatsField(pLua, iEntry, "Position", aPosition, 3, bFound);
    if (bPosition && bFound)
    {
        oActor.SetPos(Math::Vector3(aPosition[0], aPosition[1], aPosition[2]));
    }
    float aRotation[4];
    const bool bRotation = ReadFloatsField(pLua, iEntry, "Rotation", aRotation, 4, bFound);
    if (bRotation && bFound)
    {
        oActor.SetQuaternion(Math::Quaternion(aRotation[0], aRotation[1], aRotation[2], aRotation[3]));
    }
    float aScale[3];
    const bool bScale = ReadFloatsField(pLua, iEntry, "Scale", aScale, 3, bFound);
    if (bScale && bFound)
    {
        oActor.SetScale(Math::Vector3(aScale[0], aScale[1], aScale[2]));
    }
    bool bInactive = false;
    const bool bInactiveKind = LuaTableReader::ReadFlag(pLua, iEntry, "Inactive", bInactive);
    oActor.SetInactive(bInactive);
    bool bGroup = false;
    const bool bGroupKind = LuaTableReader::ReadFlag(pLua, iEntry, "Group", bGroup);
    oActor.SetGroup(bGroup);
    return CV_TEST(bPosition) && CV_TEST(bRotation) && CV_TEST(bScale) && bInactiveKind && bGroupKind;
}

// The name an entry must have (an actor's Name, a component's Class); false, and reported, when the entry is
// no table or the field no string.
bool ReadEntryName(lua_State* pLua, int iEntry, const char* szField, Core::StringId& oOut)
{
    if (!CV_TEST(lua_istable(pLua, iEntry)))
    {
        return false;
    }
    const bool bNamed = LuaTableReader::PushField(pLua, iEntry, szField) == LUA_TSTRING;
    oOut = Core::StringId(CV_TEST(bNamed) ? lua_tostring(pLua, -1) : "");
    lua_pop(pLua, 1);
    return bNamed;
}

bool LoadComponent(lua_State* pLua, int iEntry, Actor& oActor)
{
    Core::StringId oClass;
    if (!ReadEntryName(pLua, iEntry, "Class", oClass))
    {
        return false;
    }
    const Core::DataCheckScope oScope("component", oClass.c_str());
    Component* pComponent = ObjectFactory::GetInstance().CreateComponent(oClass, oActor);
    if (!CV_TEST(pComponent != nullptr))
    {
        return false;
    }
    const int iPropertiesType = LuaTableReader::PushField(pLua, iEntry, "Properties");
    const bool bPropertiesKind = iPropertiesType == LUA_TNIL || iPropertiesType == LUA_TTABLE;
    bool bLoaded = CV_TEST(bPropertiesKind);
    if (iPropertiesType == LUA_TTABLE)
    {
        Core::SerializationElement oElement = Core::SerializationElement::ForReading(pLua, lua_gettop(pLua));
        bLoaded = pComponent->DeserializeProperties(Core::SerializationContext::GetEngineContext(), oElement);
    }
    lua_pop(pLua, 1);
    return bLoaded;
}

bool LoadComponents(lua_State* pLua, int iEntry, Actor& oActor)
{
    bool bAllLoaded = true;
    const bool bList =
        LuaTableReader::ReadListField(pLua, iEntry, "Components",
                                      [&](int iComponent)
                                      {
                                          bAllLoaded = LoadComponent(pLua, iComponent, oActor) && bAllLoaded;
                                          return true;
                                      });
    return bList && bAllLoaded;
}

// The checks an actor entry must pass before anything is made of it: nesting, a table met for the first
// time, room on the Lua stack. Reported under the actor's name.
bool MayLoadActor(LevelReading& oReading, int iEntry, int iNesting)
{
    const bool bFirstVisit = oReading.m_oVisited.insert(lua_topointer(oReading.m_pLua, iEntry)).second;
    return CV_TEST(iNesting <= LevelLoader::s_iMaxNesting) && CV_TEST(bFirstVisit) &&
           CV_TEST(lua_checkstack(oReading.m_pLua, s_iStackPerLevel) != 0);
}

bool LoadActor(LevelReading& oReading, int iEntry, Actor* pParent, int iNesting)
{
    lua_State* pLua = oReading.m_pLua;
    Core::StringId oName;
    if (!ReadEntryName(pLua, iEntry, "Name", oName))
    {
        return false;
    }
    const Core::DataCheckScope oScope("actor", oName.c_str());
    std::uint32_t uUID = 0;
    const bool bUID = ReadUID(pLua, iEntry, uUID);
    if (!MayLoadActor(oReading, iEntry, iNesting))
    {
        return false;
    }
    Actor* pActor = oReading.m_oLevel.CreateActor(oName, pParent, uUID);
    bool bLoaded = bUID && LoadTransform(pLua, iEntry, *pActor);
    bLoaded = LoadComponents(pLua, iEntry, *pActor) && bLoaded;
    const bool bChildren =
        LuaTableReader::ReadListField(pLua, iEntry, "Children",
                                      [&](int iChild)
                                      {
                                          bLoaded =
                                              LoadActor(oReading, iChild, pActor, iNesting + 1) && bLoaded;
                                          return true;
                                      });
    return bLoaded && bChildren;
}

bool LoadLevelFile(lua_State* pLua, int iFile, Level& oLevel)
{
    LevelReading oReading{pLua, oLevel, {}};
    const bool bActorList = LuaTableReader::PushField(pLua, iFile, "Actors") == LUA_TTABLE;
    bool bLoaded = CV_TEST(bActorList);
    if (bActorList)
    {
        std::set<const void*> oSeen;
        ReserveUIDs(pLua, lua_gettop(pLua), oLevel, 1, oSeen);
        LuaTableReader::ReadEntries(pLua, lua_gettop(pLua),
                                    [&](int iEntry)
                                    {
                                        bLoaded = LoadActor(oReading, iEntry, nullptr, 1) && bLoaded;
                                        return true;
                                    });
    }
    lua_pop(pLua, 1);
    bool bCapsuleRayMode = false;
    bLoaded = LuaTableReader::ReadFlag(pLua, iFile, "CapsuleRayMode", bCapsuleRayMode) && bLoaded;
    oLevel.SetCapsuleRayMode(bCapsuleRayMode);
    return ForestTable::Read(pLua, iFile, oLevel.GetForest()) && bLoaded;
}

} // namespace

int LevelLoader::Load(const Core::VirtualPath& oPath, Level& oLevel)
{
    const int iResult = LuaDataFile::Read(
        oPath, "level", [&oLevel](lua_State* pLua, int iFile) { return LoadLevelFile(pLua, iFile, oLevel); });
    return LuaDataFile::CheckFound(iResult, oPath, "level") && iResult == 0 ? 0 : CV_E_FAILED;
}

} // namespace Corvane::GameServices
