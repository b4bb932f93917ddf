// The settings table text: read as data (never run), changed through look-ups that make what is missing,
// and written back so that the same text reads to the same values, strings with quotes included.

#include "Corvane/Qel/QelLuaArray.h"

#include "Corvane/Core/DataCheck.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <string>

using Corvane::QelLuaArray;

namespace
{

// The text mixes the forms a table may take: both comment kinds, both quote kinds, an explicit
// number key, unnamed entries, a semicolon as separator and a trailing comma. Later checks compare
// whole dumps, so its order and spelling matter.
constexpr const char* SAMPLE = "-- written by the game\n"
                               "Engine = { Device = { Width = 1280, Height = 720, Fullscreen = false,\n"
                               "  RefreshRate = 60, VSync = true }, Renderer = { ActivateSSAO = true,\n"
                               "  ShadowQuality = 2, Gamma = 1.25 }, Language = 'en' }\n"
                               "UserSettings = { Name = \"Jo \\\"Red\\\" Smith\", [3] = 'x', { 1, 2; 3 }, }\n"
                               "Other = { Kept = --[[ a note ]] 1 }\n";

TEST(QelLuaArrayTest, ASettingsTextReadsToItsValuesInOrder)
{
    QelLuaArray oFile;
    ASSERT_TRUE(oFile.Build(SAMPLE));
    const QelLuaArray& oDevice = *oFile.Find("Engine")->Find("Device");
    EXPECT_EQ(oDevice.Find("Width")->GetNumber(), 1280.0);
    EXPECT_EQ(oDevice.Find("Fullscreen")->GetKind(), QelLuaArray::E_KIND_BOOLEAN);
    EXPECT_FALSE(oDevice.Find("Fullscreen")->GetBoolean());
    EXPECT_EQ(oFile.Find("Engine")->Find("Renderer")->Find("Gamma")->GetNumber(), 1.25);
    EXPECT_EQ(oFile.Find("UserSettings")->Find("Name")->GetString(), "Jo \"Red\" Smith");
    // Stops the test here on a wrong count, since the next line indexes the third entry.
    ASSERT_EQ(oFile.GetEntries().size(), 3u);
    EXPECT_EQ(oFile.GetEntries()[2].first.m_sName, "Other");
    // Entries come out in the order they were read, with a comma after the last one too, and the
    // single-quoted 'en' is written in double quotes.
    EXPECT_EQ(
        oFile.Find("Engine")->LineDump("Engine"),
        "Engine = { Device = { Width = 1280, Height = 720, Fullscreen = false, RefreshRate = 60, VSync = "
        "true, }, Renderer = { ActivateSSAO = true, ShadowQuality = 2, Gamma = 1.25, }, Language = \"en\", "
        "}\n");
    // Unnamed entries are numbered from 1 whatever explicit keys came before: the inner table
    // follows [3] yet becomes [1], and its 1, 2; 3 become [1] to [3].
    EXPECT_EQ(oFile.Find("UserSettings")->Dump("UserSettings"),
              "UserSettings = {\n    Name = \"Jo \\\"Red\\\" Smith\",\n    [3] = \"x\",\n    [1] = {\n"
              "        [1] = 1,\n        [2] = 2,\n        [3] = 3,\n    },\n}\n");
}

TEST(QelLuaArrayTest, LookUpsMakeWhatIsMissingAndAssignmentsReplaceTheValue)
{
    QelLuaArray oFile;
    ASSERT_TRUE(oFile.Build(""));
    EXPECT_TRUE(oFile.Empty());
    oFile["Engine"]["Device"]["Width"] = 1920;
    oFile["Engine"]["Device"]["Fullscreen"] = true;
    // The second assignment replaces 1920 but keeps the entry's place, so Width still comes before
    // Fullscreen in the dump.
    oFile["Engine"]["Device"]["Width"] = 1600;
    oFile["Engine"]["Renderer"] = "low";
    // Renderer holds the string "low" here; looking up a name in it turns it into a table and the
    // string is lost.
    oFile["Engine"]["Renderer"]["ShadowQuality"] = 3;
    EXPECT_EQ(
        oFile.Find("Engine")->LineDump("Engine"),
        "Engine = { Device = { Width = 1600, Fullscreen = true, }, Renderer = { ShadowQuality = 3, }, }\n");
    EXPECT_TRUE(oFile["UserSettings"].Empty());
}

// What Dump and LineDump write reads back to the same values: quotes, backslashes, line breaks, control
// bytes and keys that are no names.
TEST(QelLuaArrayTest, WrittenTextReadsBackToTheSameValues)
{
    // The string with a zero byte needs its length of 5, or it would end at "nul". The last value
    // would close the table early if its quotes or brackets were written raw.
    const std::string aValues[] = {"plain",
                                   "a \"quote\"",
                                   "back\\slash",
                                   "two\nlines",
                                   std::string("nul\0x", 5),
                                   "\x01\x7f\xc3\xa9",
                                   "]] = 1 } os.exit() --"};
    for (const std::string& sValue : aValues)
    {
        SCOPED_TRACE(sValue);
        QelLuaArray oFile;
        // The same string serves as key and value, so both ways of writing it are tested.
        oFile["Table"][sValue] = sValue;
        // -0.1 has no exact binary form, and the check below is for equality, so enough digits
        // must be written to read back the same number.
        oFile["Table"]["n"] = -0.1;
        for (const std::string& sText :
             {oFile.Find("Table")->LineDump("Table"), oFile.Find("Table")->Dump("Table")})
        {
            QelLuaArray oRead;
            ASSERT_TRUE(oRead.Build(sText)) << sText;
            ASSERT_NE(oRead.Find("Table")->Find(sValue), nullptr) << sText;
            EXPECT_EQ(oRead.Find("Table")->Find(sValue)->GetString(), sValue);
            EXPECT_EQ(oRead.Find("Table")->Find("n")->GetNumber(), -0.1);
        }
    }
}

// Anything but table data refuses the whole text, which leaves the array as it was; code never runs.
TEST(QelLuaArrayTest, TextThatIsNoTableDataIsRefused)
{
    // Each text breaks a different rule, among them an unclosed table or string, a call, a second
    // statement, a missing separator, a fractional key, nesting that is too deep and an escape
    // above 255.
    const char* aszRefused[] = {
        "Engine = { Width = 1280 ",
        "os.execute('rm -rf /')",
        "Engine = function() end",
        "Engine = { Width = 1280 } Engine.Width = 1",
        "Engine = { Width = 12 80 }",
        "Engine = 'unclosed",
        "Engine = { [1.5] = 1 }",
        "Engine = inf",
        "local Engine = {}",
        "Engine = {{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}",
        "Engine = \"\\999\""};
    const Corvane::Core::Testing::QuietDataChecks oQuiet;
    for (const char* szText : aszRefused)
    {
        SCOPED_TRACE(szText);
        QelLuaArray oFile;
        ASSERT_TRUE(oFile.Build("Kept = 1"));
        // Clears earlier reports, so that the count of one below belongs to the refused text
        // alone.
        Corvane::Core::DataCheck::ClearReports();
        EXPECT_FALSE(oFile.Build(szText));
        EXPECT_EQ(Corvane::Core::DataCheck::GetReports().size(), 1u);
        ASSERT_NE(oFile.Find("Kept"), nullptr);
        EXPECT_EQ(oFile.Find("Kept")->GetNumber(), 1.0);
    }
}

} // namespace
