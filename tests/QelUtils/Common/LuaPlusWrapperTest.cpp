/*
 * Checks how typed values are read out of a Lua table that a configuration file filled. The
 * fixture writes one record file and runs it into the table QelFactories; Field then picks a
 * member, which the tests pass to the LuaPlusWrapper::Get overloads. Targets are filled beforehand
 * with a known value, so that a refused read can be seen to leave them alone. Refusals are silent
 * except for vectors read from too short a table, which raise a DataCheck report.
 */
#include "QelUtils/Common/LuaPlusWrapper.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaScript.h"
#include "Platform/LuaPlus/LuaState.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <lua.hpp>

using Corvane::Core::DataCheck;
using Corvane::Core::LuaScript;
using Corvane::Core::StringId;
using Corvane::Math::Vector3;
using Corvane::Math::Vector4;
using LuaPlus::LuaObject;
using LuaPlus::LuaPlusWrapper;

namespace
{

// One record as a configuration file writes it, run the way the record factory runs its files.
constexpr const char* s_szRecordFile = "Record = {\n"
                                       "  Name = 'Truck', Embedded = 'A\\0B', Table = {}, Digits = '7',\n"
                                       "  Count = 42, Negative = -1, Fraction = 2.5, Wide = 4294967295,\n"
                                       "  Ratio = 0.25,\n"
                                       "  Vec2 = { 1, 2 }, Vec3 = { 1, 2, 3 }, Vec4 = { 1, 2, 3, 4 },\n"
                                       "  Vec5 = { 1, 2, 3, 4, 5 },\n"
                                       "  List = { 'x', 'y', 'z' }, Mixed = { 'A', true, 'B' },\n"
                                       "  Leading = { 5, 'B' }, Empty = {},\n"
                                       "}\n";

class LuaPlusWrapperTest : public Corvane::Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_pLua = LuaScript::GetInstance();
        // A global that the record file does not define; TextReadersTakeOnlyStrings uses it to
        // show that field reads do not fall through to the globals.
        ASSERT_EQ(m_pLua->DoString("Shadow = 'from the globals'"), 0);
        m_oData.WriteFile("Tuning/RECORD.CFG", s_szRecordFile);
        // The second argument names the table that receives what the file defines; Root looks it
        // up by the same name.
        ASSERT_EQ(m_pLua->DoFile("TUNING:/RECORD.CFG", "QelFactories"), 0) << m_pLua->GetLastError();
    }
    void TearDown() override
    {
        // Every read leaves the Lua stack as it found it.
        EXPECT_EQ(lua_gettop(m_pLua->GetState()), 0);
        EngineFixture::TearDown();
    }

    LuaObject Root() const { return LuaPlus::LuaState(m_pLua->GetState()).GetGlobal("QelFactories"); }
    // An absent name still gives an object that can be passed to Get, which then returns false.
    LuaObject Field(const char* szName) const { return Root()["Record"][szName]; }

    LuaScript* m_pLua = nullptr;
};

} // namespace

TEST_F(LuaPlusWrapperTest, TextReadersTakeOnlyStrings)
{
    struct Case
    {
        const char* szField;
        bool bRead;
        const char* szText;
    };
    // Embedded holds an A, a zero byte and a B in Lua, and both readers stop at the zero and give
    // "A". Digits is text although it looks like a number, so it is read; Count is a number and is
    // refused, although Lua itself would turn it into text.
    const Case aCases[] = {
        {"Name", true, "Truck"},   {"Embedded", true, "A"},  {"Digits", true, "7"},
        {"Absent", false, "keep"}, {"Table", false, "keep"}, {"Count", false, "keep"},
        {"Vec3", false, "keep"},
    };
    for (const Case& oCase : aCases)
    {
        std::string sText = "keep";
        StringId oName("keep");
        EXPECT_EQ(LuaPlusWrapper::Get(Field(oCase.szField), sText), oCase.bRead) << oCase.szField;
        EXPECT_EQ(LuaPlusWrapper::Get(Field(oCase.szField), oName), oCase.bRead) << oCase.szField;
        EXPECT_EQ(sText, oCase.szText) << oCase.szField;
        EXPECT_EQ(oName, StringId(oCase.szText)) << oCase.szField;
    }
    // The file's table falls back to the globals for names it lacks; a field read must not.
    std::string sText = "keep";
    EXPECT_FALSE(LuaPlusWrapper::Get(Root()["Shadow"], sText));
    EXPECT_EQ(sText, "keep");
    EXPECT_TRUE(DataCheck::GetReports().empty());
}

TEST_F(LuaPlusWrapperTest, NumberReadersTakeOnlyNumbers)
{
    struct Case
    {
        const char* szField;
        bool bInteger;
        int iValue;
        unsigned int uValue;
        bool bNumber;
        float fValue;
    };
    // The integer readers keep the low 32 bits: -1 read as unsigned gives 4294967295, and
    // 4294967295 read as int gives -1. Fraction is refused by them, not cut to 2, so the 9 stays.
    // The text '7' is no number for any of the three readers.
    const Case aCases[] = {
        {"Count", true, 42, 42u, true, 42.0f},
        {"Negative", true, -1, 4294967295u, true, -1.0f},
        {"Wide", true, -1, 4294967295u, true, 4294967295.0f},
        {"Fraction", false, 9, 9u, true, 2.5f},
        {"Ratio", false, 9, 9u, true, 0.25f},
        {"Digits", false, 9, 9u, false, 9.0f},
        {"Absent", false, 9, 9u, false, 9.0f},
        {"Vec3", false, 9, 9u, false, 9.0f},
    };
    for (const Case& oCase : aCases)
    {
        // No field holds 9, so a 9 afterwards means the reader did not write.
        int iValue = 9;
        unsigned int uValue = 9;
        float fValue = 9.0f;
        EXPECT_EQ(LuaPlusWrapper::Get(Field(oCase.szField), iValue), oCase.bInteger) << oCase.szField;
        EXPECT_EQ(LuaPlusWrapper::Get(Field(oCase.szField), uValue), oCase.bInteger) << oCase.szField;
        EXPECT_EQ(LuaPlusWrapper::Get(Field(oCase.szField), fValue), oCase.bNumber) << oCase.szField;
        EXPECT_EQ(iValue, oCase.iValue) << oCase.szField;
        EXPECT_EQ(uValue, oCase.uValue) << oCase.szField;
        EXPECT_EQ(fValue, oCase.fValue) << oCase.szField;
    }
    EXPECT_TRUE(DataCheck::GetReports().empty());
}

TEST_F(LuaPlusWrapperTest, StringListHasOneElementPerEntry)
{
    struct Case
    {
        const char* szField;
        bool bRead;
        std::vector<std::string> vExpected;
    };
    const std::vector<std::string> vKept = {"kept"};
    // An entry that is not a string repeats the one before it, so { 'A', true, 'B' } gives A, A,
    // B. With nothing before it the entry is empty: { 5, 'B' } gives "" and B. An empty table is a
    // successful read that clears the list, while a value that is no table leaves the old
    // contents.
    const Case aCases[] = {
        {"List", true, {"x", "y", "z"}}, {"Mixed", true, {"A", "A", "B"}},
        {"Leading", true, {"", "B"}},    {"Empty", true, {}},
        {"Name", false, vKept},          {"Absent", false, vKept},
    };
    for (const Case& oCase : aCases)
    {
        std::vector<std::string> vList = vKept;
        EXPECT_EQ(LuaPlusWrapper::Get(Field(oCase.szField), vList), oCase.bRead) << oCase.szField;
        EXPECT_EQ(vList, oCase.vExpected) << oCase.szField;
    }
    EXPECT_TRUE(DataCheck::GetReports().empty());
}

TEST_F(LuaPlusWrapperTest, VectorsTakeTheFirstEntriesAndReportShortTables)
{
    // bFour chooses the Vector4 reader over the Vector3 one. A 9 in vExpected marks a component
    // the reader must not have written.
    struct Case
    {
        const char* szField;
        bool bFour;
        bool bRead;
        Vector4 vExpected;
        bool bReported;
    };
    // Too short a table is still read as far as it goes: Vec2 read as three writes 1 and 2, leaves
    // the 9, then fails with a report. Longer tables are fine, and the extra entries are ignored.
    // A value that is no table at all fails without a report.
    const Case aCases[] = {
        {"Vec3", false, true, {1, 2, 3, 9}, false},  {"Vec4", false, true, {1, 2, 3, 9}, false},
        {"Vec2", false, false, {1, 2, 9, 9}, true},  {"Empty", false, false, {9, 9, 9, 9}, true},
        {"Name", false, false, {9, 9, 9, 9}, false}, {"Absent", false, false, {9, 9, 9, 9}, false},
        {"Vec4", true, true, {1, 2, 3, 4}, false},   {"Vec5", true, true, {1, 2, 3, 4}, false},
        {"Vec3", true, false, {1, 2, 3, 9}, true},   {"Count", true, false, {9, 9, 9, 9}, false},
    };
    for (const Case& oCase : aCases)
    {
        // Reports pile up from case to case, so they are cleared to make the count below belong to
        // this case alone.
        DataCheck::ClearReports();
        Vector4 vRead(9, 9, 9, 9);
        if (oCase.bFour)
        {
            EXPECT_EQ(LuaPlusWrapper::Get(Field(oCase.szField), vRead), oCase.bRead) << oCase.szField;
        }
        else
        {
            Vector3 vThree(9, 9, 9);
            EXPECT_EQ(LuaPlusWrapper::Get(Field(oCase.szField), vThree), oCase.bRead) << oCase.szField;
            // The fourth component is filled with 9 so that one expected Vector4 serves both
            // sizes.
            vRead = Vector4(vThree.x, vThree.y, vThree.z, 9);
        }
        EXPECT_EQ(vRead, oCase.vExpected) << oCase.szField;
        const auto vReports = DataCheck::GetReports();
        // One report at most, even for Empty, where all three entries are missing. The assertion
        // also keeps the index below within range.
        ASSERT_EQ(vReports.size(), oCase.bReported ? 1u : 0u) << oCase.szField;
        if (oCase.bReported)
        {
            // The report carries the source text of the checked expression, so renaming that
            // variable in the wrapper changes the text expected here.
            EXPECT_EQ(vReports[0].m_sExpression, "it");
            EXPECT_EQ(vReports[0].m_sFunction, "LuaPlus::LuaPlusWrapper::Get");
            EXPECT_EQ(vReports[0].m_sMessage, "CV_TEST() FAILURE");
        }
    }
}
