#include "Corvane/Core/LuaTableReader.h"

#include "Corvane/Core/DataCheck.h"
#include "tests/Support/QuietDataChecks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lua.hpp>

#include <limits>
#include <memory>
#include <vector>

using Corvane::Core::DataCheck;
using Corvane::Core::LuaTableReader;

namespace
{

// A table built from Lua text on a state of its own, at stack slot 1.
class LuaTableReaderTest : public testing::Test
{
protected:
    lua_State* Table(const char* szTable)
    {
        const std::string sChunk = std::string("return ") + szTable;
        EXPECT_EQ(luaL_dostring(m_pLua.get(), sChunk.c_str()), 0) << szTable;
        EXPECT_EQ(lua_gettop(m_pLua.get()), 1);
        return m_pLua.get();
    }

    static std::vector<std::string> Contexts()
    {
        std::vector<std::string> vContexts;
        for (const Corvane::Core::DataCheckReport& oReport : DataCheck::GetReports())
        {
            vContexts.push_back(oReport.m_sContext);
        }
        return vContexts;
    }

    std::unique_ptr<lua_State, void (*)(lua_State*)> m_pLua{luaL_newstate(), &lua_close};

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

// A whole number must be a Lua number, whole and in range: a string that looks like one, a fraction, a
// value past the range and NaN are refused and leave the value as it was.
TEST_F(LuaTableReaderTest, AWholeNumberIsANumberWholeAndInRange)
{
    lua_State* pLua = Table("{ Laps = 3, Low = 0, Half = 2.5, Text = '7', Big = 1e12, Nan = 0/0 }");
    struct Case
    {
        const char* szField;
        bool bWhole;
        double dRead;
    };
    const Case aCases[] = {{"Laps", true, 3.0},   {"Low", true, 0.0},   {"Half", false, -1.0},
                           {"Text", false, -1.0}, {"Big", false, -1.0}, {"Nan", false, -1.0},
                           {"None", false, -1.0}};
    for (const Case& oCase : aCases)
    {
        double dValue = -1.0;
        EXPECT_EQ(LuaTableReader::ReadWhole(pLua, 1, oCase.szField, 0.0, 1.0e9, dValue), oCase.bWhole)
            << oCase.szField;
        EXPECT_EQ(dValue, oCase.dRead) << oCase.szField;
        EXPECT_EQ(lua_gettop(pLua), 1) << oCase.szField;
    }
    double dText = -1.0;
    EXPECT_EQ(LuaTableReader::ReadNumber(pLua, -1, "Text", dText), LUA_TSTRING);
    EXPECT_EQ(dText, -1.0);
    EXPECT_EQ(LuaTableReader::ReadNumber(pLua, -1, "Half", dText), LUA_TNUMBER);
    EXPECT_EQ(dText, 2.5);
    EXPECT_FALSE(LuaTableReader::IsWholeInRange(std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0));
    EXPECT_TRUE(DataCheck::GetReports().empty()) << "the caller's rule reports a refused number";
}

// An optional field is taken when it is absent (the value stays) or of its kind; another kind is refused
// with a data check naming the field, and so is an unknown key.
TEST_F(LuaTableReaderTest, OptionalFieldsOfAnotherKindAreReportedByName)
{
    lua_State* pLua = Table("{ Text = 'GUI_BACK', Loop = true, Flag = 1, Title = false, List = 3 }");
    std::string sText = "none";
    std::string sTitle = "none";
    std::string sAction = "none";
    bool bLoop = false;
    bool bFlag = true;
    bool bAbsent = true;
    EXPECT_TRUE(LuaTableReader::ReadString(pLua, 1, "Text", sText));
    EXPECT_TRUE(LuaTableReader::ReadString(pLua, 1, "Action", sAction));
    EXPECT_TRUE(LuaTableReader::ReadFlag(pLua, 1, "Loop", bLoop));
    EXPECT_TRUE(LuaTableReader::ReadFlag(pLua, 1, "Absent", bAbsent));
    EXPECT_TRUE(DataCheck::GetReports().empty());
    EXPECT_FALSE(LuaTableReader::ReadString(pLua, 1, "Title", sTitle));
    EXPECT_FALSE(LuaTableReader::ReadFlag(pLua, 1, "Flag", bFlag));
    EXPECT_FALSE(LuaTableReader::ReadListField(pLua, 1, "List", [](int) { return true; }));
    EXPECT_FALSE(LuaTableReader::HasOnlyFields(pLua, 1, {"Text", "Loop", "Flag", "Title"}));
    EXPECT_EQ(lua_gettop(pLua), 1);
    EXPECT_EQ(sText, "GUI_BACK");
    EXPECT_EQ(sAction, "none");
    EXPECT_EQ(sTitle, "none");
    EXPECT_TRUE(bLoop);
    EXPECT_TRUE(bFlag);
    EXPECT_TRUE(bAbsent);
    EXPECT_THAT(Contexts(),
                testing::ElementsAre("field Title", "field Flag", "field List", "unknown field List"));
}

// Entries are read in order, each on top of the stack, until the reader refuses one; what a reader leaves
// on the stack goes with its entry. An absent list field reads no entry.
TEST_F(LuaTableReaderTest, EntriesAreReadInOrderUntilOneIsRefused)
{
    lua_State* pLua = Table("{ Laps = { 10, 20, 30, 40 }, Names = { 'a', 'b' } }");
    std::vector<double> vRead;
    const auto ReadBelowThirty = [&](int iEntry)
    {
        EXPECT_EQ(iEntry, lua_gettop(pLua));
        vRead.push_back(lua_tonumber(pLua, iEntry));
        lua_pushnil(pLua); // left behind on purpose
        return vRead.back() < 30.0;
    };
    EXPECT_FALSE(LuaTableReader::ReadListField(pLua, 1, "Laps", ReadBelowThirty));
    EXPECT_EQ(vRead, (std::vector<double>{10.0, 20.0, 30.0}));
    EXPECT_EQ(lua_gettop(pLua), 1);
    EXPECT_TRUE(LuaTableReader::ReadListField(pLua, 1, "None", ReadBelowThirty));
    EXPECT_EQ(vRead.size(), 3u);

    const LuaPlus::LuaObject oTable(pLua, 1);
    std::vector<std::string> vNames;
    EXPECT_TRUE(LuaTableReader::ReadEntries(oTable["Names"],
                                            [&](const LuaPlus::LuaObject& oName)
                                            {
                                                vNames.push_back(oName.GetString());
                                                return true;
                                            }));
    EXPECT_EQ(vNames, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(DataCheck::GetReports().empty());
    EXPECT_FALSE(LuaTableReader::ReadEntries(oTable["None"], [](const LuaPlus::LuaObject&) { return true; }));
    EXPECT_EQ(DataCheck::GetReports().size(), 1u) << "a list that is no table is reported";
}
