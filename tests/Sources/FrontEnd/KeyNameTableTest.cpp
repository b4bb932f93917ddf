/*
 * Checks the key name table in two ways: a sweep over the whole code range that compares totals
 * with the table's own counts, and a list of chosen codes with their exact strings. The sweep asks
 * the table and the locale manager directly, while the list takes its texts and button names
 * through GwMain. Both depend on the English texts the fixture loads before each test.
 */
#include "Sources/FrontEnd/KeyNameTable.h"

#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/TextEncoding.h"
#include "Sources/FrontEnd/GwMain.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

using namespace Corvane;

namespace
{

class KeyNameTableTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSampleData();
        LoadEnglishTexts();
    }
};

} // namespace

// Every code the table names has a key in the game's key table and an English text; codes outside a byte
// have none.
TEST_F(KeyNameTableTest, EveryNamedKeyHasALocalisedText)
{
    std::size_t uNamed = 0;
    std::size_t uGlyphs = 0;
    // Runs one code past each end of a byte, -1 and 0x100, so the lookups also meet out-of-range
    // input.
    for (int iCode = -1; iCode <= 0x100; ++iCode)
    {
        // Counted before the name check, so a glyph on a code without a name would still show up
        // in the total.
        uGlyphs += KeyNameTable::GetGlyph(iCode) != nullptr ? 1 : 0;
        const char* szName = KeyNameTable::GetName(iCode);
        if (szName == nullptr)
        {
            EXPECT_EQ(KeyNameTable::GetText(iCode), u"") << iCode;
            continue;
        }
        ++uNamed;
        // Looks up the id apart from the text, so a key missing from the game's table is told from
        // one whose text is empty.
        EXPECT_NE(Core::LocaleManager::GetInstance().GetLocaId(Core::StringId(szName)),
                  Core::LocaleManager::s_iEmptyTextId)
            << szName;
        EXPECT_FALSE(KeyNameTable::GetText(iCode).empty()) << szName;
    }
    // Codes without a name skip the checks above, so only this total notices a name dropped from
    // the table.
    EXPECT_EQ(uNamed, KeyNameTable::s_uNamedKeyCount);
    EXPECT_EQ(uGlyphs, KeyNameTable::s_uGlyphKeyCount);
}

// A key is named by its glyph where it has one, else by its text in brackets; the menu's two functions say
// the same without a menu level.
TEST_F(KeyNameTableTest, AKeyIsNamedByItsGlyphOrItsTextInBrackets)
{
    struct Case
    {
        int iCode;
        // Null where the code has no name; the text is then empty and the button is bare brackets,
        // as for 0x54.
        const char* szName;
        const char* szText;
        const char* szButton;
    };
    // Left and right keys may share a glyph but not a text: 0x1D and 0x9D both give %%Ctrl%%, yet
    // read Left Ctrl and Right Ctrl.
    const Case aCases[] = {
        {0x10, "Q", "Q", "[Q]"},
        {0x03, "TOUCH_2", "2", "[2]"},
        {0x33, "KEY_COMMA", ",", "[,]"},
        {0xD3, "KEY_DELETE", "Delete", "[Delete]"},
        {0x01, "ESCAPE", "Esc", "[Esc]"},
        {0x1C, "RETURN", "Enter", "%%Enter%%"},
        {0x1D, "LCONTROL", "Left Ctrl", "%%Ctrl%%"},
        {0x9D, "RCONTROL", "Right Ctrl", "%%Ctrl%%"},
        {0x36, "RSHIFT", "Right Shift", "%%Shift%%"},
        {0xB8, "RMENU", "Right Alt", "%%AltGr%%"},
        {0xD0, "DOWN", "Down", "%%Down_arrow%%"},
        {0xED, "MEDIASELECT", "Media select", "[Media select]"},
        {0x54, nullptr, "", "[]"},
        {0x00, nullptr, "", "[]"},
        {0xFF, nullptr, "", "[]"},
        {-3, nullptr, "", "[]"},
    };
    for (const Case& oCase : aCases)
    {
        const char* szName = KeyNameTable::GetName(oCase.iCode);
        // A std::string can't be built from null, so "(none)" stands in on both sides.
        EXPECT_EQ(std::string(szName != nullptr ? szName : "(none)"),
                  std::string(oCase.szName != nullptr ? oCase.szName : "(none)"))
            << oCase.iCode;
        EXPECT_EQ(Core::Utf16ToUtf8(GwMain::GetString16FromInput(oCase.iCode)), oCase.szText) << oCase.iCode;
        EXPECT_EQ(Core::Utf16ToUtf8(GwMain::GetButtonNameFromInput(oCase.iCode)), oCase.szButton)
            << oCase.iCode;
    }
}
