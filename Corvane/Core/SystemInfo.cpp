/*
 * Turns the environment's locale into one of the known languages, and a language into its name.
 * The locale text is cut to a lower-case two-letter code and searched for in a table indexed by
 * the enumeration, so table and enumeration must keep the same order. Whatever is not recognised
 * ends as English.
 */
#include "Corvane/Core/SystemInfo.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace Corvane::Core
{

namespace
{

struct LanguageEntry
{
    const char* m_szCode; // ISO 639-1, lower case
    const char* m_szName;
};

// In enumeration order.
constexpr LanguageEntry s_aLanguages[E_LANGUAGE_COUNT] = {
    {"en", "ENGLISH"}, {"fr", "FRENCH"},     {"de", "GERMAN"}, {"it", "ITALIAN"}, {"es", "SPANISH"},
    {"nl", "DUTCH"},   {"pt", "PORTUGUESE"}, {"pl", "POLISH"}, {"ru", "RUSSIAN"},
};

// The first of the locale variables that is set and not empty, as the C library looks them up for messages.
const char* FindLocaleVariable()
{
    for (const char* szVariable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* szValue = std::getenv(szVariable);
        // A variable set to empty text counts as unset, so the next one is tried.
        if (szValue != nullptr && szValue[0] != '\0')
        {
            return szValue;
        }
    }
    return nullptr;
}

} // namespace

SystemLanguages SystemInfo::GetSystemLanguage()
{
    return GetLanguageOfLocale(FindLocaleVariable());
}

const char* SystemInfo::GetLanguageName(SystemLanguages eLanguage)
{
    const bool bKnown = eLanguage >= 0 && eLanguage < E_LANGUAGE_COUNT;
    return s_aLanguages[bKnown ? eLanguage : E_LANGUAGE_ENGLISH].m_szName;
}

SystemLanguages SystemInfo::GetLanguageOfLocale(const char* szLocale)
{
    // A letter in third place means a longer word, not a two-letter code: "fr_FR" passes, "POSIX"
    // does not, and "C" is too short.
    if (szLocale == nullptr || std::strlen(szLocale) < 2 ||
        (szLocale[2] != '\0' && std::isalpha(static_cast<unsigned char>(szLocale[2]))))
    {
        return E_LANGUAGE_ENGLISH;
    }
    // The casts matter because tolower is undefined for negative char values.
    const char aCode[3] = {static_cast<char>(std::tolower(static_cast<unsigned char>(szLocale[0]))),
                           static_cast<char>(std::tolower(static_cast<unsigned char>(szLocale[1]))), '\0'};
    for (int i = 0; i < E_LANGUAGE_COUNT; ++i)
    {
        if (std::strcmp(aCode, s_aLanguages[i].m_szCode) == 0)
        {
            return static_cast<SystemLanguages>(i);
        }
    }
    return E_LANGUAGE_ENGLISH;
}

} // namespace Corvane::Core
