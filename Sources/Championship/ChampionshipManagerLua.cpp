/*
 * Publishes the championship screens to Lua as one global table whose methods are the C++
 * functions below. Create stores the interface's address in that table and gives it a metatable
 * with one closure per method. A call enters Dispatch, which checks self, reads each argument by
 * its C++ type, runs the function and pushes the result by type. The functions look up a
 * championship, race or truck, report a refusal through Call when it does not exist, and otherwise
 * read or change what the championship and race managers hold or forward to the interface.
 * Look-ups come first because later lines dereference the managers on the strength of them.
 */
#include "Sources/Championship/ChampionshipManagerLua.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/LuaWideString.h"
#include "Corvane/Graphics/HudPanel.h"
#include "Corvane/Qel/QelCameraFixed.h"
#include "Corvane/Qel/QelUtils.h"
#include "Sources/Championship/GwChampionshipInterface.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/Garage/GwGarage.h"
#include "Sources/Race/GwRaceManager.h"

#include <lua.hpp>

#include <algorithm>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

using namespace Corvane;

namespace
{

constexpr const char* s_szTable = "ChampionshipManager";
constexpr int s_iNoPosition = 10; // the ranking of a race the player has not run

// One method call: the screens it works on and the method's name, for the refusal report.
struct Call
{
    GwChampionshipInterface& m_oInterface;
    // Points at the literal given to Store, so it needs no copy and outlives the call.
    const char* m_szName;

    // Only reports: it does not leave the method. The caller still has to return, with nil, false
    // or nothing, after calling it.
    void Refuse() const { m_oInterface.ReportRefused(m_szName); }
};

// ---- Arguments: after self, each read by the kind the method takes.

template <class T> struct Argument;

template <> struct Argument<int>
{
    // Tests the exact Lua type, so a numeric string such as "3" is an error here and is not
    // converted. luaL_typerror raises a Lua error and does not come back, so the conversion below
    // runs on numbers only.
    static int Read(lua_State* pState, int i)
    {
        if (lua_type(pState, i) != LUA_TNUMBER)
        {
            luaL_typerror(pState, i, "number");
        }
        return static_cast<int>(lua_tointeger(pState, i));
    }
};

template <> struct Argument<bool>
{
    // Cannot fail, by Lua's own truth rule: nil and a missing argument read as false, while 0 and
    // an empty string read as true. A script that leaves out the last argument of SetMask
    // therefore passes bPreview as false.
    static bool Read(lua_State* pState, int i) { return lua_toboolean(pState, i) != 0; }
};

template <> struct Argument<std::string>
{
    // The text is copied out of Lua's memory, so it stays valid whatever happens to the Lua value
    // later. The copy ends at the first zero byte. A number is an error, although Lua could turn
    // it into a string.
    static std::string Read(lua_State* pState, int i)
    {
        if (lua_type(pState, i) != LUA_TSTRING)
        {
            luaL_typerror(pState, i, "string");
        }
        return lua_tostring(pState, i);
    }
};

template <> struct Argument<std::u16string>
{
    static std::u16string Read(lua_State* pState, int i)
    {
        // Null means that the argument is not a wide string. The text is returned by value, so the
        // method does not depend on the Lua object staying alive.
        const std::u16string* pText = Core::LuaWideString::Get(pState, i);
        if (pText == nullptr)
        {
            luaL_typerror(pState, i, Core::LuaWideString::s_szKind);
        }
        return *pText;
    }
};

// A colour: a table of four numbers.
template <> struct Argument<Math::Vector4>
{
    static Math::Vector4 Read(lua_State* pState, int i)
    {
        if (lua_type(pState, i) != LUA_TTABLE)
        {
            luaL_typerror(pState, i, "table");
        }
        float afValues[4] = {};
        // Lua element k + 1 becomes component k, so {1, 0.5, 0, 1} gives x 1, y 0.5, z 0 and w 1.
        // A missing element reads as nil and raises the error; elements after the fourth are
        // ignored.
        for (int k = 0; k < 4; ++k)
        {
            lua_rawgeti(pState, i, k + 1);
            if (lua_type(pState, -1) != LUA_TNUMBER)
            {
                luaL_typerror(pState, i, "table of four numbers");
            }
            afValues[k] = static_cast<float>(lua_tonumber(pState, -1));
            // Takes the element off again, so the stack is as it was found once all four have been
            // read.
            lua_pop(pState, 1);
        }
        return Math::Vector4(afValues[0], afValues[1], afValues[2], afValues[3]);
    }
};

// ---- Results.

void Push(lua_State* pState, int iValue)
{
    lua_pushinteger(pState, iValue);
}

// Has to exist beside the int version: without it a bool would be promoted to int, and Lua treats
// both 0 and 1 as true.
void Push(lua_State* pState, bool bValue)
{
    lua_pushboolean(pState, bValue ? 1 : 0);
}

void Push(lua_State* pState, float fValue)
{
    lua_pushnumber(pState, fValue);
}

// Lua makes its own copy, so a temporary string may be passed. The copy stops at the first zero
// byte.
void Push(lua_State* pState, const std::string& sValue)
{
    lua_pushstring(pState, sValue.c_str());
}

void Push(lua_State* pState, const std::u16string& sValue)
{
    Core::LuaWideString::Push(pState, sValue);
}

// A HUD node is its Lua instance table; no node is nil.
void Push(lua_State* pState, Graphics::HudNode* pNode)
{
    if (pNode != nullptr)
    {
        pNode->PushInstance(pState);
    }
    else
    {
        lua_pushnil(pState);
    }
}

// A colour or the six statistics: a table from index 1.
template <class Values> void PushArray(lua_State* pState, const Values& aValues, int iCount)
{
    // The table lies under the value just pushed, hence index -2. lua_rawseti pops that value, so
    // after the loop only the table is left, as the single result of the method.
    lua_createtable(pState, iCount, 0);
    for (int k = 0; k < iCount; ++k)
    {
        lua_pushnumber(pState, aValues[k]);
        lua_rawseti(pState, -2, k + 1);
    }
}

void Push(lua_State* pState, const Math::Vector4& vValue)
{
    // The components go through a plain array because PushArray indexes its values. The order
    // matches the one Argument reads, so a script can hand a colour it got straight back to
    // SetCustomColor.
    const float afValues[4] = {vValue.x, vValue.y, vValue.z, vValue.w};
    PushArray(pState, afValues, 4);
}

void Push(lua_State* pState, const ChampionshipManagerLua::Statistics& aValues)
{
    PushArray(pState, aValues, static_cast<int>(aValues.size()));
}

// An empty optional is how a method that refused gives nil. The overload for a result type has to
// be declared above this template: for types such as int or std::string the call inside finds only
// what was declared before it.
template <class T> void Push(lua_State* pState, const std::optional<T>& oValue)
{
    if (oValue)
    {
        Push(pState, *oValue);
    }
    else
    {
        lua_pushnil(pState);
    }
}

// ---- The dispatch: self's object checked, the arguments read in order, the method called.

template <class Result, class... Arguments> struct Method
{
    using Function = Result (*)(const Call&, Arguments...);
    // The signature of this pointer decides what a script must pass and what it gets back, so
    // changing a parameter's type changes the Lua method as well.
    Function m_pFunction;
    const char* m_szName;
};

GwChampionshipInterface* GetSelf(lua_State* pState, const char* szName)
{
    auto* pInterface =
        static_cast<GwChampionshipInterface*>(Corvane::Core::LuaScript::GetTableObject(pState, 1));
    // The Lua table holds a bare address, so it is compared with the current instance before use;
    // a table kept from an earlier set of screens is turned down. luaL_error does not return,
    // which is why callers may dereference the result.
    if (pInterface == nullptr || pInterface != GwChampionshipInterface::GetInstance())
    {
        luaL_error(pState, "ChampionshipManager:%s: called without the running championship screens", szName);
    }
    return pInterface;
}

// Argument k of the method is Lua argument k + 2, after self.
template <class... Arguments, std::size_t... k>
std::tuple<std::decay_t<Arguments>...> ReadArguments([[maybe_unused]] lua_State* pState,
                                                     std::index_sequence<k...>)
{
    // The braces matter: a braced list is evaluated from left to right, so the first bad argument
    // is the one reported. With two parameters k is 0 and 1, which reads Lua arguments 2 and 3.
    return {Argument<std::decay_t<Arguments>>::Read(pState, static_cast<int>(k) + 2)...};
}

template <class Result, class... Arguments> int Dispatch(lua_State* pState)
{
    // The upvalue was built by Store with the same Result and Arguments as this instance of
    // Dispatch, which is what makes the cast valid. A closure made in another way must keep that
    // match.
    const auto* pMethod =
        static_cast<const Method<Result, Arguments...>*>(lua_touserdata(pState, lua_upvalueindex(1)));
    // Self is checked before any argument is read, so a call on the wrong table is reported as
    // that and not as a bad argument.
    const Call oCall{*GetSelf(pState, pMethod->m_szName), pMethod->m_szName};
    auto oArguments = ReadArguments<Arguments...>(pState, std::index_sequence_for<Arguments...>{});
    // The returned number tells Lua how many results lie on the stack. A void method has none; any
    // other pushes exactly one value, which is nil when its optional is empty.
    if constexpr (std::is_void_v<Result>)
    {
        std::apply([&](auto&... xArguments) { pMethod->m_pFunction(oCall, xArguments...); }, oArguments);
        return 0;
    }
    else
    {
        Push(pState,
             std::apply([&](auto&... xArguments) { return pMethod->m_pFunction(oCall, xArguments...); },
                        oArguments));
        return 1;
    }
}

// Stores the closure under its name in the table on top of the stack.
template <class Result, class... Arguments>
void Store(lua_State* pState, const char* szName, Result (*pFunction)(const Call&, Arguments...))
{
    using Bound = Method<Result, Arguments...>;
    // The record lives in memory owned by Lua and stays alive as long as the closure that has it
    // as upvalue. Lua frees it without running a destructor, so Method has to remain plain data.
    // szName is stored as a pointer and must therefore be a literal or something that lives as
    // long.
    new (lua_newuserdata(pState, sizeof(Bound))) Bound{pFunction, szName};
    lua_pushcclosure(pState, &Dispatch<Result, Arguments...>, 1);
    // The closure is on top and the method table under it; lua_setfield pops the closure, so each
    // Store leaves the stack as it found it and the calls can follow one another.
    lua_setfield(pState, -2, szName);
}

// ---- Look-ups, each refusing what does not exist.

GwChampionshipManager* Manager()
{
    // May be null. The methods either test it or rely on an earlier look-up that can only succeed
    // when the manager exists.
    return g_pGwChampionshipManager;
}

// Covers a missing manager and an unknown Id alike, with one refusal for both. A result that is
// not null also proves that Manager() is not null, which several callers use without a second
// test.
ChampionshipData* FindChampionship(const Call& oCall, int iId)
{
    ChampionshipData* pChampionship = Manager() ? Manager()->GetChampionshipById(iId) : nullptr;
    if (pChampionship == nullptr)
    {
        oCall.Refuse();
    }
    return pChampionship;
}

ChampionshipRaceData* FindRace(const Call& oCall, int iChampionship, int iRace)
{
    const ChampionshipData* pChampionship = FindChampionship(oCall, iChampionship);
    ChampionshipRaceData* pRace = pChampionship ? pChampionship->GetRaceById(iRace) : nullptr;
    // A missing championship was already reported by FindChampionship, so only a missing race is
    // reported here. Without the first test one bad call would be refused twice.
    if (pChampionship != nullptr && pRace == nullptr)
    {
        oCall.Refuse();
    }
    return pRace;
}

// The race table's record of a championship race's level; null when the table lacks it.
bool IsTruck(int iTruck)
{
    // Valid trucks run from 0 to s_iTruckCount - 1, so the -1 of PlayerTruck is out of range.
    return iTruck >= 0 && iTruck < ChampionshipManagerLua::s_iTruckCount;
}

// True also means that the race manager exists, so callers use g_pGwRaceManager directly
// afterwards. It says nothing about the championship manager, which SetTruck and SetFirstTruck
// test themselves.
bool CheckTruck(const Call& oCall, int iTruck)
{
    if (!IsTruck(iTruck) || g_pGwRaceManager == nullptr)
    {
        oCall.Refuse();
        return false;
    }
    return true;
}

int PlayerTruck()
{
    return Manager() ? Manager()->m_xPlayerContender.m_iTruck : -1;
}

// The player's truck, or -1 (refused) when the player has none.
int CheckPlayerTruck(const Call& oCall)
{
    // A result of 0 or more guarantees both managers: without the championship manager PlayerTruck
    // gives -1, which CheckTruck refuses, and without the race manager CheckTruck refuses too.
    // Callers have to stop on a negative value before they index by truck.
    return CheckTruck(oCall, PlayerTruck()) ? PlayerTruck() : -1;
}

std::u16string ContenderName(int iId)
{
    // An unknown contender gives an empty name with no refusal, so a script sees an empty string
    // there and nil only when the championship, race or position is wrong.
    const ChampionshipContender* pContender = Manager() ? Manager()->GetContender(iId) : nullptr;
    return pContender ? pContender->m_sName : std::u16string();
}

bool IsPosition(int iPosition)
{
    return iPosition >= 0 && iPosition < ChampionshipData::s_iContenders;
}

const TruckUpgradeData* FindUpgrade(const std::string& sName)
{
    // A result that is not null proves that the race manager exists. The price, purchase and
    // selection functions below depend on that when they use g_pGwRaceManager.
    return g_pGwRaceManager ? g_pGwRaceManager->GetTruckUpgrades().Find(Core::StringId(sName.c_str()))
                            : nullptr;
}

// ---- The methods, in the order of the table.

void Enter(const Call& oCall)
{
    oCall.m_oInterface.Enter();
}

void SetState(const Call& oCall, int iState)
{
    // The number comes from a script, so it is checked before the interface sees it; a refused
    // state leaves the current one in place.
    if (!ChampionshipScreenState::IsState(iState))
    {
        oCall.Refuse();
        return;
    }
    oCall.m_oInterface.SetState(iState);
}

int GetState(const Call& oCall)
{
    return oCall.m_oInterface.GetState();
}

int GetPreviousState(const Call& oCall)
{
    return oCall.m_oInterface.GetPreviousState();
}

int GetNextState(const Call& oCall)
{
    return oCall.m_oInterface.GetNextState();
}

// The race's picture with its track panel put back under it as built, whatever the screens did with it.
Graphics::HudNode* GetRaceNode(const Call& oCall, int iChampionship, int iRace)
{
    // Run for its refusal: it reports an unknown championship or race. A race that exists but has
    // no preview gives nil quietly.
    if (FindRace(oCall, iChampionship, iRace) == nullptr)
    {
        return nullptr;
    }
    const ChampionshipRacePreview* pPreview = oCall.m_oInterface.GetPreview(iChampionship, iRace);
    if (pPreview == nullptr)
    {
        return nullptr;
    }
    Graphics::HudPanel* pTrack = pPreview->GetTrack();
    // The track panel is added only when it hangs elsewhere, so repeated calls do not add it
    // twice. Its pivots and size are set on each call, because they may have changed while the
    // parent stayed the same.
    if (pTrack->GetParent() != pPreview->GetPicture())
    {
        pPreview->GetPicture()->AddNode(pTrack);
    }
    pTrack->SetPivots(ChampionshipRacePreview::s_iTrackPivot, ChampionshipRacePreview::s_iTrackPivot);
    pTrack->SetSize(Math::V_VECTOR2_1);
    return pPreview->GetPicture();
}

// Hands out the track panel as it stands, without moving it back under the picture or resetting
// its size as GetRaceNode does.
Graphics::HudNode* GetRaceTrackNode(const Call& oCall, int iChampionship, int iRace)
{
    if (FindRace(oCall, iChampionship, iRace) == nullptr)
    {
        return nullptr;
    }
    const ChampionshipRacePreview* pPreview = oCall.m_oInterface.GetPreview(iChampionship, iRace);
    return pPreview ? pPreview->GetTrack() : nullptr;
}

int GetCurrentChampionship(const Call&)
{
    // This is the table position that SetChampionship stored, not an Id. The -1 of no selection is
    // raised to 0, so a script gets 0 both then and without a manager.
    return Manager() ? std::max(Manager()->m_iCurrentChampionship, 0) : 0;
}

std::optional<int> GetCurrentRace(const Call& oCall)
{
    const ChampionshipData* pChampionship = Manager() ? Manager()->GetCurrentChampionship() : nullptr;
    if (pChampionship == nullptr)
    {
        oCall.Refuse();
        return std::nullopt;
    }
    const ChampionshipRaceData* pRace = pChampionship->GetCurrentRace();
    // Gives the race's Id, whereas SetRace takes a table position. With a championship but no race
    // selected the answer is 0; only a missing championship is refused and gives nil.
    return pRace ? std::max(pRace->m_iId, 0) : 0;
}

std::optional<std::u16string> GetContenderName(const Call& oCall, int iChampionship, int iPosition)
{
    const ChampionshipData* pChampionship = FindChampionship(oCall, iChampionship);
    if (pChampionship == nullptr || !IsPosition(iPosition))
    {
        // FindChampionship has already reported a missing championship, so the refusal here is for
        // the position alone. The other methods that take a position use the same test.
        if (pChampionship != nullptr)
        {
            oCall.Refuse();
        }
        return std::nullopt;
    }
    return ContenderName(pChampionship->m_aStandings[static_cast<std::size_t>(iPosition)].m_iContender);
}

std::optional<std::u16string> GetRaceContenderName(const Call& oCall, int iChampionship, int iRace,
                                                   int iPosition)
{
    const ChampionshipRaceData* pRace = FindRace(oCall, iChampionship, iRace);
    if (pRace == nullptr || !IsPosition(iPosition))
    {
        if (pRace != nullptr)
        {
            oCall.Refuse();
        }
        return std::nullopt;
    }
    // The championship can be dereferenced without a check, since FindRace has just found the race
    // through the same Id.
    return ContenderName(
        pRace->GetContenderAtPosition(iPosition, *Manager()->GetChampionshipById(iChampionship)));
}

std::optional<std::u16string> GetChampionshipName(const Call& oCall, int iChampionship)
{
    if (FindChampionship(oCall, iChampionship) == nullptr)
    {
        return std::nullopt;
    }
    // Id 0 has a key of its own and the others are numbered: Id 3 looks up "CHAMPIONSHIP_NAME_3".
    // The key is hashed to a text Id, which then gives the string in the player's language.
    const std::string sKey =
        iChampionship == 0 ? "CHAMPIONSHIP_TRAINING" : "CHAMPIONSHIP_NAME_" + std::to_string(iChampionship);
    const Core::LocaleManager& oLocale = Core::LocaleManager::GetInstance();
    return oLocale.GetString16(oLocale.GetLocaId(Core::StringId(sKey.c_str())));
}

std::optional<std::u16string> GetRaceName(const Call& oCall, int iChampionship, int iRace)
{
    const ChampionshipRaceData* pRace = FindRace(oCall, iChampionship, iRace);
    if (pRace == nullptr)
    {
        return std::nullopt;
    }
    const RaceData* pRecord = pRace->FindLevel();
    // A race whose level has no record still exists, so it gives an empty name and not nil.
    // GetFieldType answers -1 in the same case.
    return pRecord ? Core::LocaleManager::GetInstance().GetString16(pRecord->m_iName) : std::u16string();
}

std::optional<int> GetFieldType(const Call& oCall, int iChampionship, int iRace)
{
    const ChampionshipRaceData* pRace = FindRace(oCall, iChampionship, iRace);
    if (pRace == nullptr)
    {
        return std::nullopt;
    }
    const RaceData* pRecord = pRace->FindLevel();
    return pRecord ? pRecord->m_iType : -1;
}

std::optional<int> GetDifficulty(const Call& oCall, int iChampionship)
{
    const ChampionshipData* pChampionship = FindChampionship(oCall, iChampionship);
    return pChampionship ? std::optional<int>(static_cast<int>(pChampionship->m_eDifficulty)) : std::nullopt;
}

std::optional<int> GetRaceDifficulty(const Call& oCall, int iChampionship, int iRace)
{
    const ChampionshipRaceData* pRace = FindRace(oCall, iChampionship, iRace);
    return pRace ? std::optional<int>(static_cast<int>(pRace->m_eDifficulty)) : std::nullopt;
}

std::optional<std::string> GetPlayerMedal(const Call& oCall, int iChampionship)
{
    const ChampionshipData* pChampionship = FindChampionship(oCall, iChampionship);
    if (pChampionship == nullptr)
    {
        return std::nullopt;
    }
    // The medal comes from the best final rank and the platinum flag, not from the present
    // standings. The strings are what scripts receive, so their spelling is part of the interface,
    // "Platinium" included.
    switch (static_cast<int>(pChampionship->GetMedal()))
    {
    case ChampionshipMedal::Platinium:
        return "Platinium";
    case ChampionshipMedal::Gold:
        return "Gold";
    case ChampionshipMedal::Silver:
        return "Silver";
    case ChampionshipMedal::Bronze:
        return "Bronze";
    default:
        return "None";
    }
}

std::optional<int> GetPlayerRanking(const Call& oCall, int iChampionship)
{
    const ChampionshipData* pChampionship = FindChampionship(oCall, iChampionship);
    // Contender 0 is the player. The place counts from 0 and the result from 1, so place 2 gives
    // 3. A player absent from the standings has place -1 and gives 0.
    return pChampionship ? std::optional<int>(pChampionship->GetContenderIndex(0) + 1) : std::nullopt;
}

std::optional<int> GetRaceCount(const Call& oCall, int iChampionship)
{
    const ChampionshipData* pChampionship = FindChampionship(oCall, iChampionship);
    return pChampionship ? std::optional<int>(pChampionship->m_iRaceCount) : std::nullopt;
}

std::optional<int> GetRaceType(const Call& oCall, int iChampionship, int iRace)
{
    const ChampionshipRaceData* pRace = FindRace(oCall, iChampionship, iRace);
    return pRace ? std::optional<int>(static_cast<int>(pRace->m_eType)) : std::nullopt;
}

std::optional<bool> IsRaceDone(const Call& oCall, int iChampionship, int iRacePosition)
{
    const ChampionshipData* pChampionship = FindChampionship(oCall, iChampionship);
    // Takes the race's position in the championship table, while most race methods here take an Id
    // and go through FindRace.
    const ChampionshipRaceData* pRace = pChampionship ? pChampionship->GetRace(iRacePosition) : nullptr;
    if (pRace == nullptr)
    {
        if (pChampionship != nullptr)
        {
            oCall.Refuse();
        }
        return std::nullopt;
    }
    return pRace->IsRun();
}

int GetPlayerCredits(const Call&)
{
    return Manager() ? Manager()->m_xPlayerContender.m_iCredits : 0;
}

std::optional<int> GetPlayerPoints(const Call& oCall, int iChampionship)
{
    const ChampionshipData* pChampionship = FindChampionship(oCall, iChampionship);
    // The -1 for a player absent from the standings is passed on as it is; nil means that the
    // championship was not found.
    return pChampionship ? std::optional<int>(pChampionship->GetContenderPoints(0)) : std::nullopt;
}

std::optional<int> GetChampionshipPoints(const Call& oCall, int iChampionship, int iPosition)
{
    const ChampionshipData* pChampionship = FindChampionship(oCall, iChampionship);
    if (pChampionship == nullptr || !IsPosition(iPosition))
    {
        if (pChampionship != nullptr)
        {
            oCall.Refuse();
        }
        return std::nullopt;
    }
    return pChampionship->m_aStandings[static_cast<std::size_t>(iPosition)].m_iPoints;
}

std::optional<int> GetPlayerRacePoints(const Call& oCall, int iChampionship, int iRace)
{
    const ChampionshipRaceData* pRace = FindRace(oCall, iChampionship, iRace);
    if (pRace == nullptr)
    {
        return std::nullopt;
    }
    // The points belong to the place reached in this one race, not to the championship total. A
    // race not run is answered with 0 before its position is looked at.
    return pRace->IsRun() ? Manager()->GetRankingPoints(pRace->GetPlayerPosition()) : 0;
}

std::optional<int> GetChampionshipRacePoints(const Call& oCall, int iPosition)
{
    // Has to come before the range check: -1 stands for no place and is worth 0 points, while
    // other positions outside 0 to 9 are refused.
    if (iPosition == -1)
    {
        return 0;
    }
    if (!IsPosition(iPosition) || Manager() == nullptr)
    {
        oCall.Refuse();
        return std::nullopt;
    }
    return Manager()->GetRankingPoints(iPosition);
}

std::optional<int> GetPlayerRaceRanking(const Call& oCall, int iChampionship, int iRace)
{
    const ChampionshipRaceData* pRace = FindRace(oCall, iChampionship, iRace);
    if (pRace == nullptr)
    {
        return std::nullopt;
    }
    // Places count from 0 and ranks from 1, so a win, position 0, gives 1 and position 2 gives 3.
    return pRace->IsRun() ? pRace->GetPlayerPosition() + 1 : s_iNoPosition;
}

std::optional<bool> IsAvailable(const Call& oCall, int iChampionship)
{
    const ChampionshipData* pChampionship = FindChampionship(oCall, iChampionship);
    return pChampionship ? std::optional<bool>(!pChampionship->m_bLocked) : std::nullopt;
}

std::optional<bool> IsRaceAvailable(const Call& oCall, int iChampionship, int iRace)
{
    const ChampionshipRaceData* pRace = FindRace(oCall, iChampionship, iRace);
    return pRace ? std::optional<bool>(!pRace->m_bLocked) : std::nullopt;
}

bool SetChampionship(const Call& oCall, int iPosition)
{
    ChampionshipData* pChampionship = Manager() ? Manager()->GetChampionship(iPosition) : nullptr;
    if (pChampionship == nullptr)
    {
        oCall.Refuse();
        return false;
    }
    // A locked championship is an ordinary answer and gives false without a report; only a
    // position with no championship is refused. In both cases the current selection stays.
    if (pChampionship->m_bLocked)
    {
        return false;
    }
    Manager()->m_iCurrentChampionship = iPosition;
    // A first visit selects race 0. Later visits keep the race that was selected before.
    if (pChampionship->m_iCurrentRace == -1)
    {
        pChampionship->m_iCurrentRace = 0;
    }
    // Called last, so the new championship and race are already in place when the interface
    // changes screen.
    oCall.m_oInterface.ChooseRace();
    return true;
}

bool SetRace(const Call& oCall, int iPosition)
{
    // The position counts within the current championship, so that has to be chosen first. As with
    // SetChampionship, a locked race gives false without a report.
    ChampionshipData* pChampionship = Manager() ? Manager()->GetCurrentChampionship() : nullptr;
    const ChampionshipRaceData* pRace = pChampionship ? pChampionship->GetRace(iPosition) : nullptr;
    if (pRace == nullptr)
    {
        oCall.Refuse();
        return false;
    }
    if (pRace->m_bLocked)
    {
        return false;
    }
    pChampionship->m_iCurrentRace = iPosition;
    oCall.m_oInterface.ShowGarage();
    return true;
}

void SetTruck(const Call& oCall, int iTruck)
{
    // CheckTruck vouches only for the index and the race manager, so the championship manager is
    // tested here before the player's truck is written.
    if (!CheckTruck(oCall, iTruck) || Manager() == nullptr)
    {
        return;
    }
    Manager()->m_xPlayerContender.m_iTruck = iTruck;
    oCall.m_oInterface.ShowGarage();
}

void SetColor(const Call& oCall, int iPreset)
{
    const int iTruck = CheckPlayerTruck(oCall);
    if (iTruck < 0)
    {
        return;
    }
    // The number of presets depends on the truck, so the limit is asked for the player's own
    // model. The check protects what other methods later use as an index into the presets.
    if (iPreset < 0 || iPreset >= g_pGwRaceManager->GetColorPresetCount(iTruck))
    {
        oCall.Refuse();
        return;
    }
    g_pGwRaceManager->m_auChosenColorPreset[iTruck] = static_cast<std::uint32_t>(iPreset);
    oCall.m_oInterface.UpgradeTruck();
}

void SetCustomColor(const Call& oCall, int iSlot, Math::Vector4 vColor, bool bStart, bool bPreview)
{
    const int iTruck = CheckPlayerTruck(oCall);
    if (iTruck < 0)
    {
        return;
    }
    if (iSlot < 0 || iSlot >= ChampionshipManagerLua::s_iCustomSlots)
    {
        oCall.Refuse();
        return;
    }
    // The colour goes to the player's current truck. SetCustomColor's answer counts only for a
    // real change: a preview, or a colour that changes nothing, grants no achievement.
    const bool bChanged = g_pGwRaceManager->SetCustomColor(
        static_cast<std::uint32_t>(iTruck), static_cast<std::uint32_t>(iSlot), vColor, bStart, bPreview);
    if (!bPreview && bChanged)
    {
        Manager()->GrantAchievement(17);
    }
}

void SetMask(const Call& oCall, int iMask, bool bPreview)
{
    const int iTruck = CheckPlayerTruck(oCall);
    if (iTruck < 0)
    {
        return;
    }
    // Each model has the same number of masks, so one limit serves for all trucks. The comparison
    // is made as int, after the test for negative values, to keep signed and unsigned apart.
    if (iMask < 0 || iMask >= static_cast<int>(GwRaceManager::s_uMasksPerModel))
    {
        oCall.Refuse();
        return;
    }
    g_pGwRaceManager->SetCustomMaskMap(static_cast<std::uint32_t>(iTruck), static_cast<std::uint32_t>(iMask),
                                       bPreview);
}

void ResetCustomColor(const Call&)
{
    if (g_pGwRaceManager != nullptr)
    {
        g_pGwRaceManager->LinkCustomColorPresets();
    }
}

void SetFirstTruck(const Call& oCall, int iTruck)
{
    // The public SetFirstTruck uses both managers without testing them, so both are made sure of
    // here.
    if (!CheckTruck(oCall, iTruck) || Manager() == nullptr)
    {
        return;
    }
    ChampionshipManagerLua::SetFirstTruck(oCall.m_oInterface, iTruck);
}

void TransitionDone(const Call& oCall)
{
    oCall.m_oInterface.TransitionDone();
}

void Back(const Call& oCall)
{
    oCall.m_oInterface.Back();
}

std::optional<std::u16string> GetFormatedRaceTime(const Call& oCall, int iChampionship, int iRace, int)
{
    const ChampionshipRaceData* pRace = FindRace(oCall, iChampionship, iRace);
    // Takes the first entry of the race's results and raises a negative time to 0 before
    // formatting. The last parameter has no name and is not used, but a script must still pass a
    // number for it, because ReadArguments reads every parameter.
    return pRace ? std::optional<std::u16string>(
                       QelUtils::FormatTime(std::max(pRace->m_aResults[0].m_iRaceTime, 0)))
                 : std::nullopt;
}

bool IsPlayer(int iPlayer)
{
    return iPlayer >= 0 && iPlayer < static_cast<int>(GwRaceManager::s_uLocalPlayers);
}

std::optional<ChampionshipManagerLua::Statistics> GetTruckStatistics(const Call& oCall, int iPlayer,
                                                                     int iTruck)
{
    if (!CheckTruck(oCall, iTruck) || !IsPlayer(iPlayer))
    {
        if (IsTruck(iTruck))
        {
            oCall.Refuse();
        }
        return std::nullopt;
    }
    const TruckUpgradeConfig& oSetup = g_pGwRaceManager->GetStoredUpgrades(
        static_cast<std::uint32_t>(iPlayer), static_cast<std::uint32_t>(iTruck));
    // Starts as zeros, so an entry the loop does not fill reads as 0. The values come from the
    // player's stored setup for that truck, with what is equipped now.
    ChampionshipManagerLua::Statistics aOut{};
    for (int k = 0; k < E_CHARACTERISTICS_COUNT; ++k)
    {
        aOut[static_cast<std::size_t>(k)] = oSetup.GetCharacteristic(k);
    }
    return aOut;
}

std::optional<ChampionshipManagerLua::Statistics> GetUpgradeStatistics(const Call& oCall, std::string sName,
                                                                       int iPlayer, int iTruck)
{
    if (!CheckTruck(oCall, iTruck) || !IsPlayer(iPlayer))
    {
        if (IsTruck(iTruck))
        {
            oCall.Refuse();
        }
        return std::nullopt;
    }
    ChampionshipManagerLua::Statistics aOut{};
    const TruckUpgradeData* pNamed = FindUpgrade(sName);
    // An unknown name is answered with zeros, meaning no change, and is not refused.
    if (pNamed == nullptr || pNamed->m_uElement >= TruckUpgradeData::s_uElementCount)
    {
        return aOut;
    }
    const TruckUpgradeConfig& oSetup = g_pGwRaceManager->GetStoredUpgrades(
        static_cast<std::uint32_t>(iPlayer), static_cast<std::uint32_t>(iTruck));
    const TruckUpgradeData* pEquipped = oSetup.GetUpgrade(static_cast<int>(pNamed->m_uElement));
    for (int k = 0; k < E_CHARACTERISTICS_COUNT; ++k)
    {
        // The gain from swapping the named upgrade in for the one equipped in the same element.
        // With a sum of 12, 5 for the new part, 3 for the old one and a present value of 10, it is
        // 12 + 5 - 3 - 10 = 4. The result is negative when the swap makes the truck worse, and it
        // can be added to the value GetTruckStatistics gives.
        aOut[static_cast<std::size_t>(k)] = oSetup.SumCharacteristic(k) + pNamed->m_vCharacteristics[k] -
                                            (pEquipped ? pEquipped->m_vCharacteristics[k] : 0) -
                                            oSetup.GetCharacteristic(k);
    }
    return aOut;
}

int GetCurrentTruck(const Call&)
{
    return PlayerTruck();
}

std::optional<int> GetCurrentColor(const Call& oCall)
{
    const int iTruck = CheckPlayerTruck(oCall);
    return iTruck < 0 ? std::nullopt
                      : std::optional<int>(static_cast<int>(g_pGwRaceManager->m_auChosenColorPreset[iTruck]));
}

std::optional<Math::Vector4> GetCustomColor(const Call& oCall, int iTruck, int iSlot, bool bFirst)
{
    if (!CheckTruck(oCall, iTruck))
    {
        return std::nullopt;
    }
    if (iSlot < 0 || iSlot >= ChampionshipManagerLua::s_iCustomSlots)
    {
        oCall.Refuse();
        return std::nullopt;
    }
    const TruckColorData& oColor = g_pGwRaceManager->GetCustomColor(0, static_cast<std::uint32_t>(iTruck),
                                                                    static_cast<std::uint32_t>(iSlot));
    // A slot holds a start and an end colour; bFirst picks the start. Leaving the argument out in
    // Lua reads as false and gives the end colour.
    return bFirst ? oColor.m_vStart : oColor.m_vEnd;
}

std::optional<int> GetCurrentMask(const Call& oCall)
{
    const int iTruck = CheckPlayerTruck(oCall);
    return iTruck < 0 ? std::nullopt
                      : std::optional<int>(static_cast<int>(g_pGwRaceManager->m_auCustomMaskIndex[iTruck]));
}

std::optional<int> GetColorCount(const Call& oCall, int iTruck)
{
    return CheckTruck(oCall, iTruck) ? std::optional<int>(g_pGwRaceManager->GetColorPresetCount(iTruck))
                                     : std::nullopt;
}

std::optional<int> GetTruckColor(const Call& oCall, int iTruck)
{
    return CheckTruck(oCall, iTruck)
               ? std::optional<int>(static_cast<int>(g_pGwRaceManager->m_auChosenColorPreset[iTruck]))
               : std::nullopt;
}

// An entry's colour of a preset of the player truck's model (-1 the custom preset, the last), the display
// colour or the reflection, the fourth component 1; zero for a preset or entry out of range.
Math::Vector4 GetHexagon(int iPreset, int iEntry, bool bReflect)
{
    const int iTruck = PlayerTruck();
    if (!IsTruck(iTruck) || g_pGwRaceManager == nullptr)
    {
        return Math::Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    }
    const int iCount = g_pGwRaceManager->GetColorPresetCount(iTruck);
    // With 5 presets, -1 becomes 4. With none it becomes -1 again and is caught by the range check
    // below.
    const int iIndex = iPreset == -1 ? iCount - 1 : iPreset;
    if (iIndex < 0 || iIndex >= iCount || iEntry < 0 || iEntry >= ChampionshipManagerLua::s_iCustomSlots)
    {
        return Math::Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    }
    const TruckPaint& oPaint = g_pGwRaceManager->GetColorPreset(0, static_cast<std::uint32_t>(iTruck),
                                                                static_cast<std::uint32_t>(iIndex));
    // iEntry indexes these three pointers after being checked against s_iCustomSlots only, so that
    // constant must not exceed 3.
    const TruckColorData* apColors[3] = {oPaint.m_pColor1, oPaint.m_pColor2, oPaint.m_pColor3};
    const TruckColorData* pColor = apColors[iEntry];
    // A preset may leave an entry without a colour. The zero answer has a fourth component of 0
    // where a real colour has 1, so a script can tell it from black.
    if (pColor == nullptr)
    {
        return Math::Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    }
    const Math::Vector4& vColor = bReflect ? pColor->m_vEnd : pColor->m_vStart;
    return Math::Vector4(vColor.x, vColor.y, vColor.z, 1.0f);
}

Math::Vector4 GetHexagonColor(const Call&, int iPreset, int iEntry)
{
    return GetHexagon(iPreset, iEntry, false);
}

Math::Vector4 GetHexagonReflect(const Call&, int iPreset, int iEntry)
{
    return GetHexagon(iPreset, iEntry, true);
}

void UpdateTruckPreview(const Call& oCall, int iTruck, int)
{
    if (CheckTruck(oCall, iTruck) && g_pGwMain != nullptr)
    {
        // Shows the model in the paint last chosen for it without making it the player's truck;
        // SetTruck does that. The unnamed third parameter has to be passed but is not used.
        g_pGwMain->SelectChampionshipTruck(iTruck,
                                           static_cast<int>(g_pGwRaceManager->m_auChosenColorPreset[iTruck]));
    }
}

void PreviewCurrentTruck(const Call&)
{
    ChampionshipManagerLua::PreviewPlayerTruck();
}

std::optional<int> GetUpgradePrice(const Call& oCall, std::string sName, int iTruck)
{
    return CheckTruck(oCall, iTruck)
               ? std::optional<int>(ChampionshipManagerLua::GetUpgradePrice(sName, iTruck))
               : std::nullopt;
}

void BuyUpgrade(const Call& oCall, std::string sName, int iTruck)
{
    if (CheckTruck(oCall, iTruck))
    {
        ChampionshipManagerLua::BuyUpgrade(sName, iTruck);
    }
}

void SelectUpgrade(const Call& oCall, std::string sName, int iTruck)
{
    if (CheckTruck(oCall, iTruck))
    {
        ChampionshipManagerLua::SelectUpgrade(sName, iTruck);
    }
}

void SetControlText(const Call&, std::u16string sText)
{
    if (g_pGwMain != nullptr)
    {
        g_pGwMain->GetPromptLabel().SetText(sText);
        g_pGwMain->GetPromptLabel().SetVisible(true);
    }
}

void ReturnMain(const Call& oCall)
{
    // The methods from here to GotoRace only forward to the interface and refuse nothing
    // themselves. They stay separate functions because Store needs one pointer per Lua name.
    oCall.m_oInterface.ReturnMain();
}

void ChooseChampionship(const Call& oCall)
{
    oCall.m_oInterface.ChooseChampionship();
}

void ChooseRace(const Call& oCall)
{
    oCall.m_oInterface.ChooseRace();
}

void UpgradeTruck(const Call& oCall)
{
    oCall.m_oInterface.UpgradeTruck();
}

void ChooseColor(const Call& oCall)
{
    oCall.m_oInterface.ChooseColor();
}

void CustomColor(const Call& oCall)
{
    oCall.m_oInterface.CustomColor();
}

void ChangeTruck(const Call& oCall)
{
    oCall.m_oInterface.ChangeTruck();
}

void ShowResults(const Call& oCall)
{
    oCall.m_oInterface.ShowResults();
}

void ShowStatistics(const Call& oCall)
{
    oCall.m_oInterface.ShowStatistics();
}

void GotoRace(const Call& oCall)
{
    oCall.m_oInterface.GotoRace();
}

int GetInput(const Call&, std::string sButton)
{
    // The comparison is exact: "L" gives 45 and "R" gives 44, while anything else, a small "l"
    // included, gives 0.
    if (sButton == "L")
    {
        return 45;
    }
    return sButton == "R" ? 44 : 0;
}

// The paint screens show the truck from the garage's paint camera, the other screens from its championship
// camera; a camera the menu level does not have changes nothing.
void ActivateCamera(QelCameraFixed* pCamera)
{
    if (pCamera != nullptr)
    {
        pCamera->Activate(false);
    }
}

void EnterCameraColor(const Call&)
{
    // Without a garage the camera is null, which ActivateCamera ignores, so the call is harmless
    // while no garage exists.
    ActivateCamera(g_pGwGarage ? g_pGwGarage->GetChampionshipColorCamera() : nullptr);
}

void ExitCameraColor(const Call&)
{
    ActivateCamera(g_pGwGarage ? g_pGwGarage->GetChampionshipCamera() : nullptr);
}

std::optional<int> GetMaxStat(const Call& oCall, int iTruck, int iCharacteristic)
{
    if (!CheckTruck(oCall, iTruck))
    {
        return std::nullopt;
    }
    if (iCharacteristic < 0 || iCharacteristic >= E_CHARACTERISTICS_COUNT)
    {
        oCall.Refuse();
        return std::nullopt;
    }
    return g_pGwRaceManager->GetMaxStat(static_cast<std::uint32_t>(iTruck), iCharacteristic);
}

void DisplayRaceDescription(const Call& oCall, int iRace)
{
    ChampionshipRaceInfoPopup& oPopup = oCall.m_oInterface.GetRaceInfoPopup();
    // Hiding comes before the look-up, so it works even when no championship is current. An Id
    // that the current championship lacks is refused and leaves the popup as it was.
    if (iRace < 0)
    {
        oPopup.SetVisible(false);
        return;
    }
    const ChampionshipData* pChampionship = Manager() ? Manager()->GetCurrentChampionship() : nullptr;
    if (pChampionship == nullptr || pChampionship->GetRaceById(iRace) == nullptr)
    {
        oCall.Refuse();
        return;
    }
    oPopup.ShowRaceInfo(iRace);
}

std::optional<int> GetRaceRemainingCreditToEarn(const Call& oCall, int iChampionship, int iRace)
{
    const ChampionshipRaceData* pRace = FindRace(oCall, iChampionship, iRace);
    // Manager() needs no test: the race could not have been found without it.
    return pRace ? std::optional<int>(pRace->GetRemainingCredits(*Manager())) : std::nullopt;
}

std::optional<int> GetChampionshipRemainingCreditToEarn(const Call& oCall, int iChampionship)
{
    const ChampionshipData* pChampionship = FindChampionship(oCall, iChampionship);
    return pChampionship ? std::optional<int>(pChampionship->GetRemainingCredits(*Manager())) : std::nullopt;
}

void StartBlockRaceInfo(const Call& oCall)
{
    oCall.m_oInterface.StartBlockRaceInfo();
}

float GetBlockRaceInfoTime(const Call& oCall)
{
    return oCall.m_oInterface.GetBlockRaceInfoTime();
}

int GetMenuNode(lua_State* pState)
{
    // A plain Lua function that does not pass through Dispatch: it reads no self and does not need
    // the running interface. A missing renderer gives nil.
    Push(pState, static_cast<Graphics::HudNode*>(GwChampionshipInterface::GetMenuRenderer()));
    return 1;
}

// Expects the method table on top of the stack and leaves it there. The strings are the names
// scripts call, so renaming a C++ function is free but changing its string breaks the scripts. The
// argument and result types are deduced from each function's signature.
void StoreMethods(lua_State* pState)
{
    Store(pState, "Enter", &Enter);
    Store(pState, "SetState", &SetState);
    Store(pState, "GetState", &GetState);
    Store(pState, "GetPreviousState", &GetPreviousState);
    Store(pState, "GetNextState", &GetNextState);
    Store(pState, "GetRaceNode", &GetRaceNode);
    Store(pState, "GetRaceTrackNode", &GetRaceTrackNode);
    Store(pState, "GetCurrentChampionship", &GetCurrentChampionship);
    Store(pState, "GetCurrentRace", &GetCurrentRace);
    Store(pState, "GetContenderName", &GetContenderName);
    Store(pState, "GetRaceContenderName", &GetRaceContenderName);
    Store(pState, "GetChampionshipName", &GetChampionshipName);
    Store(pState, "GetRaceName", &GetRaceName);
    Store(pState, "GetFieldType", &GetFieldType);
    Store(pState, "GetDifficulty", &GetDifficulty);
    Store(pState, "GetRaceDifficulty", &GetRaceDifficulty);
    Store(pState, "GetPlayerMedal", &GetPlayerMedal);
    Store(pState, "GetPlayerRanking", &GetPlayerRanking);
    Store(pState, "GetRaceCount", &GetRaceCount);
    Store(pState, "GetRaceType", &GetRaceType);
    Store(pState, "IsRaceDone", &IsRaceDone);
    Store(pState, "GetPlayerCredits", &GetPlayerCredits);
    Store(pState, "GetPlayerPoints", &GetPlayerPoints);
    Store(pState, "GetChampionshipPoints", &GetChampionshipPoints);
    Store(pState, "GetPlayerRacePoints", &GetPlayerRacePoints);
    Store(pState, "GetChampionshipRacePoints", &GetChampionshipRacePoints);
    Store(pState, "GetPlayerRaceRanking", &GetPlayerRaceRanking);
    Store(pState, "IsAvailable", &IsAvailable);
    Store(pState, "IsRaceAvailable", &IsRaceAvailable);
    Store(pState, "SetChampionship", &SetChampionship);
    Store(pState, "SetRace", &SetRace);
    Store(pState, "SetTruck", &SetTruck);
    Store(pState, "SetColor", &SetColor);
    Store(pState, "SetCustomColor", &SetCustomColor);
    Store(pState, "SetMask", &SetMask);
    Store(pState, "ResetCustomColor", &ResetCustomColor);
    Store(pState, "SetFirstTruck", &SetFirstTruck);
    Store(pState, "TransitionDone", &TransitionDone);
    Store(pState, "Back", &Back);
    Store(pState, "GetFormatedRaceTime", &GetFormatedRaceTime);
    Store(pState, "GetTruckStatistics", &GetTruckStatistics);
    Store(pState, "GetUpgradeStatistics", &GetUpgradeStatistics);
    Store(pState, "GetCurrentTruck", &GetCurrentTruck);
    Store(pState, "GetCurrentColor", &GetCurrentColor);
    Store(pState, "GetCustomColor", &GetCustomColor);
    Store(pState, "GetCurrentMask", &GetCurrentMask);
    Store(pState, "GetColorCount", &GetColorCount);
    Store(pState, "GetTruckColor", &GetTruckColor);
    Store(pState, "GetHexagonColor", &GetHexagonColor);
    Store(pState, "GetHexagonReflect", &GetHexagonReflect);
    Store(pState, "UpdateTruckPreview", &UpdateTruckPreview);
    Store(pState, "PreviewCurrentTruck", &PreviewCurrentTruck);
    Store(pState, "GetUpgradePrice", &GetUpgradePrice);
    Store(pState, "BuyUpgrade", &BuyUpgrade);
    Store(pState, "SelectUpgrade", &SelectUpgrade);
    Store(pState, "SetControlText", &SetControlText);
    Store(pState, "ReturnMain", &ReturnMain);
    Store(pState, "ChooseChampionship", &ChooseChampionship);
    Store(pState, "ChooseRace", &ChooseRace);
    Store(pState, "UpgradeTruck", &UpgradeTruck);
    Store(pState, "ChooseColor", &ChooseColor);
    Store(pState, "CustomColor", &CustomColor);
    Store(pState, "ChangeTruck", &ChangeTruck);
    Store(pState, "ShowResults", &ShowResults);
    Store(pState, "ShowStatistics", &ShowStatistics);
    Store(pState, "GotoRace", &GotoRace);
    Store(pState, "GetInput", &GetInput);
    Store(pState, "EnterCameraColor", &EnterCameraColor);
    Store(pState, "ExitCameraColor", &ExitCameraColor);
    Store(pState, "GetMaxStat", &GetMaxStat);
    Store(pState, "DisplayRaceDescription", &DisplayRaceDescription);
    Store(pState, "GetRaceRemainingCreditToEarn", &GetRaceRemainingCreditToEarn);
    Store(pState, "GetChampionshipRemainingCreditToEarn", &GetChampionshipRemainingCreditToEarn);
    Store(pState, "StartBlockRaceInfo", &StartBlockRaceInfo);
    Store(pState, "GetBlockRaceInfoTime", &GetBlockRaceInfoTime);
}

} // namespace

void ChampionshipManagerLua::Create(GwChampionshipInterface& oInterface)
{
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    // Without a script system there is nothing to publish to, and the screens simply have no Lua
    // table.
    if (pScript == nullptr)
    {
        return;
    }
    lua_State* pState = pScript->GetState();
    lua_newtable(pState);
    // Only the address is stored: Lua neither owns the interface nor keeps it alive. GetSelf
    // compares it on each call for that reason.
    lua_pushlightuserdata(pState, &oInterface);
    lua_setfield(pState, -2, "__object");
    lua_pushcfunction(pState, &GetMenuNode);
    lua_setfield(pState, -2, "GetMenuNode");
    lua_newtable(pState);
    // The second table is made its own __index, so one table serves both as metatable and as the
    // place where missing names are looked up. The copy is consumed by lua_setfield, which leaves
    // the original on top for StoreMethods.
    lua_pushvalue(pState, -1);
    lua_setfield(pState, -2, "__index");
    StoreMethods(pState);
    lua_setmetatable(pState, -2);
    // Each of the last two calls pops one table, so the stack ends as it began. Calling Create
    // again replaces the global with a table for the new interface.
    lua_setglobal(pState, s_szTable);
}

void ChampionshipManagerLua::PlayGuiSound(const char* szPath, float fVolume)
{
    // With no audio driver the sound is skipped without an error. The stream is created first and
    // then started through its handle.
    if (Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance())
    {
        const Audio::AudioDriver::StreamHandle hSound = pDriver->CreateStream(szPath, fVolume, 50.0f, 500.0f);
        pDriver->SetStreamState(hSound, Audio::AudioDriver::s_iStreamStart);
    }
}

void ChampionshipManagerLua::PreviewPlayerTruck()
{
    const int iTruck = PlayerTruck();
    // Does nothing, and reports nothing, when the player has no truck or a manager is missing, so
    // it can be called at any time.
    if (g_pGwMain != nullptr && g_pGwRaceManager != nullptr && IsTruck(iTruck))
    {
        g_pGwMain->SelectChampionshipTruck(iTruck,
                                           static_cast<int>(g_pGwRaceManager->m_auChosenColorPreset[iTruck]));
    }
}

// Gives the price of an upgrade not yet owned, 0 for one owned but not fitted, and -1 for one
// already fitted or unknown. The caller must have checked iTruck.
int ChampionshipManagerLua::GetUpgradePrice(const std::string& sName, int iTruck)
{
    const TruckUpgradeData* pUpgrade = FindUpgrade(sName);
    if (pUpgrade == nullptr || pUpgrade->m_uElement >= TruckUpgradeData::s_uElementCount)
    {
        return -1;
    }
    const auto uTruck = static_cast<std::uint32_t>(iTruck);
    // Owned upgrades are kept as one bit per rank for each truck and element. Rank 2 is bit 4, so
    // a mask of 5 (ranks 0 and 2) contains it and a mask of 3 (ranks 0 and 1) does not.
    if ((g_pGwRaceManager->GetOwnedUpgrades(0, uTruck, pUpgrade->m_uElement) & (1u << pUpgrade->m_uRank)) ==
        0)
    {
        return static_cast<int>(pUpgrade->m_uPrice);
    }
    const TruckUpgradeData* pEquipped =
        g_pGwRaceManager->GetStoredUpgrades(0, uTruck).GetUpgrade(static_cast<int>(pUpgrade->m_uElement));
    // Compares addresses, not contents. It works because SelectUpgrade equips the very record that
    // FindUpgrade returns.
    return pEquipped == pUpgrade ? -1 : 0;
}

void ChampionshipManagerLua::BuyUpgrade(const std::string& sName, int iTruck)
{
    const TruckUpgradeData* pUpgrade = FindUpgrade(sName);
    if (pUpgrade == nullptr || pUpgrade->m_uElement >= TruckUpgradeData::s_uElementCount ||
        Manager() == nullptr)
    {
        return;
    }
    PlayGuiSound("DATA:/SOUNDS/RACE/GUI_MONEY.CAF", 1.0f);
    // The price is unsigned, so it is made an int before the minus; negating it first would wrap
    // round to a huge positive number.
    Manager()->AddCredits(-static_cast<int>(pUpgrade->m_uPrice));
    const auto uTruck = static_cast<std::uint32_t>(iTruck);
    const std::uint8_t uOwned = g_pGwRaceManager->GetOwnedUpgrades(0, uTruck, pUpgrade->m_uElement);
    // Adds the new rank's bit and keeps the others: a mask of 1 and rank 2 give 1 | 4 = 5. The
    // mask is 8 bits wide, so only ranks 0 to 7 fit. The upgrade is owned now but not fitted,
    // which is left to SelectUpgrade.
    g_pGwRaceManager->SetOwnedUpgrades(0, uTruck, pUpgrade->m_uElement,
                                       static_cast<std::uint8_t>(uOwned | (1u << pUpgrade->m_uRank)));
    static constexpr const char* s_aszEngines[] = {"EngineD", "EngineC", "EngineB", "EngineA"};
    // The position in the list is added to 23, so EngineD grants 23 and EngineA 26. Reordering the
    // names would change which achievement each one grants.
    for (int i = 0; i < 4; ++i)
    {
        if (sName == s_aszEngines[i])
        {
            Manager()->GrantAchievement(23 + i);
        }
    }
    bool bEveryTruck = true;
    for (std::uint32_t uModel = 0; uModel < GwRaceManager::s_uModelCount; ++uModel)
    {
        // Element 0 is the one SetFirstTruck sets to 1 for the chosen truck and 0 for the rest, so
        // this asks whether each model has it. The loop runs after the new bit was stored, so the
        // purchase just made counts.
        bEveryTruck = bEveryTruck && g_pGwRaceManager->GetOwnedUpgrades(0, uModel, 0) == 1;
    }
    if (bEveryTruck)
    {
        Manager()->GrantAchievement(27);
    }
}

void ChampionshipManagerLua::SelectUpgrade(const std::string& sName, int iTruck)
{
    const TruckUpgradeData* pUpgrade = FindUpgrade(sName);
    if (pUpgrade == nullptr)
    {
        return;
    }
    // Changes player 0's stored setup for this truck. It comes before the preview, so the truck is
    // shown with the setup already updated.
    g_pGwRaceManager->EditStoredUpgrades(0, static_cast<std::uint32_t>(iTruck)).Equip(pUpgrade);
    PlayGuiSound("DATA:/SOUNDS/RACE/GUI_TRUCK_UPGRADE.CAF", 1.0f);
    // Shows the player's current truck, which is the one changed only if iTruck is that truck.
    PreviewPlayerTruck();
}

// Sets up a new player's start: truck, ownership, paint, championship and race, and then moves on
// to the race. The caller must have made sure of both managers and of the truck's range, since
// neither is tested here.
void ChampionshipManagerLua::SetFirstTruck(GwChampionshipInterface& oInterface, int iTruck)
{
    GwChampionshipManager* pManager = Manager();
    pManager->m_xPlayerContender.m_iTruck = iTruck;
    if (g_pGwGameEngine != nullptr)
    {
        // The choice is also written to the first player's progress record, beside the contender's
        // own field; the two have to be kept the same.
        g_pGwGameEngine->m_aPlayerProgress[0].m_iCounter5 = iTruck;
    }
    for (std::uint32_t uModel = 0; uModel < GwRaceManager::s_uModelCount; ++uModel)
    {
        // Overwrites element 0 for each model, so exactly one truck has it afterwards. With truck
        // 2 chosen, model 2 gets 1 and the others 0, whatever they held before.
        g_pGwRaceManager->SetOwnedUpgrades(0, uModel, 0,
                                           uModel == static_cast<std::uint32_t>(iTruck) ? 1 : 0);
    }
    g_pGwRaceManager->m_auChosenColorPreset[iTruck] = 0;
    // Championship 0 is selected only if it exists and is unlocked; otherwise the earlier
    // selection stays and the step below works on that one.
    if (ChampionshipData* pFirst = pManager->GetChampionship(0); pFirst != nullptr && !pFirst->m_bLocked)
    {
        pManager->m_iCurrentChampionship = 0;
        if (pFirst->m_iCurrentRace == -1)
        {
            pFirst->m_iCurrentRace = 0;
        }
    }
    // Goes back to race 0 even if another race was selected, but only when race 0 exists and is
    // open. This can be a championship other than the first, if the first is locked.
    if (ChampionshipData* pCurrent = pManager->GetCurrentChampionship();
        pCurrent != nullptr && pCurrent->GetRace(0) != nullptr && !pCurrent->GetRace(0)->m_bLocked)
    {
        pCurrent->m_iCurrentRace = 0;
    }
    // Stays last, so that truck, championship and race are all set before the interface takes
    // over.
    oInterface.GotoRace();
}
