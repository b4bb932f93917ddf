#include "Corvane/Core/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane::Core;

TEST(TextEncodingTest, Utf16BecomesUtf8AndBackWithBrokenUnitsReplaced)
{
    const struct
    {
        const char* szName;
        std::u16string sWide;
        std::string sNarrow;
        bool bRoundTrip;
    } aCases[] = {
        {"ascii", u"GUI_BACK", "GUI_BACK", true},
        {"two bytes", u"\u00e9", "\xC3\xA9", true},
        {"three bytes", u"\u20ac", "\xE2\x82\xAC", true},
        {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80", true},
        {"lone high surrogate", std::u16string(1, char16_t(0xD83D)) + u"a",
         "\xEF\xBF\xBD"
         "a",
         false},
        {"lone low surrogate", std::u16string(1, char16_t(0xDE00)), "\xEF\xBF\xBD", false},
        {"empty", u"", "", true},
    };
    for (const auto& oCase : aCases)
    {
        EXPECT_EQ(Utf16ToUtf8(oCase.sWide), oCase.sNarrow) << oCase.szName;
        EXPECT_EQ(Utf8ToUtf16(oCase.sNarrow) == oCase.sWide, oCase.bRoundTrip) << oCase.szName;
    }
}
