/*
 * Tests how a Lua data file is turned into native values. LuaDataFile::Read runs the file and
 * hands its table to a reader function; the result is 0 if the reader accepts it, CV_E_FAILED if
 * it refuses or the file does not run, and CV_E_MISSING if there is no file. The reason can be
 * read from DataRefusal, and files that fail to run or fields that are refused also leave
 * DataCheck reports. Both are shared state, as is the data folder, so the fixture clears the
 * refusal and puts the folder back.
 */
#include "Corvane/Core/LuaDataFile.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataRefusal.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/LuaTableReader.h"
#include "tests/Support/QuietDataChecks.h"
#include "tests/Support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lua.hpp>

using Corvane::Core::DataCheck;
using Corvane::Core::DataRefusal;
using Corvane::Core::FileSystemController;
using Corvane::Core::LuaDataFile;
using Corvane::Core::LuaScript;
using Corvane::Core::LuaTableReader;
using Corvane::Core::Testing::TempFolder;
using testing::HasSubstr;

namespace
{

// Written in capitals although the file is created as "Test.lua": the lookup must ignore case, and
// messages repeat the path as it was asked for.
constexpr const char* s_szPath = "DATA:/TEST.LUA";

class LuaDataFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DataRefusal::Clear();
        // Saved before the temporary folder replaces it, so that TearDown can give later tests the
        // folder they expect.
        m_oPreviousData = FileSystemController::GetInstance().GetDataFolder();
        FileSystemController::GetInstance().SetDataFolder(m_oFolder.GetPath());
    }
    void TearDown() override
    {
        // Removes the host that one of the tests creates, so that its globals do not reach the
        // next test.
        LuaScript::DestroyInstance();
        FileSystemController::GetInstance().SetDataFolder(m_oPreviousData);
        DataRefusal::Clear();
    }

    // Reads the file with a reader that takes the number field "Laps" into m_dLaps.
    int ReadLaps(const std::string& sText)
    {
        m_oFolder.WriteFile("Test.lua", sText);
        return LuaDataFile::Read(s_szPath, "test file",
                                 [this](lua_State* pLua, int iTable)
                                 {
                                     // PushField leaves one value on the stack whatever its type,
                                     // so the single pop below is right even when the field is
                                     // absent or wrong. The type is tested because lua_tonumber
                                     // would also accept a string such as '3'.
                                     const bool bNumber =
                                         LuaTableReader::PushField(pLua, iTable, "Laps") == LUA_TNUMBER;
                                     m_dLaps = lua_tonumber(pLua, -1);
                                     lua_pop(pLua, 1);
                                     // Height above the file's table after the pop; 0 means that
                                     // the reader left nothing behind.
                                     m_iTopLeft = lua_gettop(pLua) - iTable;
                                     return bNumber;
                                 });
    }

    TempFolder m_oFolder;
    std::filesystem::path m_oPreviousData;
    // Stays at -1 if the reader never runs; a reader that meets the string 'three' stores 0
    // instead.
    double m_dLaps = -1.0;
    int m_iTopLeft = -1;

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(LuaDataFileTest, TheReaderGetsTheFilesTableAndTheResultSaysWhetherItTookIt)
{
    EXPECT_EQ(ReadLaps("Laps = 3"), 0);
    EXPECT_EQ(m_dLaps, 3.0);
    EXPECT_EQ(m_iTopLeft, 0);
    EXPECT_TRUE(DataCheck::GetReports().empty());
    EXPECT_TRUE(DataRefusal::GetLast().empty());

    // The file runs without error here; it is the reader's false that makes the result a failure.
    EXPECT_EQ(ReadLaps("Laps = 'three'"), CV_E_FAILED);
    EXPECT_EQ(DataRefusal::GetLast(), "DATA:/TEST.LUA: contents refused (see the data checks)");

    // No file: noted, no data check; the caller decides.
    std::filesystem::remove(m_oFolder.GetPath() / "Test.lua");
    // This reader would accept anything, so the result can only come from the file being absent.
    EXPECT_EQ(LuaDataFile::Read(s_szPath, "test file", [](lua_State*, int) { return true; }), CV_E_MISSING);
    EXPECT_EQ(DataRefusal::GetLast(), "DATA:/TEST.LUA: not found");
    EXPECT_TRUE(DataCheck::GetReports().empty());
}

TEST_F(LuaDataFileTest, AFileThatDoesNotRunIsReportedNamingIt)
{
    struct Case
    {
        const char* szText;
        const char* szRefusal;
    };
    // The three files fail at different stages: while compiling, while running, and by using up
    // the instruction budget. Each message still gives path and line.
    const Case aCases[] = {
        {"Laps = {", "DATA:/TEST.LUA: line 1: unexpected symbol near '<eof>'"},
        {"Laps = nil .. 1", "DATA:/TEST.LUA: line 1: attempt to concatenate a nil value"},
        {"Laps = 3 while true do end", "DATA:/TEST.LUA: line 1: runs past its budget of 20000000 "
                                       "instructions"},
    };
    for (const Case& oCase : aCases)
    {
        // Reports add up over the loop, and each case must leave exactly one.
        DataCheck::ClearReports();
        EXPECT_EQ(ReadLaps(oCase.szText), CV_E_FAILED) << oCase.szText;
        EXPECT_EQ(m_dLaps, -1.0) << "the reader never ran";
        EXPECT_EQ(DataRefusal::GetLast(), oCase.szRefusal);
        const auto vReports = DataCheck::GetReports();
        ASSERT_EQ(vReports.size(), 1u) << oCase.szText;
        EXPECT_EQ(vReports[0].m_sExpression, "bFileRuns");
        EXPECT_EQ(vReports[0].m_sContext, "test file DATA:/TEST.LUA");
    }
}

// Each table the reader meets carries a metatable whose every event raises: reads are raw, so none runs.
TEST_F(LuaDataFileTest, NoMetamethodOfTheFileRunsWhileItIsRead)
{
    // The metatable goes on the file's own environment last, because from then on setting a new
    // global would call __newindex and raise an error in the file itself.
    m_oFolder.WriteFile("Test.lua", "local boom = { __index = function() error('index') end,\n"
                                    "  __newindex = function() error('newindex') end,\n"
                                    "  __len = function() error('len') end, __pairs = error }\n"
                                    "Item = setmetatable({ Text = 'GUI_BACK' }, boom)\n"
                                    "List = setmetatable({ 'a', 'b' }, boom)\n"
                                    "setmetatable(getfenv(1), boom)\n");
    std::string sText;
    // The item has no Action. An absent field counts as read and leaves the variable alone, so
    // "none" must survive.
    std::string sAction = "none";
    std::size_t uCount = 0;
    const int iResult = LuaDataFile::Read(s_szPath, "test file",
                                          [&](lua_State* pLua, int iTable)
                                          {
                                              LuaTableReader::PushField(pLua, iTable, "Item");
                                              // Index -1 means Item in all three calls, which
                                              // holds only because each helper leaves the stack as
                                              // it found it.
                                              const bool bRead =
                                                  LuaTableReader::ReadString(pLua, -1, "Text", sText) &&
                                                  LuaTableReader::ReadString(pLua, -1, "Action", sAction) &&
                                                  LuaTableReader::HasOnlyFields(pLua, -1, {"Text", "Action"});
                                              LuaTableReader::PushField(pLua, iTable, "List");
                                              // lua_objlen gives the raw length, so the __len of
                                              // the list is not called.
                                              uCount = lua_objlen(pLua, -1);
                                              LuaTableReader::PushField(pLua, iTable, "Missing");
                                              // Looking up an absent name would raise an error
                                              // through __index if the read were not raw; nil
                                              // shows that it is.
                                              const bool bMissing = lua_isnil(pLua, -1);
                                              // Takes off Item, List and Missing together.
                                              lua_pop(pLua, 3);
                                              return bRead && bMissing;
                                          });
    EXPECT_EQ(iResult, 0);
    EXPECT_EQ(sText, "GUI_BACK");
    EXPECT_EQ(sAction, "none");
    EXPECT_EQ(uCount, 2u);
    EXPECT_TRUE(DataCheck::GetReports().empty());
}

TEST_F(LuaDataFileTest, TheFieldHelpersReportWhatTheyRefuseByName)
{
    m_oFolder.WriteFile("Test.lua", "Item = { Text = 'GUI_BACK', Actoin = 'Go()' }\nOther = { Text = 3 }\n");
    const auto ReadItems = [](const LuaPlus::LuaObject& oFile)
    {
        std::string sText;
        const LuaPlus::LuaObject oItem = oFile["Item"];
        oItem.Push();
        lua_State* pLua = oItem.GetCState();
        const bool bString = LuaTableReader::ReadString(pLua, -1, "Text", sText);
        lua_pop(pLua, 1);
        oFile["Other"].Push();
        const bool bOther = LuaTableReader::ReadString(pLua, -1, "Text", sText);
        lua_pop(pLua, 1);
        // The calls run from left to right, which fixes the order of the reports below. "Text"
        // exists only inside the items, so oFile["Text"] is nil and is refused as a whole, with no
        // field named in the report.
        return bString && !bOther && !LuaTableReader::HasOnlyFields(oItem, {"Text", "Action"}) &&
               !LuaTableReader::HasOnlyFields(oFile["Text"], {"Text"});
    };
    EXPECT_EQ(LuaDataFile::ReadTable(s_szPath, "test file", ReadItems), 0);
    std::vector<std::string> vContexts;
    for (const Corvane::Core::DataCheckReport& oReport : DataCheck::GetReports())
    {
        vContexts.push_back(oReport.m_sContext);
    }
    EXPECT_THAT(vContexts, testing::ElementsAre("test file DATA:/TEST.LUA, field Text",
                                                "test file DATA:/TEST.LUA, unknown field Actoin",
                                                "test file DATA:/TEST.LUA"));
}

// The engine's host is left as it was, whatever a file does to the globals it sees.
TEST_F(LuaDataFileTest, AFileNeverReachesTheEnginesLuaHost)
{
    // The host exists and holds a value of its own before the file runs; otherwise there would be
    // nothing for the file to overwrite.
    LuaScript* pHost = LuaScript::CreateInstance();
    ASSERT_EQ(pHost->DoString("Game = 'GameTruck'"), 0);
    EXPECT_EQ(
        ReadLaps("Laps = 1\n_G.Game = 'hijacked'\nstring.upper = nil\nsetmetatable(_G, { __index = error })\n"
                 "Seen = Game\n"),
        0);
    // Run in the host, this checks three things: its Game is unchanged, its string library is
    // whole, and the file's Laps has not appeared there.
    EXPECT_EQ(pHost->DoString("assert(Game == 'GameTruck' and string.upper('a') == 'A' and Laps == nil)"), 0)
        << pHost->GetLastError();
    EXPECT_EQ(lua_gettop(pHost->GetState()), 0);
}
