/*
 * Converts text between UTF-16 and UTF-8 in both directions, and platform names to UTF-16 with a
 * bound on their length. Input that is not valid becomes the replacement character U+FFFD, and the
 * conversion carries on behind it.
 */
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
        // False for lone surrogates: they become EF BF BD, which reads back as U+FFFD and not as
        // the surrogate.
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

// A platform name grows into wide text up to the bound and is cut there, never inside a surrogate pair.
TEST(TextEncodingTest, APlatformNameIsConvertedUpToItsBound)
{
    const struct
    {
        const char* szName;
        std::string sName;
        // Counts UTF-16 units, not bytes: "Zo\xC3\xAB" has four bytes but fits in 3. U+1F600 takes
        // two units, so after "a" a bound of 2 drops it whole and a bound of 3 keeps it.
        std::size_t uMax;
        std::u16string sWide;
    } aCases[] = {
        {"short", "Ann", 8, u"Ann"},
        {"cut", "Annabelle", 4, u"Anna"},
        {"long", std::string(300, 'x'), 300, std::u16string(300, u'x')},
        {"accent kept", "Zo\xC3\xAB", 3, u"Zo\u00eb"},
        {"pair not split", "a\xF0\x9F\x98\x80", 2, u"a"},
        {"pair kept", "a\xF0\x9F\x98\x80", 3, u"a\U0001F600"},
        {"broken byte", "a\xFF", 8, u"a\uFFFD"},
        {"empty", "", 4, u""},
    };
    for (const auto& oCase : aCases)
    {
        EXPECT_EQ(ConvertASCIIToWideChar(oCase.sName, oCase.uMax), oCase.sWide) << oCase.szName;
    }
}
