/*
 * Plays a Lua list of timed entries into the game. Load reads the list, turns times into frame
 * numbers, drops entries that break a rule and sorts the rest by frame. Advance then walks the
 * list with m_uNext, sending what has come due to the input manager, the developer menu or a
 * handler. The kind of an entry is not stored: ReadEntry picks a reader by which field is present,
 * and Advance tells kinds apart by which members were filled, so the two must change together.
 * SetCursorBounds has to come before Load, which checks cursor positions against the bounds.
 */
#include "Corvane/Input/InputScript.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Input/InputManager.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Corvane::Input
{

namespace
{

constexpr double s_dMaxFrame = 1.0e12;
// With the smallest frame step of 1e-6 this gives about 1e15 frames, well inside a long long.
constexpr double s_dMaxTime = 1.0e9;
// A time that lands on a frame start up to float noise still counts as reached.
constexpr double s_dStepTolerance = 1.0e-6;
// Keeps the frame a time turns into within range.
constexpr float s_fMinFrameStep = 1.0e-6f;

bool ReadDueFrame(lua_State* pLua, int iTable, float fFrameStep, long long& iOut)
{
    double dFrame = 0.0;
    double dTime = 0.0;
    const int iFrameType = Core::LuaTableReader::ReadNumber(pLua, iTable, "frame", dFrame);
    const int iTimeType = Core::LuaTableReader::ReadNumber(pLua, iTable, "time", dTime);
    // Exactly one of the two fields must be there; both or neither is refused.
    if (!CV_TEST((iFrameType == LUA_TNIL) != (iTimeType == LUA_TNIL)))
    {
        return false;
    }
    if (iFrameType != LUA_TNIL)
    {
        if (!CV_TEST(iFrameType == LUA_TNUMBER &&
                     Core::LuaTableReader::IsWholeInRange(dFrame, 1.0, s_dMaxFrame)))
        {
            return false;
        }
        iOut = static_cast<long long>(dFrame);
        return true;
    }
    if (!CV_TEST(iTimeType == LUA_TNUMBER && dTime >= 0.0 && dTime <= s_dMaxTime) ||
        !CV_TEST(fFrameStep >= s_fMinFrameStep))
    {
        return false;
    }
    // Frame 1 starts at time 0, and a time takes the first frame that starts at or after it. With
    // a step of 0.02, time 0.05 gives 2.5, rounded up to 3, so frame 4. Time 0.1 over the float
    // 0.02 comes out just above 5; without the tolerance it would slip from frame 6 to frame 7.
    iOut = 1 + static_cast<long long>(std::ceil(dTime / fFrameStep - s_dStepTolerance));
    return true;
}

bool ReadState(lua_State* pLua, int iTable, bool& bPressed)
{
    const bool bString = Core::LuaTableReader::PushField(pLua, iTable, "state") == LUA_TSTRING;
    // The string belongs to Lua and may go once popped, so both comparisons come before lua_pop.
    const char* szState = bString ? lua_tostring(pLua, -1) : "";
    bPressed = std::strcmp(szState, "pressed") == 0;
    const bool bReleased = std::strcmp(szState, "released") == 0;
    lua_pop(pLua, 1);
    return CV_TEST(bPressed || bReleased);
}

bool ReadEventValue(lua_State* pLua, int iTable, bool bPressed, float& fOut)
{
    double dValue = 1.0;
    const int iType = Core::LuaTableReader::ReadNumber(pLua, iTable, "value", dValue);
    // A released entry may not carry a value, even a valid one. The range is the one PressEvent
    // accepts, and NaN fails it.
    if (iType != LUA_TNIL && !CV_TEST(bPressed && iType == LUA_TNUMBER && dValue >= -1.0 && dValue <= 1.0))
    {
        return false;
    }
    fOut = static_cast<float>(dValue);
    return true;
}

// The developer menu's path and value of an entry that has a menu field; no player, event or state.
bool ReadMenuEntry(lua_State* pLua, int iTable, InputScript::Entry& oOut)
{
    const bool bPath = Core::LuaTableReader::PushField(pLua, iTable, "menu") == LUA_TSTRING;
    oOut.m_sMenuPath = bPath ? lua_tostring(pLua, -1) : "";
    const int iValueType = Core::LuaTableReader::PushField(pLua, iTable, "value");
    const double dValue = iValueType == LUA_TBOOLEAN ? lua_toboolean(pLua, -1) : lua_tonumber(pLua, -1);
    // PushField gives the Lua type and LUA_TNIL is 0, so the sum matches only when all three
    // fields are absent.
    const int iOthers = Core::LuaTableReader::PushField(pLua, iTable, "player") +
                        Core::LuaTableReader::PushField(pLua, iTable, "event") +
                        Core::LuaTableReader::PushField(pLua, iTable, "state");
    // Undoes five pushes: menu, value, player, event and state.
    lua_pop(pLua, 5);
    oOut.m_fValue = iValueType == LUA_TNIL ? 1.0f : static_cast<float>(dValue);
    return CV_TEST(bPath && !oOut.m_sMenuPath.empty()) && CV_TEST(iOthers == 3 * LUA_TNIL) &&
           CV_TEST(iValueType == LUA_TNIL || iValueType == LUA_TBOOLEAN ||
                   (iValueType == LUA_TNUMBER && std::isfinite(oOut.m_fValue)));
}

// The dump's name of an entry that has a dump field; nothing else besides its frame or time.
bool ReadDumpEntry(lua_State* pLua, int iTable, InputScript::Entry& oOut)
{
    const bool bName = Core::LuaTableReader::PushField(pLua, iTable, "dump") == LUA_TSTRING;
    oOut.m_sDumpName = bName ? lua_tostring(pLua, -1) : "";
    lua_pop(pLua, 1);
    return CV_TEST(bName && InputScript::IsDumpName(oOut.m_sDumpName)) &&
           Core::LuaTableReader::HasOnlyFields(pLua, iTable, {"frame", "time", "dump"});
}

// The answer of an entry that has a box field; nothing else besides its frame or time.
bool ReadBoxEntry(lua_State* pLua, int iTable, InputScript::Entry& oOut)
{
    const bool bString = Core::LuaTableReader::PushField(pLua, iTable, "box") == LUA_TSTRING;
    const char* szAnswer = bString ? lua_tostring(pLua, -1) : "";
    oOut.m_iBoxAnswer =
        std::strcmp(szAnswer, "first") == 0 ? 0 : (std::strcmp(szAnswer, "second") == 0 ? 1 : -1);
    lua_pop(pLua, 1);
    return CV_TEST(oOut.m_iBoxAnswer >= 0) &&
           Core::LuaTableReader::HasOnlyFields(pLua, iTable, {"frame", "time", "box"});
}

// The position of an entry that has a cursor field, { x, y } inside the bounds; nothing else besides its
// frame or time.
bool ReadCursorEntry(lua_State* pLua, int iTable, float fWidth, float fHeight, InputScript::Entry& oOut)
{
    const bool bTable = Core::LuaTableReader::PushField(pLua, iTable, "cursor") == LUA_TTABLE;
    bool bRead = bTable && lua_objlen(pLua, -1) == 2;
    double adValues[2] = {-1.0, -1.0};
    for (int i = 0; bRead && i < 2; ++i)
    {
        lua_rawgeti(pLua, -1, i + 1);
        // The type is tested because lua_tonumber would also accept a numeric string.
        bRead = lua_type(pLua, -1) == LUA_TNUMBER;
        adValues[i] = lua_tonumber(pLua, -1);
        lua_pop(pLua, 1);
    }
    lua_pop(pLua, 1);
    oOut.m_bCursor = true;
    oOut.m_fCursorX = static_cast<float>(adValues[0]);
    oOut.m_fCursorY = static_cast<float>(adValues[1]);
    // Both edges count as inside: with a width of 640, x = 640 passes and 640.5 does not.
    return CV_TEST(bRead && adValues[0] >= 0.0 && adValues[0] <= fWidth && adValues[1] >= 0.0 &&
                   adValues[1] <= fHeight) &&
           Core::LuaTableReader::HasOnlyFields(pLua, iTable, {"frame", "time", "cursor"});
}

// The scan code of an entry that has a key field; nothing else besides its frame or time.
bool ReadKeyEntry(lua_State* pLua, int iTable, InputScript::Entry& oOut)
{
    constexpr double s_dLastScanCode = 255.0;
    double dKey = 0.0;
    // Starts at 1 because Advance takes an m_iKey of 0 as no key.
    const bool bKey = Core::LuaTableReader::ReadWhole(pLua, iTable, "key", 1.0, s_dLastScanCode, dKey);
    oOut.m_iKey = bKey ? static_cast<int>(dKey) : 0;
    return CV_TEST(bKey) && Core::LuaTableReader::HasOnlyFields(pLua, iTable, {"frame", "time", "key"});
}

bool ReadEntry(lua_State* pLua, int iTable, float fFrameStep, float fWidth, float fHeight,
               InputScript::Entry& oOut)
{
    // 0 is the answer "first", so entries of other kinds need -1 or Advance would take them for
    // box answers.
    oOut.m_iBoxAnswer = -1;
    if (!Core::LuaTableReader::HasOnlyFields(
            pLua, iTable,
            {"frame", "time", "player", "event", "state", "value", "menu", "dump", "box", "cursor", "key"}) ||
        !ReadDueFrame(pLua, iTable, fFrameStep, oOut.m_iFrame))
    {
        return false;
    }
    // Presence alone chooses the reader, whatever the field's type, so a malformed cursor is
    // refused instead of passing as a button entry. Mixed kinds are refused by the reader: an
    // entry with cursor and key goes to ReadCursorEntry, whose field list has no key. The probe is
    // popped on both paths to keep the stack level.
    if (Core::LuaTableReader::PushField(pLua, iTable, "cursor") != LUA_TNIL)
    {
        lua_pop(pLua, 1);
        return ReadCursorEntry(pLua, iTable, fWidth, fHeight, oOut);
    }
    lua_pop(pLua, 1);
    if (Core::LuaTableReader::PushField(pLua, iTable, "key") != LUA_TNIL)
    {
        lua_pop(pLua, 1);
        return ReadKeyEntry(pLua, iTable, oOut);
    }
    lua_pop(pLua, 1);
    if (Core::LuaTableReader::PushField(pLua, iTable, "box") != LUA_TNIL)
    {
        lua_pop(pLua, 1);
        return ReadBoxEntry(pLua, iTable, oOut);
    }
    lua_pop(pLua, 1);
    if (Core::LuaTableReader::PushField(pLua, iTable, "dump") != LUA_TNIL)
    {
        lua_pop(pLua, 1);
        return ReadDumpEntry(pLua, iTable, oOut);
    }
    lua_pop(pLua, 1);
    if (Core::LuaTableReader::PushField(pLua, iTable, "menu") != LUA_TNIL)
    {
        lua_pop(pLua, 1);
        return ReadMenuEntry(pLua, iTable, oOut);
    }
    lua_pop(pLua, 1);
    double dPlayer = 0.0;
    double dEvent = 0.0;
    // These ranges match the manager's own, so PressEvent and ReleaseEvent do not refuse the entry
    // later.
    if (!CV_TEST(Core::LuaTableReader::ReadWhole(pLua, iTable, "player", 0.0, InputManager::s_iMaxPlayers - 1,
                                                 dPlayer)) ||
        !CV_TEST(Core::LuaTableReader::ReadWhole(pLua, iTable, "event", 0.0, InputManager::s_iMaxEvents - 1,
                                                 dEvent)))
    {
        return false;
    }
    oOut.m_iPlayer = static_cast<int>(dPlayer);
    oOut.m_iEvent = static_cast<int>(dEvent);
    return ReadState(pLua, iTable, oOut.m_bPressed) &&
           ReadEventValue(pLua, iTable, oOut.m_bPressed, oOut.m_fValue);
}

// Reads the file's list of Events into vOut, skipping the entries that break a rule; false without a list.
bool ReadEvents(lua_State* pLua, int iFile, const Core::VirtualPath& oPath, float fFrameStep, float fWidth,
                float fHeight, std::vector<InputScript::Entry>& vOut)
{
    const bool bList = Core::LuaTableReader::PushField(pLua, iFile, "Events") == LUA_TTABLE;
    int iPosition = 0;
    const auto ReadOrSkip = [&](int iEntry)
    {
        InputScript::Entry oEntry{};
        // Counted before the entry is read, skipped ones included, so the message gives the
        // position in the list from 1.
        ++iPosition;
        if (ReadEntry(pLua, iEntry, fFrameStep, fWidth, fHeight, oEntry))
        {
            vOut.push_back(oEntry);
        }
        else
        {
            std::fprintf(stderr, "input script %s: entry %d skipped\n", oPath.c_str(), iPosition);
        }
        // True for a skipped entry as well, so that one bad entry does not fail the list.
        return true;
    };
    // lua_gettop gives the list's absolute index, which stays right as more values are pushed. The
    // test of bList comes first so that a value that is no table is not walked.
    const bool bRead =
        CV_TEST(bList) && Core::LuaTableReader::ReadEntries(pLua, lua_gettop(pLua), ReadOrSkip);
    lua_pop(pLua, 1);
    return bRead;
}

} // namespace

int InputScript::Load(const Core::VirtualPath& oPath, float fFrameStep)
{
    // Emptied before the read, so a failed Load leaves an empty script and not the old one.
    m_vEntries.clear();
    m_uNext = 0;
    const int iResult = Core::LuaDataFile::Read(
        oPath, "input script",
        [&](lua_State* pLua, int iFile)
        { return ReadEvents(pLua, iFile, oPath, fFrameStep, m_fCursorWidth, m_fCursorHeight, m_vEntries); });
    if (!Core::LuaDataFile::CheckFound(iResult, oPath, "input script") || iResult != 0)
    {
        m_vEntries.clear();
        return iResult;
    }
    // Advance stops at the first entry not yet due, so the list must ascend. The sort is stable so
    // that entries of one frame keep the file's order, which matters for a press followed by a
    // release.
    std::stable_sort(m_vEntries.begin(), m_vEntries.end(),
                     [](const Entry& oA, const Entry& oB) { return oA.m_iFrame < oB.m_iFrame; });
    return 0;
}

void InputScript::SetCursorBounds(float fWidth, float fHeight)
{
    m_fCursorWidth = fWidth;
    m_fCursorHeight = fHeight;
}

void InputScript::Advance(long long iFrame, InputManager& oInput)
{
    // m_uNext moves only forward until the next Load, so an entry runs once. Frames that were
    // jumped over are caught up: with entries at 3, 5 and 9, a first call with 6 runs two and
    // leaves the last.
    for (; m_uNext < m_vEntries.size() && m_vEntries[m_uNext].m_iFrame <= iFrame; ++m_uNext)
    {
        const Entry& oEntry = m_vEntries[m_uNext];
        // Press and release have no member that marks them, so they come last, after the kinds
        // that do. An entry whose handler is not set is passed over, not kept for later.
        if (!oEntry.m_sDumpName.empty())
        {
            if (m_oDumpHandler)
            {
                m_oDumpHandler(oEntry.m_sDumpName);
            }
        }
        else if (oEntry.m_bCursor)
        {
            if (m_oCursorHandler)
            {
                m_oCursorHandler(oEntry.m_fCursorX, oEntry.m_fCursorY);
            }
        }
        else if (oEntry.m_iKey != 0)
        {
            if (m_oKeyHandler)
            {
                m_oKeyHandler(oEntry.m_iKey);
            }
        }
        else if (oEntry.m_iBoxAnswer >= 0)
        {
            if (m_oBoxHandler)
            {
                m_oBoxHandler(oEntry.m_iBoxAnswer == 0);
            }
        }
        else if (!oEntry.m_sMenuPath.empty())
        {
            Core::MenuDebug::SetValue(oEntry.m_sMenuPath, oEntry.m_fValue);
        }
        else if (oEntry.m_bPressed)
        {
            oInput.PressEvent(oEntry.m_iEvent, oEntry.m_iPlayer, oEntry.m_fValue);
        }
        else
        {
            oInput.ReleaseEvent(oEntry.m_iEvent, oEntry.m_iPlayer);
        }
    }
}

bool InputScript::IsDumpName(const std::string& sName)
{
    constexpr std::size_t uMaxLength = 64;
    const auto IsNameCharacter = [](char cChar)
    {
        return (cChar >= 'a' && cChar <= 'z') || (cChar >= 'A' && cChar <= 'Z') ||
               (cChar >= '0' && cChar <= '9') || cChar == '_' || cChar == '-' || cChar == '.';
    };
    // The allowed characters leave out slashes, and two dots in a row are refused: "lap-1.txt"
    // passes, "a/b" and "a..b" fail.
    return !sName.empty() && sName.size() <= uMaxLength &&
           std::all_of(sName.begin(), sName.end(), IsNameCharacter) && sName.find("..") == std::string::npos;
}

} // namespace Corvane::Input
