/*
 * Checks a factory that runs a Lua configuration file and turns the table entries of one named
 * table into records, along with an enumeration of their names. LapRecord is the record type: it
 * is default-constructed, then its Build gets the entry's Lua object and its key. Tests write a
 * file, call Load and compare records and enumeration as flat strings made by Records and Entries.
 * Failures are followed through Load's result, the DataCheck reports and, for files that fail
 * while running, the DataRefusal text.
 */
#include "QelUtils/Common/QelFactory.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataRefusal.h"
#include "Corvane/Core/LuaScript.h"
#include "QelUtils/Common/LuaPlusWrapper.h"
#include "tests/Support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <lua.hpp>

using Corvane::Core::DataCheck;
using Corvane::Core::LuaScript;
using Corvane::Core::StringId;
using LuaPlus::LuaPlusWrapper;
using testing::HasSubstr;

namespace
{

// A record with one required field; it counts the records alive so that tests see what was destroyed.
struct LapRecord
{
    LapRecord() { ++s_iAlive; }
    ~LapRecord() { --s_iAlive; }
    // A copy made by the compiler's own constructor would not raise s_iAlive, yet its destructor
    // would lower it, so copying is ruled out.
    LapRecord(const LapRecord&) = delete;
    LapRecord& operator=(const LapRecord&) = delete;

    bool Build(const LuaPlus::LuaObject& LuaObj, const StringId& oKey)
    {
        // The name is set before the check, so a record whose laps cannot be read still knows its
        // name.
        m_oName = oKey;
        // CV_TEST reports a failed read and passes the result on. A refused read leaves m_iLaps at
        // -1, which the tests then see in the record.
        return CV_TEST(LuaPlusWrapper::Get(LuaObj["Laps"], m_iLaps));
    }

    StringId m_oName;
    int m_iLaps = -1;
    static int s_iAlive;
};

int LapRecord::s_iAlive = 0;

constexpr const char* s_szPath = "TUNING:/RACES.CFG";

class QelFactoryTest : public Corvane::Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_pLua = LuaScript::GetInstance();
    }
    void TearDown() override
    {
        // Holds for failed loads too: whichever way Load ends, it must leave nothing on the Lua
        // stack.
        EXPECT_EQ(lua_gettop(m_pLua->GetState()), 0);
        EngineFixture::TearDown();
    }

    // The file is written as Races.cfg but loaded as RACES.CFG, so these tests also rely on the
    // path lookup ignoring case.
    void WriteRaces(const std::string& sText) const { m_oData.WriteFile("Tuning/Races.cfg", sText); }

    // "name=laps" for every record in name order, and "value:name" for every enumeration entry.
    static std::vector<std::string> Records(const QelFactory<LapRecord>& oFactory)
    {
        std::vector<std::string> vOut;
        oFactory.ForEachRecord(
            [&](const StringId& oName, const LapRecord& oRecord)
            { vOut.push_back(oName.GetString() + "=" + std::to_string(oRecord.m_iLaps)); });
        return vOut;
    }
    static std::vector<std::string> Entries(const QelFactory<LapRecord>& oFactory)
    {
        std::vector<std::string> vOut;
        const Corvane::Core::DynamicStringEnum& oEnum = oFactory.GetEnumeration();
        // The index is the position in the table and m_iValue the number stored there; the two
        // differ by one when there is no none choice.
        for (int i = 0; i < oEnum.SizeOf(); ++i)
        {
            vOut.push_back(std::to_string(oEnum.GetTable()[i].m_iValue) + ":" +
                           oEnum.GetTable()[i].m_oName.c_str());
        }
        return vOut;
    }

    LuaScript* m_pLua = nullptr;
};

} // namespace

TEST_F(QelFactoryTest, TableEntriesBecomeRecordsInNameOrder)
{
    // The number key 7 becomes the name "7", which sorts before the letters. Beach is a table, but
    // its Laps is text, so its Build fails.
    WriteRaces("Races = {\n"
               "  Canyon = { Laps = 3 }, x = 5, Alps = { Laps = 1 },\n"
               "  Beach = { Laps = 'three' }, [7] = { Laps = 7 }, Dunes = 'not a table',\n"
               "}\n");
    {
        // The inner block ends the factory's life, so that the last check can see its four records
        // destroyed.
        QelFactory<LapRecord> oFactory;
        ASSERT_TRUE(oFactory.Load(s_szPath, "Races", false)) << m_pLua->GetLastError();

        // A record whose Build failed stays, with its defaults; entries that are not tables make none.
        EXPECT_THAT(Records(oFactory), testing::ElementsAre("7=7", "Alps=1", "Beach=-1", "Canyon=3"));
        // Enumeration values start at 1 while GetAt counts from 0: Alps has value 2 but index 1,
        // and index 4 is already past the end.
        EXPECT_THAT(Entries(oFactory), testing::ElementsAre("1:7", "2:Alps", "3:Beach", "4:Canyon"));
        EXPECT_EQ(oFactory.GetCount(), 4u);
        EXPECT_EQ(LapRecord::s_iAlive, 4);
        EXPECT_EQ(oFactory.Find("Canyon")->m_oName, StringId("Canyon"));
        EXPECT_EQ(oFactory.Find("x"), nullptr);
        EXPECT_EQ(oFactory.Find("Dunes"), nullptr);
        EXPECT_EQ(oFactory.GetAt(1), oFactory.Find("Alps"));
        EXPECT_EQ(oFactory.GetAt(4), nullptr);
        EXPECT_EQ(oFactory.GetEnumeration().FindElement("Beach")->m_iValue, 3);
        EXPECT_EQ(oFactory.GetEnumeration().FindElement("x"), nullptr);

        const auto vReports = DataCheck::GetReports();
        // The one report comes from Beach; skipping x and Dunes raises none.
        ASSERT_EQ(vReports.size(), 1u);
        EXPECT_THAT(vReports[0].m_sExpression, HasSubstr("LuaObj[\"Laps\"]"));
    }
    EXPECT_EQ(LapRecord::s_iAlive, 0);
}

TEST_F(QelFactoryTest, LoadFailuresLeaveTheFactoryEmpty)
{
    struct Case
    {
        const char* szText; // null: no file at all
        const char* szTable;
        bool bLoaded;
        const char* szReport; // the data check raised, or "" for none
    };
    // A missing file fails without a report, while a file that does not run, or lacks the table,
    // raises one. An empty table counts as loaded.
    const Case aCases[] = {
        {"Races = {}\n", "Races", true, ""},
        {nullptr, "Races", false, ""},
        {"Races = { Alps = { Laps = 1 } \n", "Races", false, "bFileRuns"},
        {"Races = { Alps = { Laps = 1 } }\n", "Missing", false, "obj.IsTable()"},
        {"Races = 5\n", "Races", false, "obj.IsTable()"},
        // Names the file lacks fall back to the globals; the table must still come from the file.
        {"Races = { Alps = { Laps = 1 } }\n", "math", false, "obj.IsTable()"},
        // The file's own table is read, whatever the file does to the globals.
        {"Races = {}\n_G.QelFactories = 5\n", "Races", true, ""},
    };
    for (const Case& oCase : aCases)
    {
        // Without this the file of the case before would still be there for the case that needs
        // none. Removing an absent file is no error, so the first case passes too.
        std::filesystem::remove(m_oData.GetPath() / "Tuning/Races.cfg");
        if (oCase.szText != nullptr)
        {
            WriteRaces(oCase.szText);
        }
        DataCheck::ClearReports();
        QelFactory<LapRecord> oFactory;
        EXPECT_EQ(oFactory.Load(s_szPath, oCase.szTable, false), oCase.bLoaded) << oCase.szTable;
        // The tables that do load here are empty, so the count is 0 for successes and failures
        // alike.
        EXPECT_EQ(oFactory.GetCount(), 0u);
        EXPECT_EQ(oFactory.GetEnumeration().SizeOf(), 0);
        // Path and table name are kept even when the load failed.
        EXPECT_EQ(oFactory.GetPath(), s_szPath);
        EXPECT_EQ(oFactory.GetTableName(), oCase.szTable);

        const auto vReports = DataCheck::GetReports();
        ASSERT_EQ(vReports.size(), oCase.szReport[0] != '\0' ? 1u : 0u) << oCase.szTable;
        if (!vReports.empty())
        {
            EXPECT_EQ(vReports[0].m_sExpression, oCase.szReport);
            EXPECT_EQ(vReports[0].m_sContext, "tuning table TUNING:/RACES.CFG");
        }
    }
}

TEST_F(QelFactoryTest, TablesOfAnEarlierFileDoNotPassForTheNextFilesTables)
{
    m_oData.WriteFile("Tuning/Colors.cfg", "Colors = { Red = { Laps = 1 } }\n");
    WriteRaces("Races = { Alps = { Laps = 1 } }\n");
    QelFactory<LapRecord> oColors;
    QelFactory<LapRecord> oRaces;
    ASSERT_TRUE(oColors.Load("TUNING:/COLORS.CFG", "Colors", false));
    ASSERT_TRUE(oRaces.Load(s_szPath, "Races", false));
    // The Colors table came from the other file, so this load must fail; the failure leaves the
    // records of the load before it in place.
    EXPECT_FALSE(oRaces.Load(s_szPath, "Colors", false));
    EXPECT_THAT(Records(oRaces), testing::ElementsAre("Alps=1"));
}

TEST_F(QelFactoryTest, ASecondLoadAddsNewNamesAndKeepsTheFirstRecords)
{
    QelFactory<LapRecord> oFactory;
    WriteRaces("Races = { Canyon = { Laps = 3 }, Alps = { Laps = 1 } }\n");
    ASSERT_TRUE(oFactory.Load(s_szPath, "Races", false));
    // Kept to show below that the second load leaves the same object in place, so pointers to
    // records stay good.
    LapRecord* pAlps = oFactory.Find("Alps");
    WriteRaces("Races = { Alps = { Laps = 99 }, Beach = { Laps = 2 } }\n");
    ASSERT_TRUE(oFactory.Load(s_szPath, "Races", false));

    // Alps keeps 1 and does not take the 99. Beach sorts between the two old names, so the
    // enumeration is numbered anew and Canyon moves from 2 to 3; a value remembered from before a
    // load may then mean another record.
    EXPECT_THAT(Records(oFactory), testing::ElementsAre("Alps=1", "Beach=2", "Canyon=3"));
    EXPECT_THAT(Entries(oFactory), testing::ElementsAre("1:Alps", "2:Beach", "3:Canyon"));
    EXPECT_EQ(oFactory.Find("Alps"), pAlps);
    EXPECT_EQ(LapRecord::s_iAlive, 3);
}

TEST_F(QelFactoryTest, TheNoneChoiceComesFirstAndHasNoRecord)
{
    QelFactory<LapRecord> oFactory;
    WriteRaces("Races = { Canyon = { Laps = 3 }, Alps = { Laps = 1 } }\n");
    ASSERT_TRUE(oFactory.Load(s_szPath, "Races", true));
    // Loading again must not add a second none entry.
    ASSERT_TRUE(oFactory.Load(s_szPath, "Races", true));

    EXPECT_THAT(Entries(oFactory), testing::ElementsAre("0:<NONE>", "1:Alps", "2:Canyon"));
    EXPECT_THAT(Records(oFactory), testing::ElementsAre("Alps=1", "Canyon=3"));
    EXPECT_EQ(oFactory.GetCount(), 2u);
    EXPECT_EQ(oFactory.Find("<NONE>"), nullptr);
    // The none choice takes value 0 in the enumeration but no index among the records, so GetAt(0)
    // is Alps, whose value is 1.
    EXPECT_EQ(oFactory.GetAt(0), oFactory.Find("Alps"));
}

TEST_F(QelFactoryTest, FilesThatReachForTheSystemAreRefusedAndRunNothing)
{
    const std::filesystem::path oMarker = m_oData.GetPath() / "ran";
    struct Case
    {
        std::string sCall;
        const char* szMessage;
    };
    const Case aCases[] = {
        {"os.execute('touch " + oMarker.string() + "')",
         "line 2: attempt to index global 'os' (a nil value)"},
        {"io.open('" + oMarker.string() + "', 'w')", "line 2: attempt to index global 'io' (a nil value)"},
    };
    for (const Case& oCase : aCases)
    {
        WriteRaces("Races = { Alps = { Laps = 1 } }\n" + oCase.sCall + "\n");
        QelFactory<LapRecord> oFactory;
        DataCheck::ClearReports();
        EXPECT_FALSE(oFactory.Load(s_szPath, "Races", false)) << oCase.sCall;
        // The refusal text starts with the path as it was given to Load, followed by Lua's
        // message.
        EXPECT_EQ(Corvane::Core::DataRefusal::GetLast(),
                  std::string("TUNING:/RACES.CFG: ") + oCase.szMessage);
        ASSERT_EQ(DataCheck::GetReports().size(), 1u);
        EXPECT_EQ(DataCheck::GetReports()[0].m_sExpression, "bFileRuns");
        EXPECT_EQ(oFactory.GetCount(), 0u);
        // The marker would exist if either call had reached the system.
        EXPECT_FALSE(std::filesystem::exists(oMarker)) << oCase.sCall;
    }
}
