#pragma once
// What the engine knows of the machine it runs on: the language of the user's system. On Linux the
// language comes from the locale variables, the first one set of LC_ALL, LC_MESSAGES and LANG ("fr_FR.UTF-8"
// is French); a locale the engine does not know, "C", "POSIX" or none gives English.

namespace Corvane::Core
{

enum SystemLanguages
{
    E_LANGUAGE_ENGLISH,
    E_LANGUAGE_FRENCH,
    E_LANGUAGE_GERMAN,
    E_LANGUAGE_ITALIAN,
    E_LANGUAGE_SPANISH,
    E_LANGUAGE_DUTCH,
    E_LANGUAGE_PORTUGUESE,
    E_LANGUAGE_POLISH,
    E_LANGUAGE_RUSSIAN,
    E_LANGUAGE_COUNT
};

class SystemInfo
{
public:
    // Read from the environment at each call.
    static SystemLanguages GetSystemLanguage();
    // The language's name as the engine writes it in file names ("ENGLISH", "FRENCH", ...); "ENGLISH" for a
    // value outside the enumeration.
    static const char* GetLanguageName(SystemLanguages eLanguage);
    // The language of a locale name: its first two letters, in any case.
    static SystemLanguages GetLanguageOfLocale(const char* szLocale);
};

} // namespace Corvane::Core
