#include "Corvane/GameServices/LevelLoader.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/PropertySerializers.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/ObjectFactory.h"

#include <lua5.1/lua.hpp>

#include <cmath>
#include <cstdio>

namespace Corvane::GameServices
{

namespace
{

// The file runs into this global table, which is dropped once the level is read.
constexpr const char* s_szFileTable = "CvLevelFile";

// Pushes field szName of the table at iTable; true when it is absent (nil) or of the given Lua type.
bool PushOptionalField(lua_State* pLua, int iTable, const char* szName, int iType)
{
    lua_getfield(pLua, iTable, szName);
    return lua_isnil(pLua, -1) || lua_type(pLua, -1) == iType;
}

bool ReadUID(lua_State* pLua, int iEntry, std::uint32_t& uOut)
{
    const bool bKind = PushOptionalField(pLua, iEntry, "UID", LUA_TNUMBER);
    bool bValid = bKind;
    if (bKind && !lua_isnil(pLua, -1))
    {
        const double dUID = lua_tonumber(pLua, -1);
        bValid = dUID >= 1.0 && dUID <= 4294967295.0 && std::floor(dUID) == dUID;
        uOut = bValid ? static_cast<std::uint32_t>(dUID) : 0u;
    }
    lua_pop(pLua, 1);
    return CV_TEST(bValid);
}

// Reserves the unique id of every actor of the list and of its children that gives a valid one, before
// any actor is made: actors without an id then never take one that a later actor of the file is given.
// Wrong ids are left to the reading proper, which reports them.
void ReserveUIDs(lua_State* pLua, int iList, Level& oLevel)
{
    if (!lua_checkstack(pLua, 3))
    {
        return;
    }
    const int iCount = static_cast<int>(lua_objlen(pLua, iList));
    for (int i = 1; i <= iCount; ++i)
    {
        lua_rawgeti(pLua, iList, i);
        if (lua_istable(pLua, -1))
        {
            const int iEntry = lua_gettop(pLua);
            lua_getfield(pLua, iEntry, "UID");
            const double dUID = lua_type(pLua, -1) == LUA_TNUMBER ? lua_tonumber(pLua, -1) : 0.0;
            if (dUID >= 1.0 && dUID <= 4294967295.0 && std::floor(dUID) == dUID)
            {
                oLevel.ReserveUID(static_cast<std::uint32_t>(dUID));
            }
            lua_getfield(pLua, iEntry, "Children");
            if (lua_istable(pLua, -1))
            {
                ReserveUIDs(pLua, lua_gettop(pLua), oLevel);
            }
            lua_pop(pLua, 2);
        }
        lua_pop(pLua, 1);
    }
}

} // namespace

int LevelLoader::Load(const Core::VirtualPath& oPath, Level& oLevel)
{
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    if (!CV_TEST(pScript != nullptr))
    {
        return CV_E_FAILED;
    }
    if (!CV_TEST(pScript->DoFile(oPath, s_szFileTable) == 0))
    {
        std::fprintf(stderr, "level %s: %s\n", oPath.c_str(), pScript->GetLastError().c_str());
        return CV_E_FAILED;
    }
    lua_State* pLua = pScript->GetState();
    const int iTop = lua_gettop(pLua);
    lua_getglobal(pLua, s_szFileTable);
    lua_getfield(pLua, -1, "Actors");
    const bool bList = CV_TEST(lua_istable(pLua, -1));
    if (bList)
    {
        ReserveUIDs(pLua, lua_gettop(pLua), oLevel);
    }
    const bool bLoaded = bList && LoadActors(pLua, lua_gettop(pLua), oLevel, nullptr);
    lua_settop(pLua, iTop);
    lua_pushnil(pLua);
    lua_setglobal(pLua, s_szFileTable);
    return bLoaded ? CV_OK : CV_E_FAILED;
}

bool LevelLoader::LoadActors(lua_State* pLua, int iList, Level& oLevel, Actor* pParent)
{
    bool bAllLoaded = true;
    const int iCount = static_cast<int>(lua_objlen(pLua, iList));
    for (int i = 1; i <= iCount; ++i)
    {
        lua_rawgeti(pLua, iList, i);
        bAllLoaded = LoadActor(pLua, lua_gettop(pLua), oLevel, pParent) && bAllLoaded;
        lua_pop(pLua, 1);
    }
    return bAllLoaded;
}

bool LevelLoader::LoadActor(lua_State* pLua, int iEntry, Level& oLevel, Actor* pParent)
{
    if (!CV_TEST(lua_istable(pLua, iEntry)))
    {
        return false;
    }
    lua_getfield(pLua, iEntry, "Name");
    const bool bNamed = CV_TEST(lua_type(pLua, -1) == LUA_TSTRING);
    const Core::StringId oName(bNamed ? lua_tostring(pLua, -1) : "");
    lua_pop(pLua, 1);
    std::uint32_t uUID = 0;
    const bool bUID = ReadUID(pLua, iEntry, uUID);
    if (!bNamed)
    {
        return false;
    }
    Actor* pActor = oLevel.CreateActor(oName, pParent, uUID);
    bool bLoaded = bUID && LoadTransform(pLua, iEntry, *pActor);
    bLoaded = LoadComponents(pLua, iEntry, *pActor) && bLoaded;
    const bool bChildrenKind = PushOptionalField(pLua, iEntry, "Children", LUA_TTABLE);
    if (CV_TEST(bChildrenKind) && !lua_isnil(pLua, -1))
    {
        bLoaded = LoadActors(pLua, lua_gettop(pLua), oLevel, pActor) && bLoaded;
    }
    lua_pop(pLua, 1);
    return bLoaded && bChildrenKind;
}

bool LevelLoader::LoadTransform(lua_State* pLua, int iEntry, Actor& oActor)
{
    float aPosition[3];
    lua_getfield(pLua, iEntry, "Position");
    const bool bPosition =
        lua_isnil(pLua, -1) || Core::PropertySerializers::ReadFloats(pLua, -1, aPosition, 3);
    if (bPosition && !lua_isnil(pLua, -1))
    {
        oActor.SetPos(Math::Vector3(aPosition[0], aPosition[1], aPosition[2]));
    }
    lua_pop(pLua, 1);
    float aRotation[4];
    lua_getfield(pLua, iEntry, "Rotation");
    const bool bRotation =
        lua_isnil(pLua, -1) || Core::PropertySerializers::ReadFloats(pLua, -1, aRotation, 4);
    if (bRotation && !lua_isnil(pLua, -1))
    {
        oActor.SetQuaternion(Math::Quaternion(aRotation[0], aRotation[1], aRotation[2], aRotation[3]));
    }
    lua_pop(pLua, 1);
    float aScale[3];
    lua_getfield(pLua, iEntry, "Scale");
    const bool bScale = lua_isnil(pLua, -1) || Core::PropertySerializers::ReadFloats(pLua, -1, aScale, 3);
    if (bScale && !lua_isnil(pLua, -1))
    {
        oActor.SetScale(Math::Vector3(aScale[0], aScale[1], aScale[2]));
    }
    lua_pop(pLua, 1);
    const bool bInactiveKind = PushOptionalField(pLua, iEntry, "Inactive", LUA_TBOOLEAN);
    oActor.SetInactive(bInactiveKind && lua_toboolean(pLua, -1) != 0);
    lua_pop(pLua, 1);
    const bool bGroupKind = PushOptionalField(pLua, iEntry, "Group", LUA_TBOOLEAN);
    oActor.SetGroup(bGroupKind && lua_toboolean(pLua, -1) != 0);
    lua_pop(pLua, 1);
    return CV_TEST(bPosition) && CV_TEST(bRotation) && CV_TEST(bScale) && CV_TEST(bInactiveKind) &&
           CV_TEST(bGroupKind);
}

bool LevelLoader::LoadComponents(lua_State* pLua, int iEntry, Actor& oActor)
{
    const bool bKind = PushOptionalField(pLua, iEntry, "Components", LUA_TTABLE);
    bool bAllLoaded = CV_TEST(bKind);
    if (bKind && !lua_isnil(pLua, -1))
    {
        const int iList = lua_gettop(pLua);
        const int iCount = static_cast<int>(lua_objlen(pLua, iList));
        for (int i = 1; i <= iCount; ++i)
        {
            lua_rawgeti(pLua, iList, i);
            bAllLoaded = LoadComponent(pLua, lua_gettop(pLua), oActor) && bAllLoaded;
            lua_pop(pLua, 1);
        }
    }
    lua_pop(pLua, 1);
    return bAllLoaded;
}

bool LevelLoader::LoadComponent(lua_State* pLua, int iEntry, Actor& oActor)
{
    if (!CV_TEST(lua_istable(pLua, iEntry)))
    {
        return false;
    }
    lua_getfield(pLua, iEntry, "Class");
    const bool bClassNamed = CV_TEST(lua_type(pLua, -1) == LUA_TSTRING);
    const Core::StringId oClass(bClassNamed ? lua_tostring(pLua, -1) : "");
    lua_pop(pLua, 1);
    Component* pComponent =
        bClassNamed ? ObjectFactory::GetInstance().CreateComponent(oClass, oActor) : nullptr;
    if (!CV_TEST(pComponent != nullptr))
    {
        std::fprintf(stderr, "level: actor %s: no component class '%s'\n", oActor.GetName().c_str(),
                     oClass.c_str());
        return false;
    }
    const bool bPropertiesKind = PushOptionalField(pLua, iEntry, "Properties", LUA_TTABLE);
    bool bLoaded = CV_TEST(bPropertiesKind);
    if (bPropertiesKind && !lua_isnil(pLua, -1))
    {
        Core::SerializationElement oElement = Core::SerializationElement::ForReading(pLua, lua_gettop(pLua));
        bLoaded = pComponent->DeserializeProperties(Core::SerializationContext::GetEngineContext(), oElement);
    }
    lua_pop(pLua, 1);
    return bLoaded;
}

} // namespace Corvane::GameServices
