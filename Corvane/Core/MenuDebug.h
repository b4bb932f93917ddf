#pragma once
// The engine's developer menu: a tree of named directories whose entries point straight at the game's
// variables (bool, int, float; numbers with a range and a step), each with an optional callback that runs
// after the menu changed its variable, and action entries that run a function. The game adds its entries
// once at start-up (AddMenuDebugEntries); the engine empties the tree at shut-down, as the variables die
// with the game. Headless there is nothing on screen: a test or an input script sets an entry by its path
// as the menu's keys would, and tests read the tree as a dump. Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Core
{

class MenuDebug
{
public:
    // A change callback or an action: it reads what it needs from the game's own globals.
    using Function = void (*)();

    enum EntryKind
    {
        E_ENTRY_DIRECTORY,
        E_ENTRY_BOOL,
        E_ENTRY_INT,
        E_ENTRY_FLOAT,
        E_ENTRY_FUNC
    };

    struct Entry
    {
        std::string m_sName;
        EntryKind m_eKind = E_ENTRY_DIRECTORY;
        void* m_pValue = nullptr; // bool*, int* or float* by kind; null for a directory or an action
        double m_dMin = 0.0;      // range and step of a number
        double m_dMax = 0.0;
        double m_dStep = 0.0;
        Function m_pfnFunction = nullptr;                // the change callback, or an action's function
        std::vector<std::unique_ptr<Entry>> m_vChildren; // a directory's entries, in the order added
    };

    // Opens the directory of that name inside the open one (the root when none is open), making it the
    // first time; entries go into it until the matching CloseDirectory.
    static void OpenDirectory(const char* szName);
    // A close without an open directory is reported and ignored.
    static void CloseDirectory();
    static void AddBool(const char* szName, bool* pValue, Function pfnChanged = nullptr);
    static void AddInt(const char* szName, int* pValue, int iMin, int iMax, int iStep,
                       Function pfnChanged = nullptr);
    static void AddFloat(const char* szName, float* pValue, float fMin, float fMax, float fStep,
                         Function pfnChanged = nullptr);
    static void AddFunc(const char* szName, Function pfnAction);

    // The entry at a path of names joined by '/' ("Gritway/Sounds/Sound Volume"); null when there is none.
    // A name may hold a '/' itself ("Network/Error Simulation/BitsLimit/Co"): the longest name that fits
    // wins.
    static const Entry* Find(const std::string& sPath);
    // Sets the entry at the path as the menu would: a bool takes value != 0; an int the value truncated
    // toward zero, a float the value, each kept within its range; then its callback runs. An action runs its
    // function whatever the value. False (reported, nothing changed) for a path without an entry, a
    // directory, an entry added without its variable, or a number that is not finite.
    static bool SetValue(const std::string& sPath, double dValue);

    // One line per entry in tree order, indented two spaces per depth: "Name/" for a directory, "Name: bool",
    // "Name: int min..max step s", "Name: float min..max step s", "Name: action"; " (callback)" closes the
    // line of an entry with a change callback.
    static std::string Dump();
    // Empties the tree, closes every open directory and the menu.
    static void Clear();

    // Whether the menu is open on screen: the game's players then drive nothing. Closed at start-up.
    static bool IsEnabled();
    static void SetEnabled(bool bEnabled);
};

} // namespace Corvane::Core
