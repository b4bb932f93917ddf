/*
 * Turns virtual paths into real files under the data folder. A path is first split into plain
 * names, which is where a bad one is refused, before the disk is touched; the names are then
 * matched one folder at a time, each match giving the folder for the next. Reading returns a
 * file's bytes whole, while writing hands out a File aimed at the real target, so nothing changes
 * there until its Release. The folders are read at each call, so setting them affects later
 * look-ups only.
 */
#include "Corvane/Core/FileSystemController.h"

#include "Corvane/Core/ResultCode.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

namespace Corvane::Core
{

namespace
{

namespace fs = std::filesystem;

// Only A to Z change, whatever the locale; other bytes, such as those of accented letters in
// UTF-8, must match exactly.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view sA, std::string_view sB)
{
    if (sA.size() != sB.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < sA.size(); ++i)
    {
        if (LowerAscii(sA[i]) != LowerAscii(sB[i]))
        {
            return false;
        }
    }
    return true;
}

// The folder names a root stands for, in front of the path's own names; false for an unknown root.
bool AddRootNames(const std::string& sRoot, std::vector<std::string>& oNames)
{
    // The match is exact, so the root must arrive in upper case. DATA adds no name because it is
    // the data folder itself.
    if (sRoot == "DATA")
    {
        return true;
    }
    if (sRoot == "TUNING")
    {
        oNames.push_back("Tuning");
        return true;
    }
    return false;
}

// A name is refused when it would leave the root: "..", or a drive or root of its own ("C:", "DATA:").
bool IsSafeName(const std::string& sName)
{
    // A zero byte would end the name early once it is passed to the system as a C string, so
    // another file than the one checked would be opened.
    return sName != ".." && sName.find(':') == std::string::npos && sName.find('\0') == std::string::npos;
}

// The names from the data folder down to the file; false when the path is refused.
bool SplitPath(const VirtualPath& oPath, std::vector<std::string>& oNames)
{
    if (!AddRootNames(oPath.GetRoot(), oNames))
    {
        return false;
    }
    const std::string sRelative = oPath.GetRelative();
    std::size_t uStart = 0;
    while (uStart <= sRelative.size())
    {
        std::size_t uEnd = sRelative.find('/', uStart);
        if (uEnd == std::string::npos)
        {
            uEnd = sRelative.size();
        }
        const std::string sName = sRelative.substr(uStart, uEnd - uStart);
        if (!IsSafeName(sName))
        {
            return false;
        }
        // Empty names come from doubled, leading or trailing slashes: "a//./b/" gives a, b. A bare
        // root gives no names at all, which callers must allow for.
        if (!sName.empty() && sName != ".")
        {
            oNames.push_back(sName);
        }
        uStart = uEnd + 1;
    }
    return true;
}

// The entry of a folder with that name regardless of case; the exact spelling wins, then the first in
// name order, so that the answer does not depend on the order the folder lists its entries in.
bool FindEntry(const fs::path& oFolder, const std::string& sName, fs::path& oOut)
{
    std::error_code oError;
    if (fs::exists(oFolder / sName, oError))
    {
        oOut = oFolder / sName;
        return true;
    }
    std::string sBest;
    // An unreadable folder, or a file in a folder's place, sets oError and ends the loop instead
    // of throwing, so it counts as having no such entry.
    for (fs::directory_iterator oIt(oFolder, oError), oEnd; !oError && oIt != oEnd; oIt.increment(oError))
    {
        const std::string sEntry = oIt->path().filename().string();
        // Names compare by byte, capitals first: asked for "LEVEL.LUA", a folder with "level.lua"
        // and "Level.lua" gives "Level.lua".
        if (EqualsIgnoringCase(sEntry, sName) && (sBest.empty() || sEntry < sBest))
        {
            sBest = sEntry;
        }
    }
    if (sBest.empty())
    {
        return false;
    }
    oOut = oFolder / sBest;
    return true;
}

// Walks the first uCount names from the data folder, making the folders that are missing; false when the
// data folder is missing or a name is taken by something that is not a folder.
bool MakeFolders(const fs::path& oStart, const std::vector<std::string>& oNames, std::size_t uCount,
                 fs::path& oOut)
{
    // The data folder itself is never made, so a mistyped setting fails here rather than growing a
    // new tree. Folders made below it before a later failure stay.
    std::error_code oError;
    if (!fs::is_directory(oStart, oError))
    {
        return false;
    }
    fs::path oFolder = oStart;
    for (std::size_t i = 0; i < uCount; ++i)
    {
        fs::path oNext;
        if (!FindEntry(oFolder, oNames[i], oNext))
        {
            oNext = oFolder / oNames[i];
            if (!fs::create_directory(oNext, oError))
            {
                return false;
            }
        }
        if (!fs::is_directory(oNext, oError))
        {
            return false;
        }
        oFolder = oNext;
    }
    oOut = oFolder;
    return true;
}

// sOut changes only once the whole file is read, so a failure leaves the caller's text as it was.
bool ReadRealFile(const fs::path& oReal, std::string& sOut)
{
    std::error_code oError;
    if (!fs::is_regular_file(oReal, oError))
    {
        return false;
    }
    std::ifstream oStream(oReal, std::ios::binary);
    if (!oStream)
    {
        return false;
    }
    std::string sBytes((std::istreambuf_iterator<char>(oStream)), std::istreambuf_iterator<char>());
    if (oStream.bad())
    {
        return false;
    }
    sOut = std::move(sBytes);
    return true;
}

fs::path DefaultProfileFolder()
{
    const char* szDataHome = std::getenv("XDG_DATA_HOME");
    // An unset, empty or relative value is passed over for HOME; with neither usable, the result
    // is relative to the working directory.
    if (szDataHome != nullptr && fs::path(szDataHome).is_absolute())
    {
        return fs::path(szDataHome) / "gritway";
    }
    const char* szHome = std::getenv("HOME");
    if (szHome != nullptr && *szHome != '\0')
    {
        return fs::path(szHome) / ".local" / "share" / "gritway";
    }
    return fs::path("gritway");
}

} // namespace

FileSystemController& FileSystemController::GetInstance()
{
    static FileSystemController s_oInstance;
    return s_oInstance;
}

FileSystemController::FileSystemController() : m_oDataFolder("Data"), m_oProfileFolder(DefaultProfileFolder())
{
}

void FileSystemController::SetDataFolder(const std::filesystem::path& oFolder)
{
    m_oDataFolder = oFolder;
}

void FileSystemController::SetProfileFolder(const std::filesystem::path& oFolder)
{
    m_oProfileFolder = oFolder;
}

bool FileSystemController::IsRefused(const VirtualPath& oPath)
{
    std::vector<std::string> oNames;
    return !SplitPath(oPath, oNames);
}

bool FileSystemController::Resolve(const VirtualPath& oPath, std::filesystem::path& oOut) const
{
    std::vector<std::string> oNames;
    std::error_code oError;
    // The folder test matters for a bare root: with no names the loop below never runs, and a
    // missing data folder would be reported as found.
    if (!SplitPath(oPath, oNames) || !fs::is_directory(m_oDataFolder, oError))
    {
        return false;
    }
    fs::path oCurrent = m_oDataFolder;
    for (const std::string& sName : oNames)
    {
        fs::path oNext;
        if (!FindEntry(oCurrent, sName, oNext))
        {
            return false;
        }
        oCurrent = oNext;
    }
    oOut = oCurrent;
    return true;
}

// True for a folder too, whereas ReadFile accepts regular files only.
bool FileSystemController::Exists(const VirtualPath& oPath) const
{
    fs::path oReal;
    return Resolve(oPath, oReal);
}

bool FileSystemController::ReadFile(const VirtualPath& oPath, std::string& sOut) const
{
    fs::path oReal;
    return Resolve(oPath, oReal) && ReadRealFile(oReal, sOut);
}

bool FileSystemController::IsInsideRoots(const VirtualPath& oPath)
{
    std::vector<std::string> oNames;
    return SplitPath(oPath, oNames);
}

int FileSystemController::OpenFile(const VirtualPath& oPath, std::unique_ptr<VirtualFile>& pOut) const
{
    pOut.reset();
    fs::path oReal;
    if (!Resolve(oPath, oReal))
    {
        return CV_E_MISSING;
    }
    std::error_code oError;
    const std::uintmax_t uSize = fs::file_size(oReal, oError);
    std::string sBytes;
    // The size is tested before the read, so an oversized file is never loaded; one of exactly
    // s_uMaxOpenBytes (268435456) still passes.
    if (oError || uSize > s_uMaxOpenBytes || !ReadRealFile(oReal, sBytes))
    {
        return CV_E_FAILED;
    }
    pOut = std::make_unique<VirtualFile>(oPath.GetString(), std::move(sBytes));
    return CV_OK;
}

int FileSystemController::NewFile(const VirtualPath& oPath, std::unique_ptr<File>& pOut, bool bAppend)
{
    pOut.reset();
    std::vector<std::string> oNames;
    fs::path oFolder;
    // The empty test must come before size() - 1, which would wrap round to a huge count. For
    // "Levels/New/a.lua" the count is 2: both folders are walked or made, and the last name is
    // left for the file.
    if (!SplitPath(oPath, oNames) || oNames.empty() ||
        !MakeFolders(m_oDataFolder, oNames, oNames.size() - 1, oFolder))
    {
        return CV_E_FAILED;
    }
    fs::path oTarget;
    std::string sExisting;
    std::error_code oError;
    // An existing file keeps its spelling on disk, so writing "LEVEL.LUA" replaces "Level.lua"
    // instead of adding a second file beside it.
    if (!FindEntry(oFolder, oNames.back(), oTarget))
    {
        oTarget = oFolder / oNames.back();
    }
    else if (fs::is_directory(oTarget, oError) || (bAppend && !ReadRealFile(oTarget, sExisting)))
    {
        return CV_E_FAILED;
    }
    auto pFile = std::make_unique<File>(oTarget);
    // Release replaces the whole target, so appending means starting with the old bytes. Without
    // bAppend, or with no file yet, sExisting is empty and this adds nothing.
    pFile->Write(sExisting.data(), sExisting.size());
    pOut = std::move(pFile);
    return CV_OK;
}

} // namespace Corvane::Core
