/*
 * Turns the Lua table of a level's trees into map entries keyed by tree file, checking the values
 * before they are kept. Read walks the list and hands each element to ReadEntry, which checks the
 * name and the field names, gathers the six per-tree lists through ReadColumns and the optional
 * ones through ReadFixed, both built on ReadNumbers. An entry is assembled aside and joins the
 * description only when its checks have passed, so a refused one leaves no trace there. The
 * running tree count is shared by the entries of one Read.
 */
#include "Corvane/GameServices/ForestTable.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataCheckScope.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Corvane/Graphics/ForestDescription.h"

#include <lua.hpp>

#include <array>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace Corvane::GameServices
{

namespace
{

using Core::LuaTableReader;

// A list field of finite numbers; none longer than the forest may be.
bool ReadNumbers(lua_State* pLua, int iEntry, const char* szName, std::vector<double>& vOut)
{
    const Core::DataCheckScope oScope("field", szName);
    vOut.clear();
    const bool bList = LuaTableReader::PushField(pLua, iEntry, szName) == LUA_TTABLE;
    const int iList = lua_gettop(pLua);
    // The tests run left to right: lua_objlen is asked only of a table, and an overlong list is
    // refused before any number is copied.
    const bool bRead = CV_TEST(bList) && CV_TEST(lua_objlen(pLua, iList) <= ForestTable::s_uMaxInstances) &&
                       LuaTableReader::ReadEntries(pLua, iList,
                                                   [pLua, &vOut](int iValue)
                                                   {
                                                       // lua_tonumber also converts strings, so "12" would
                                                       // pass as 12; the type test refuses it.
                                                       const bool bNumber =
                                                           lua_type(pLua, iValue) == LUA_TNUMBER;
                                                       vOut.push_back(lua_tonumber(pLua, iValue));
                                                       return CV_TEST(bNumber && std::isfinite(vOut.back()));
                                                   });
    // PushField leaves one value on the stack even when the field is absent, so a single pop
    // balances every path.
    lua_pop(pLua, 1);
    return bRead;
}

// An optional list of exactly N numbers, each within its range.
template <std::size_t N, class T>
bool ReadFixed(lua_State* pLua, int iEntry, const char* szName, double dLow, double dHigh,
               std::array<T, N>& aOut)
{
    // The field is pushed here only to see whether it is there; an absent one leaves aOut as the
    // caller set it, which is how the defaults survive.
    if (LuaTableReader::PushField(pLua, iEntry, szName) == LUA_TNIL)
    {
        lua_pop(pLua, 1);
        return true;
    }
    lua_pop(pLua, 1);
    std::vector<double> vValues;
    if (!ReadNumbers(pLua, iEntry, szName, vValues))
    {
        return false;
    }
    const Core::DataCheckScope oScope("field", szName);
    bool bRead = CV_TEST(vValues.size() == N);
    for (std::size_t i = 0; bRead && i < N; ++i)
    {
        // With an integral T, 0.5 lies between 0 and 1 but its floor is 0, so it is refused; a
        // floating-point T passes the whole-number test outright.
        const bool bWhole = !std::is_integral_v<T> || std::floor(vValues[i]) == vValues[i];
        bRead = CV_TEST(vValues[i] >= dLow && vValues[i] <= dHigh && bWhole);
        aOut[i] = static_cast<T>(vValues[i]);
    }
    return bRead;
}

// One entry's lists as read, in double precision; once ReadColumns has accepted them, index i in
// each belongs to the same tree.
struct Columns
{
    std::vector<double> vX, vY, vZ, vScale, vRotation, vCollision;
};

bool ReadColumns(lua_State* pLua, int iEntry, Columns& oOut)
{
    if (!ReadNumbers(pLua, iEntry, "X", oOut.vX) || !ReadNumbers(pLua, iEntry, "Y", oOut.vY) ||
        !ReadNumbers(pLua, iEntry, "Z", oOut.vZ) || !ReadNumbers(pLua, iEntry, "Scale", oOut.vScale) ||
        !ReadNumbers(pLua, iEntry, "Rotation", oOut.vRotation) ||
        !ReadNumbers(pLua, iEntry, "Collision", oOut.vCollision))
    {
        return false;
    }
    const std::size_t uCount = oOut.vX.size();
    const bool bSameLength = oOut.vY.size() == uCount && oOut.vZ.size() == uCount &&
                             oOut.vScale.size() == uCount && oOut.vRotation.size() == uCount &&
                             oOut.vCollision.size() == uCount;
    if (!CV_TEST(bSameLength))
    {
        return false;
    }
    for (std::size_t i = 0; i < uCount; ++i)
    {
        // Single precision, which the trees are kept in, must still hold the values.
        const bool bFits = std::isfinite(static_cast<float>(oOut.vX[i])) &&
                           std::isfinite(static_cast<float>(oOut.vY[i])) &&
                           std::isfinite(static_cast<float>(oOut.vZ[i])) &&
                           std::isfinite(static_cast<float>(oOut.vRotation[i]));
        // Tested after narrowing: 1e-60 is above 0 as a double but becomes 0 as a float.
        const float fScale = static_cast<float>(oOut.vScale[i]);
        if (!CV_TEST(bFits) || !CV_TEST(fScale > 0.0f && std::isfinite(fScale)) ||
            !CV_TEST(oOut.vCollision[i] == 0.0 || oOut.vCollision[i] == 1.0))
        {
            return false;
        }
    }
    return true;
}

bool ReadEntry(lua_State* pLua, int iEntry, std::size_t& uInstances, Graphics::ForestDescription& oOut)
{
    std::string sFile;
    const bool bNamed =
        CV_TEST(lua_istable(pLua, iEntry)) && LuaTableReader::ReadString(pLua, iEntry, "File", sFile);
    const Core::DataCheckScope oScope("tree file", sFile.c_str());
    // The map holds only entries already taken, so a file whose earlier entry was refused can
    // still come from a later one.
    if (!bNamed || !CV_TEST(!sFile.empty()) ||
        !LuaTableReader::HasOnlyFields(
            pLua, iEntry, {"File", "X", "Y", "Z", "Scale", "Rotation", "Collision", "Ambient", "Options"}) ||
        !CV_TEST(Core::FileSystemController::IsInsideRoots(Core::VirtualPath(sFile))) ||
        !CV_TEST(oOut.m_xEntries.count(sFile) == 0))
    {
        return false;
    }
    Graphics::ForestDescription::Entry oEntry;
    Columns oColumns;
    // uInstances never exceeds the limit, so the subtraction cannot wrap: with 150000 trees taken,
    // 50000 remain and an entry of 60000 is refused.
    if (!ReadColumns(pLua, iEntry, oColumns) ||
        !ReadFixed(pLua, iEntry, "Ambient", -1e30, 1e30, oEntry.m_afAmbient) ||
        !ReadFixed(pLua, iEntry, "Options", 0.0, 1.0, oEntry.m_auOptions) ||
        !CV_TEST(oColumns.vX.size() <= ForestTable::s_uMaxInstances - uInstances))
    {
        return false;
    }
    for (std::size_t i = 0; i < oColumns.vX.size(); ++i)
    {
        oEntry.m_vInstances.push_back(
            {static_cast<float>(oColumns.vX[i]), static_cast<float>(oColumns.vY[i]),
             static_cast<float>(oColumns.vZ[i]), static_cast<float>(oColumns.vScale[i]),
             static_cast<float>(oColumns.vRotation[i]), static_cast<std::uint8_t>(oColumns.vCollision[i])});
    }
    uInstances += oEntry.m_vInstances.size();
    oOut.m_xEntries.emplace(sFile, std::move(oEntry));
    return true;
}

} // namespace

bool ForestTable::Read(lua_State* pLua, int iFile, Graphics::ForestDescription& oOut)
{
    oOut.m_xEntries.clear();
    const Core::DataCheckScope oScope("table", "Forest");
    std::size_t uInstances = 0;
    bool bAllRead = true;
    // Every entry is read, a refused one among them: the table's list is read through to its end.
    const bool bList =
        LuaTableReader::ReadListField(pLua, iFile, "Forest",
                                      [&](int iEntry)
                                      {
                                          // ReadEntry stands to the left of the && on purpose:
                                          // with bAllRead first, one refused entry would
                                          // short-circuit the test and keep the later ones from
                                          // loading.
                                          bAllRead = ReadEntry(pLua, iEntry, uInstances, oOut) && bAllRead;
                                          return true;
                                      });
    return bList && bAllRead;
}

} // namespace Corvane::GameServices
