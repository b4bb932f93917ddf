/*
 * Finds the words for a key in two constant tables sorted by scan code, one of localisation keys
 * and one of picture names. Both go through the same binary search, which gives null for a code
 * that is not listed. The text functions build on those look-ups: a picture wins over a name, and
 * a missing name ends as an empty text instead of a null pointer. Both tables must stay sorted, or
 * the search misses rows that are there.
 */
#include "Sources/FrontEnd/KeyNameTable.h"

#include "Sources/FrontEnd/MenuText.h"

#include <algorithm>
#include <iterator>

namespace
{

// A row of either table. The text type differs because localisation keys are plain chars, while
// glyph names go straight into UTF-16 texts.
template <class Text> struct KeyEntry
{
    int m_iScanCode;
    Text m_szText;
};

// In scan-code order, so that a look-up can halve the table.
constexpr KeyEntry<const char*> s_aNames[] = {
    {0x01, "ESCAPE"},
    {0x02, "TOUCH_1"},
    {0x03, "TOUCH_2"},
    {0x04, "TOUCH_3"},
    {0x05, "TOUCH_4"},
    {0x06, "TOUCH_5"},
    {0x07, "TOUCH_6"},
    {0x08, "TOUCH_7"},
    {0x09, "TOUCH_8"},
    {0x0A, "TOUCH_9"},
    {0x0B, "TOUCH_0"},
    {0x0C, "MINUS"},
    {0x0D, "EQUALS"},
    {0x0E, "BACK"},
    {0x0F, "TAB"},
    {0x10, "Q"},
    {0x11, "W"},
    {0x12, "E"},
    {0x13, "R"},
    {0x14, "T"},
    {0x15, "Y"},
    {0x16, "U"},
    {0x17, "I"},
    {0x18, "O"},
    {0x19, "P"},
    {0x1A, "LBRACKET"},
    {0x1B, "RBRACKET"},
    {0x1C, "RETURN"},
    {0x1D, "LCONTROL"},
    {0x1E, "A"},
    {0x1F, "S"},
    {0x20, "D"},
    {0x21, "F"},
    {0x22, "G"},
    {0x23, "H"},
    {0x24, "J"},
    {0x25, "K"},
    {0x26, "L"},
    {0x27, "SEMICOLON"},
    {0x28, "APOSTROPHE"},
    {0x29, "GRAVE"},
    {0x2A, "LSHIFT"},
    {0x2B, "BACKSLASH"},
    {0x2C, "Z"},
    {0x2D, "X"},
    {0x2E, "C"},
    {0x2F, "V"},
    {0x30, "B"},
    {0x31, "N"},
    {0x32, "M"},
    {0x33, "KEY_COMMA"},
    {0x34, "PERIOD"},
    {0x35, "SLASH"},
    {0x36, "RSHIFT"},
    {0x37, "MULTIPLY"},
    {0x38, "LMENU"},
    {0x39, "SPACE"},
    {0x3A, "CAPITAL"},
    {0x3B, "F1"},
    {0x3C, "F2"},
    {0x3D, "F3"},
    {0x3E, "F4"},
    {0x3F, "F5"},
    {0x40, "F6"},
    {0x41, "F7"},
    {0x42, "F8"},
    {0x43, "F9"},
    {0x44, "F10"},
    {0x45, "NUMLOCK"},
    {0x46, "SCROLL"},
    {0x47, "NUMPAD7"},
    {0x48, "NUMPAD8"},
    {0x49, "NUMPAD9"},
    {0x4A, "SUBTRACT"},
    {0x4B, "NUMPAD4"},
    {0x4C, "NUMPAD5"},
    {0x4D, "NUMPAD6"},
    {0x4E, "ADD"},
    {0x4F, "NUMPAD1"},
    {0x50, "NUMPAD2"},
    {0x51, "NUMPAD3"},
    {0x52, "NUMPAD0"},
    {0x53, "DECIMAL"},
    {0x56, "OEM_102"},
    {0x57, "F11"},
    {0x58, "F12"},
    {0x64, "F13"},
    {0x65, "F14"},
    {0x66, "F15"},
    {0x70, "KANA"},
    {0x73, "ABNT_C1"},
    {0x79, "CONVERT"},
    {0x7B, "NOCONVERT"},
    {0x7D, "YEN"},
    {0x7E, "ABNT_C2"},
    {0x8D, "NUMPADEQUALS"},
    {0x90, "PREVTRACK"},
    {0x91, "AT"},
    {0x92, "COLON"},
    {0x93, "UNDERLINE"},
    {0x94, "KANJI"},
    {0x95, "STOP"},
    {0x96, "AX"},
    {0x97, "UNLABELED"},
    {0x99, "NEXTTRACK"},
    {0x9C, "NUMPADENTER"},
    {0x9D, "RCONTROL"},
    {0xA0, "MUTE"},
    {0xA1, "CALCULATOR"},
    {0xA2, "PLAYPAUSE"},
    {0xA4, "MEDIASTOP"},
    {0xAE, "VOLUMEDOWN"},
    {0xB0, "VOLUMEUP"},
    {0xB2, "WEBHOME"},
    {0xB3, "NUMPADCOMMA"},
    {0xB5, "DIVIDE"},
    {0xB7, "SYSRQ"},
    {0xB8, "RMENU"},
    {0xC5, "PAUSE"},
    {0xC7, "HOME"},
    {0xC8, "UP"},
    {0xC9, "PRIOR"},
    {0xCB, "LEFT"},
    {0xCD, "RIGHT"},
    {0xCF, "END"},
    {0xD0, "DOWN"},
    {0xD1, "NEXT"},
    {0xD2, "INSERT"},
    {0xD3, "KEY_DELETE"},
    {0xDB, "LWIN"},
    {0xDC, "RWIN"},
    {0xDD, "APPS"},
    {0xDE, "POWER"},
    {0xDF, "SLEEP"},
    {0xE3, "WAKE"},
    {0xE5, "WEBSEARCH"},
    {0xE6, "WEBFAVORITES"},
    {0xE7, "WEBREFRESH"},
    {0xE8, "WEBSTOP"},
    {0xE9, "WEBFORWARD"},
    {0xEA, "WEBBACK"},
    {0xEB, "MYCOMPUTER"},
    {0xEC, "MAIL"},
    {0xED, "MEDIASELECT"},
};

// Sorted by scan code like the names. Left and right keys have rows of their own: both Shift keys
// (0x2A, 0x36) share a picture, the two Alt keys (0x38, 0xB8) do not.
constexpr KeyEntry<const char16_t*> s_aGlyphs[] = {
    {0x0F, u"Tab"},       {0x1C, u"Enter"},    {0x1D, u"Ctrl"},       {0x2A, u"Shift"},
    {0x36, u"Shift"},     {0x38, u"Alt"},      {0x39, u"Space"},      {0x9D, u"Ctrl"},
    {0xB8, u"AltGr"},     {0xC8, u"Up_arrow"}, {0xCB, u"Left_arrow"}, {0xCD, u"Right_arrow"},
    {0xD0, u"Down_arrow"}};

// A row added or removed without changing the header's count stops the build here.
static_assert(std::size(s_aNames) == KeyNameTable::s_uNamedKeyCount);
static_assert(std::size(s_aGlyphs) == KeyNameTable::s_uGlyphKeyCount);

// The array is taken by reference so that its length comes from its type; the result type follows
// from the table, so one search serves both.
template <class Text, std::size_t uCount> Text Find(const KeyEntry<Text> (&aTable)[uCount], int iScanCode)
{
    const auto* pEnd = aTable + uCount;
    // Finds the first row whose code is not below the one asked for, in about eight comparisons
    // for 144 rows.
    const auto* pEntry =
        std::lower_bound(aTable, pEnd, iScanCode,
                         [](const KeyEntry<Text>& oEntry, int iCode) { return oEntry.m_iScanCode < iCode; });
    // That row can belong to a higher code: 0x54 is not listed and lands on 0x56, so the codes are
    // compared again. The end test comes first because a code above the last row, such as 0xEE,
    // has no row to read.
    return pEntry != pEnd && pEntry->m_iScanCode == iScanCode ? pEntry->m_szText : nullptr;
}

} // namespace

const char* KeyNameTable::GetName(int iScanCode)
{
    return Find(s_aNames, iScanCode);
}

const char16_t* KeyNameTable::GetGlyph(int iScanCode)
{
    return Find(s_aGlyphs, iScanCode);
}

std::u16string KeyNameTable::GetText(int iScanCode)
{
    const char* szName = GetName(iScanCode);
    // A code without a name stops here, so MenuText is not called with null.
    return szName != nullptr ? MenuText(szName) : std::u16string();
}

std::u16string KeyNameTable::GetButtonName(int iScanCode)
{
    // The glyph is asked for first because the keys with a picture have a name too: 0x1C gives
    // "%%Enter%%", not a bracketed text.
    if (const char16_t* szGlyph = GetGlyph(iScanCode))
    {
        return u"%%" + std::u16string(szGlyph) + u"%%";
    }
    // For 0x54, which has neither glyph nor name, this gives "[]".
    return u"[" + GetText(iScanCode) + u"]";
}
