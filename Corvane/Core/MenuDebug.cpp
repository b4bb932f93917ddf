/*
 * Keeps one process-wide tree of menu entries that point at variables owned elsewhere. The Add
 * functions append to the innermost open directory, so an entry's place depends on the
 * OpenDirectory and CloseDirectory calls around it. SetValue finds an entry by path, writes
 * through its pointer and then runs its callback; Dump walks the same tree as text. Nothing here
 * tracks the life of the variables, so Clear has to run before they go away.
 */
#include "Corvane/Core/MenuDebug.h"

#include "Corvane/Core/DataCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

namespace Corvane::Core
{

namespace
{

struct Tree
{
    MenuDebug::Entry m_oRoot;
    // Borrowed pointers into m_oRoot's tree. They stay valid while siblings are added, because
    // each entry is its own heap object and only the unique_ptr to it moves.
    std::vector<MenuDebug::Entry*> m_vOpen; // the open directories, innermost last
    bool m_bEnabled = false;
};

Tree& GetTree()
{
    static Tree s_oTree;
    return s_oTree;
}

MenuDebug::Entry& OpenDirectoryEntry()
{
    Tree& oTree = GetTree();
    return oTree.m_vOpen.empty() ? oTree.m_oRoot : *oTree.m_vOpen.back();
}

MenuDebug::Entry* FindChild(const MenuDebug::Entry& oDirectory, const std::string& sName)
{
    for (const std::unique_ptr<MenuDebug::Entry>& pChild : oDirectory.m_vChildren)
    {
        if (pChild->m_sName == sName)
        {
            return pChild.get();
        }
    }
    return nullptr;
}

// Appends without looking for an entry of the same name. The returned reference outlives the
// push_back since the entry itself does not move, which lets AddInt and AddFloat fill in the range
// afterwards.
MenuDebug::Entry& AddEntry(const char* szName, MenuDebug::EntryKind eKind, void* pValue,
                           MenuDebug::Function pfnFunction)
{
    auto pEntry = std::make_unique<MenuDebug::Entry>();
    pEntry->m_sName = szName ? szName : "";
    pEntry->m_eKind = eKind;
    pEntry->m_pValue = pValue;
    pEntry->m_pfnFunction = pfnFunction;
    MenuDebug::Entry& oEntry = *pEntry;
    OpenDirectoryEntry().m_vChildren.push_back(std::move(pEntry));
    return oEntry;
}

void SetRange(MenuDebug::Entry& oEntry, double dMin, double dMax, double dStep)
{
    oEntry.m_dMin = dMin;
    oEntry.m_dMax = dMax;
    oEntry.m_dStep = dStep;
}

std::string FormatNumber(double dValue)
{
    char szText[32];
    // %g keeps six significant digits and drops trailing zeros: 0.25 gives "0.25", 1000000 gives
    // "1e+06".
    std::snprintf(szText, sizeof(szText), "%g", dValue);
    return szText;
}

std::string DescribeEntry(const MenuDebug::Entry& oEntry)
{
    const std::string sRange = FormatNumber(oEntry.m_dMin) + ".." + FormatNumber(oEntry.m_dMax) + " step " +
                               FormatNumber(oEntry.m_dStep);
    switch (oEntry.m_eKind)
    {
    case MenuDebug::E_ENTRY_DIRECTORY:
        return oEntry.m_sName + "/";
    case MenuDebug::E_ENTRY_BOOL:
        return oEntry.m_sName + ": bool";
    case MenuDebug::E_ENTRY_INT:
        return oEntry.m_sName + ": int " + sRange;
    case MenuDebug::E_ENTRY_FLOAT:
        return oEntry.m_sName + ": float " + sRange;
    case MenuDebug::E_ENTRY_FUNC:
        return oEntry.m_sName + ": action";
    }
    return oEntry.m_sName;
}

void DumpEntries(const MenuDebug::Entry& oDirectory, int iDepth, std::string& sOut)
{
    for (const std::unique_ptr<MenuDebug::Entry>& pChild : oDirectory.m_vChildren)
    {
        sOut.append(static_cast<std::size_t>(2 * iDepth), ' ');
        sOut += DescribeEntry(*pChild);
        const bool bHasCallback = pChild->m_eKind != MenuDebug::E_ENTRY_FUNC && pChild->m_pfnFunction;
        sOut += bHasCallback ? " (callback)\n" : "\n";
        DumpEntries(*pChild, iDepth + 1, sOut);
    }
}

// Kept within the entry's range; a range given upside down keeps the value at its minimum.
double KeepInRange(const MenuDebug::Entry& oEntry, double dValue)
{
    // Applying the minimum last decides the upside-down case: for 5 with minimum 10 and maximum 0,
    // min gives 0 and max then gives 10.
    return std::max(oEntry.m_dMin, std::min(dValue, oEntry.m_dMax));
}

// The value an int entry takes: truncated toward zero, then kept within the range.
int ToIntEntryValue(const MenuDebug::Entry& oEntry, double dValue)
{
    // Truncating first means 7.9 in a range of 0..7 becomes 7, and -2.9 in -5..5 becomes -2.
    const double dKept = KeepInRange(oEntry, std::trunc(dValue));
    return static_cast<int>(std::max(static_cast<double>(std::numeric_limits<int>::min()),
                                     std::min(dKept, static_cast<double>(std::numeric_limits<int>::max()))));
}

} // namespace

void MenuDebug::OpenDirectory(const char* szName)
{
    const std::string sName = szName ? szName : "";
    // Opening a directory again finds the earlier one, so entries can be added to it from several
    // places.
    Entry* pDirectory = FindChild(OpenDirectoryEntry(), sName);
    if (pDirectory == nullptr || pDirectory->m_eKind != E_ENTRY_DIRECTORY)
    {
        pDirectory = &AddEntry(szName, E_ENTRY_DIRECTORY, nullptr, nullptr);
    }
    GetTree().m_vOpen.push_back(pDirectory);
}

void MenuDebug::CloseDirectory()
{
    std::vector<Entry*>& vOpen = GetTree().m_vOpen;
    if (CV_TEST(!vOpen.empty()))
    {
        vOpen.pop_back();
    }
}

void MenuDebug::AddBool(const char* szName, bool* pValue, Function pfnChanged)
{
    AddEntry(szName, E_ENTRY_BOOL, pValue, pfnChanged);
}

void MenuDebug::AddInt(const char* szName, int* pValue, int iMin, int iMax, int iStep, Function pfnChanged)
{
    SetRange(AddEntry(szName, E_ENTRY_INT, pValue, pfnChanged), iMin, iMax, iStep);
}

void MenuDebug::AddFloat(const char* szName, float* pValue, float fMin, float fMax, float fStep,
                         Function pfnChanged)
{
    SetRange(AddEntry(szName, E_ENTRY_FLOAT, pValue, pfnChanged), fMin, fMax, fStep);
}

void MenuDebug::AddFunc(const char* szName, Function pfnAction)
{
    AddEntry(szName, E_ENTRY_FUNC, nullptr, pfnAction);
}

// An entry's own name may hold a '/' ("BitsLimit/Co"): at each level the longest name that the rest of the
// path begins with, up to a '/' or its end, is taken.
const MenuDebug::Entry* MenuDebug::Find(const std::string& sPath)
{
    const Entry* pEntry = &GetTree().m_oRoot;
    std::string_view sRest(sPath);
    while (pEntry != nullptr)
    {
        const Entry* pNext = nullptr;
        for (const std::unique_ptr<Entry>& pChild : pEntry->m_vChildren)
        {
            const std::string& sName = pChild->m_sName;
            // The name must end where the rest of the path ends or at a '/', so "Sound" does not
            // match "Sounds/Volume".
            const bool bMatches = sRest.substr(0, sName.size()) == sName &&
                                  (sRest.size() == sName.size() || sRest[sName.size()] == '/');
            // With "BitsLimit" and "BitsLimit/Co" side by side, the path "BitsLimit/Co" takes the
            // second. Of equal names the first added wins, as the comparison is strict.
            if (bMatches && (pNext == nullptr || sName.size() > pNext->m_sName.size()))
            {
                pNext = pChild.get();
            }
        }
        // Either nothing fits and null is returned, or the name used up the path and this is the
        // entry.
        if (pNext == nullptr || sRest.size() == pNext->m_sName.size())
        {
            return pNext;
        }
        sRest.remove_prefix(pNext->m_sName.size() + 1);
        pEntry = pNext;
    }
    return nullptr;
}

bool MenuDebug::SetValue(const std::string& sPath, double dValue)
{
    const Entry* pEntry = Find(sPath);
    // The order counts: the last test reads pEntry, which the first has shown to be non-null.
    // Nothing has been written yet when one of them fails.
    if (!CV_TEST(pEntry != nullptr && pEntry->m_eKind != E_ENTRY_DIRECTORY) ||
        !CV_TEST(std::isfinite(dValue)) ||
        !CV_TEST(pEntry->m_eKind == E_ENTRY_FUNC || pEntry->m_pValue != nullptr))
    {
        return false;
    }
    switch (pEntry->m_eKind)
    {
    case E_ENTRY_BOOL:
        *static_cast<bool*>(pEntry->m_pValue) = dValue != 0.0;
        break;
    case E_ENTRY_INT:
        *static_cast<int*>(pEntry->m_pValue) = ToIntEntryValue(*pEntry, dValue);
        break;
    case E_ENTRY_FLOAT:
        *static_cast<float*>(pEntry->m_pValue) = static_cast<float>(KeepInRange(*pEntry, dValue));
        break;
    case E_ENTRY_DIRECTORY:
    case E_ENTRY_FUNC:
        break;
    }
    // Runs after the write, so the callback reads the new value, and runs even when the value did
    // not change.
    if (pEntry->m_pfnFunction)
    {
        pEntry->m_pfnFunction();
    }
    return true;
}

std::string MenuDebug::Dump()
{
    std::string sOut;
    DumpEntries(GetTree().m_oRoot, 0, sOut);
    return sOut;
}

void MenuDebug::Clear()
{
    Tree& oTree = GetTree();
    // This destroys the directories m_vOpen points to, so the open path is emptied with them;
    // otherwise the next Add would use a dead entry.
    oTree.m_oRoot.m_vChildren.clear();
    oTree.m_vOpen.clear();
    oTree.m_bEnabled = false;
}

bool MenuDebug::IsEnabled()
{
    return GetTree().m_bEnabled;
}

void MenuDebug::SetEnabled(bool bEnabled)
{
    GetTree().m_bEnabled = bEnabled;
}

} // namespace Corvane::Core
