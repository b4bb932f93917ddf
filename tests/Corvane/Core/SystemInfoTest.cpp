/*
 * Derives the system language from LC_ALL, LC_MESSAGES and LANG, in that order, and checks its
 * name. An empty variable counts as unset, and a locale that is not recognised gives English.
 */
#include "Corvane/Core/SystemInfo.h"

#include "tests/Support/ScopedLocaleVariables.h"

#include <gtest/gtest.h>

using namespace Corvane::Core;

TEST(SystemInfoTest, TheLanguageIsTheFirstLocaleVariableSetAndEnglishOtherwise)
{
    struct Case
    {
        const char* szAll;
        const char* szMessages;
        const char* szLang;
        const char* szLanguage;
    };
    // "PT" shows that case does not matter and that the country may be absent; the three-letter
    // "nld" falls back to English.
    const Case aCases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", "FRENCH"}, {nullptr, "de_DE", "fr_FR", "GERMAN"},
        {"it_IT", "de_DE", "fr_FR", "ITALIAN"},      {"", "", "es_ES.UTF-8", "SPANISH"},
        {nullptr, nullptr, "C", "ENGLISH"},          {nullptr, nullptr, "POSIX", "ENGLISH"},
        {nullptr, nullptr, "sv_SE", "ENGLISH"},      {nullptr, nullptr, nullptr, "ENGLISH"},
        {nullptr, nullptr, "PT", "PORTUGUESE"},      {nullptr, nullptr, "nld_NL", "ENGLISH"},
    };
    const Testing::ScopedLocaleVariables oLocale;
    for (const Case& oCase : aCases)
    {
        const auto Set = &Testing::ScopedLocaleVariables::Set;
        // Each row sets all three, so nothing is left over from the row before.
        Set("LC_ALL", oCase.szAll);
        Set("LC_MESSAGES", oCase.szMessages);
        Set("LANG", oCase.szLang);
        EXPECT_STREQ(SystemInfo::GetLanguageName(SystemInfo::GetSystemLanguage()), oCase.szLanguage)
            << (oCase.szLang ? oCase.szLang : "(none)");
    }
    // The count lies one past the last language and also takes the fallback name.
    EXPECT_STREQ(SystemInfo::GetLanguageName(E_LANGUAGE_COUNT), "ENGLISH");
}
