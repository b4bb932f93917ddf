/*
 * Tests the loading of text files made of "KEY = text" lines and the lookup of those texts by
 * number. The id of a text is the position of its key in the table given to SetStringIds, not its
 * place in the file. Load therefore writes the file, sets the table and then loads with
 * replacement, after which a test asks for texts by id. An id without a text gives an empty
 * string. The manager is a shared instance, so each test brings its own keys and texts.
 */
#include "Corvane/Core/LocaleManager.h"

#include "Corvane/Core/DataCheck.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <climits>

using Corvane::Core::DataCheck;
using Corvane::Core::LocaleManager;
using Corvane::Core::StringId;

namespace
{

class LocaleManagerTest : public Corvane::Core::Testing::EngineFixture
{
protected:
    // Writes the file, sets the keys and loads the file in place of earlier texts.
    void Load(const char* szFile, std::string_view sText, const std::vector<StringId>& oKeys)
    {
        m_oData.WriteFile(szFile, sText);
        std::vector<StringId> oTable = oKeys;
        // The table is passed as a bare pointer without a length, so an empty id has to mark its
        // end.
        oTable.push_back(StringId::s_empty);
        m_oLocale.SetStringIds(oTable.data());
        ASSERT_EQ(m_oLocale.LoadText((std::string("DATA:/") + szFile).c_str(), "English", true), 0);
    }

    LocaleManager& m_oLocale = LocaleManager::GetInstance();
};

} // namespace

TEST_F(LocaleManagerTest, TextsAreFoundByKeyIndex)
{
    // The file mixes a byte order mark, a comment, both line endings, indentation and blank lines,
    // and none of them may cause a report. Only the first "=" splits a line, so EQUALS keeps "a =
    // b", and a written \n becomes a line break.
    Load("Text/English.CLOC",
         "\xEF\xBB\xBF# Menu texts\n"
         "TITLE = Truck Racing\r\n"
         "  MENU_PLAY=Play\n"
         "\n"
         "   \t\n"
         "TWO_LINES =  First\\nSecond\n"
         "EQUALS = a = b\n"
         "EMPTY =\n",
         {"MENU_PLAY", "TITLE", "TWO_LINES", "NO_TEXT", "EQUALS", "EMPTY"});
    struct Case
    {
        int iId;
        std::u16string sText;
    };
    // Id 0 is MENU_PLAY although TITLE comes first in the file. Id 3 has a key but no line, 5 has
    // a line with no text, and 6 is the first id past the keys.
    const Case aCases[] = {
        {0, u"Play"},
        {1, u"Truck Racing"},
        {2, u"First\nSecond"},
        {3, u""},
        {4, u"a = b"},
        {5, u""},
        {6, u""},
        {-1, u""},
        {INT_MAX, u""},
        {INT_MIN, u""},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(m_oLocale.GetString16(oCase.iId), oCase.sText) << oCase.iId;
    }
    EXPECT_EQ(m_oLocale.GetLocaId("TITLE"), 1);
    EXPECT_EQ(m_oLocale.GetLocaId("EMPTY"), 5);
    EXPECT_EQ(m_oLocale.GetLocaId("# Menu texts"), -1);
    EXPECT_EQ(m_oLocale.GetLocaId("UNKNOWN"), -1);
    EXPECT_EQ(m_oLocale.GetLanguage(), "English");
    EXPECT_TRUE(DataCheck::GetReports().empty());
}

TEST_F(LocaleManagerTest, ReplaceDropsEarlierTextsAndAMissingFileKeepsThem)
{
    Load("Base.CLOC", "ONLY_BASE = base\nBOTH = base\n", {"ONLY_BASE", "BOTH"});
    m_oData.WriteFile("Patch.CLOC", "BOTH = patch\n");
    // The path differs in case from the file on disk and must still find it. Without replacement
    // the patch overrides BOTH and leaves ONLY_BASE alone.
    ASSERT_EQ(m_oLocale.LoadText("DATA:/PATCH.cloc", "English", false), 0);
    EXPECT_EQ(m_oLocale.GetString16(0), u"base");
    EXPECT_EQ(m_oLocale.GetString16(1), u"patch");

    // Replacement was asked for, but a file that cannot be found must cost neither the earlier
    // texts nor the language.
    EXPECT_NE(m_oLocale.LoadText("DATA:/Missing.CLOC", "French", true), 0);
    EXPECT_EQ(m_oLocale.GetString16(0), u"base");
    EXPECT_EQ(m_oLocale.GetLanguage(), "English");

    ASSERT_EQ(m_oLocale.LoadText("DATA:/Patch.CLOC", "German", true), 0);
    EXPECT_EQ(m_oLocale.GetString16(0), u"");
    EXPECT_EQ(m_oLocale.GetString16(1), u"patch");
}

TEST_F(LocaleManagerTest, MalformedLinesAreReportedAndSkipped)
{
    Load("Broken.CLOC", "FIRST = one\nno separator here\n = no key\nLAST = two\n", {"FIRST", "LAST"});
    // One report is for the line without a separator and one for the line without a key; the good
    // lines on either side still load.
    EXPECT_EQ(DataCheck::GetReports().size(), 2u);
    EXPECT_EQ(m_oLocale.GetString16(0), u"one");
    EXPECT_EQ(m_oLocale.GetString16(1), u"two");
}

TEST_F(LocaleManagerTest, PlaceholdersAreFilledByPositionOnly)
{
    Load("Print.CLOC",
         "SWAPPED = %2 before %1\nPERCENT = 100%% of %1\nMISSING = [%3]\nTRAILING = end%\nOTHER = %a %0 "
         "%1%1\n",
         {"SWAPPED", "PERCENT", "MISSING", "TRAILING", "OTHER"});
    struct Case
    {
        int iId;
        std::vector<std::u16string> oArguments;
        std::u16string sText;
    };
    // An argument that is not there gives nothing, and a "%" before anything but a usable number
    // or another "%" stays as it is. Inserted text is not scanned again: the argument "%1%2" comes
    // out unchanged.
    const Case aCases[] = {
        {0, {u"A", u"B"}, u"B before A"},
        {1, {u"A"}, u"100% of A"},
        {2, {u"A", u"B"}, u"[]"},
        {3, {u"A"}, u"end%"},
        {4, {u"A"}, u"%a %0 AA"},
        {0, {u"%1%2", u"%%"}, u"%% before %1%2"},
        {0, {}, u" before "},
        {99, {u"A"}, u""},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(m_oLocale.PrintString16(oCase.iId, oCase.oArguments), oCase.sText) << oCase.iId;
    }
}

TEST_F(LocaleManagerTest, Utf8BecomesUtf16)
{
    struct Case
    {
        const char* szUtf8;
        std::u16string sUtf16;
    };
    // Characters above U+FFFF become a surrogate pair: U+1F69A less 0x10000 is 0xF69A, whose upper
    // bits 0x3D give D83D and lower ten bits 0x29A give DE9A. A sequence cut short gives one
    // U+FFFD, as E2 82 before "x" does; in overlong, surrogate or too large forms each byte gives
    // its own, so C0 AF gives two.
    const Case aCases[] = {
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x9A\x9A", {0xD83D, 0xDE9A}},
        {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\x80", u"\uFFFD"},
        {"x\xC3", u"x\uFFFD"},
        {"\xE2\x82x", u"\uFFFDx"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF0\x9F\x9A", u"\uFFFD"},
    };
    std::string sFile;
    std::vector<StringId> oKeys;
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        // Keys are numbered in the order of the cases, so the id of a text is also its case index.
        const std::string sKey = "T" + std::to_string(i);
        sFile += sKey + " = " + aCases[i].szUtf8 + "\n";
        oKeys.emplace_back(sKey);
    }
    Load("Utf8.CLOC", sFile, oKeys);
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        EXPECT_EQ(m_oLocale.GetString16(static_cast<int>(i)), aCases[i].sUtf16) << "case " << i;
    }
}
