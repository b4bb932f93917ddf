#pragma once
// The engine's virtual file system. "DATA:" and "Data:" map onto the data folder, "TUNING:" and
// "Tuning:" onto its "Tuning" sub-folder. Look-ups ignore case; a path that leaves its root is refused.
// One controller serves the process; the engine sets its folders from the engine options.

#include "Corvane/Core/File.h"
#include "Corvane/Core/VirtualFile.h"
#include "Corvane/Core/VirtualPath.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Core
{

class FileSystemController
{
public:
    static FileSystemController& GetInstance();

    void SetDataFolder(const std::filesystem::path& oFolder);
    const std::filesystem::path& GetDataFolder() const { return m_oDataFolder; }
    // The per-user folder for profiles, user settings and crash reports.
    void SetProfileFolder(const std::filesystem::path& oFolder);
    const std::filesystem::path& GetProfileFolder() const { return m_oProfileFolder; }

    // The real file an existing virtual path names, found without regard to case; false when there is none
    // or the path is refused (unknown root, "..", absolute).
    bool Resolve(const VirtualPath& oPath, std::filesystem::path& oOut) const;
    // The path can name no file of a root, whether one is there or not: an unknown root, "..", or a name
    // that is a drive or a root of its own.
    static bool IsRefused(const VirtualPath& oPath);
    bool Exists(const VirtualPath& oPath) const;
    bool ReadFile(const VirtualPath& oPath, std::string& sOut) const;
    // Whether the path stays inside a root of the file system (a known root, no "..", no root of its own
    // in a name), whether or not a file is there.
    static bool IsInsideRoots(const VirtualPath& oPath);
    // Opens an existing file for reading, whole: CV_OK and the file; CV_E_MISSING when there is none (or the
    // path is refused), CV_E_FAILED when it cannot be read or holds more than s_uMaxOpenBytes.
    static constexpr std::size_t s_uMaxOpenBytes = 256u << 20;
    int OpenFile(const VirtualPath& oPath, std::unique_ptr<VirtualFile>& pOut) const;

    // Opens a file for writing (existing folders are matched without regard to case, missing ones are made).
    // Returns 0 and the file, or a non-zero code when the path is refused.
    int NewFile(const VirtualPath& oPath, std::unique_ptr<File>& pOut, bool bAppend);

    // Notes a file the game will open, for the list of files a packed build must carry; the name may hold
    // placeholders ("%LOCALE%"). Headless nothing is packed: the names are only recorded, in order.
    void DeclareOpenFileForPacLog(const std::string& sName) { m_vPacLogFiles.push_back(sName); }
    const std::vector<std::string>& GetPacLogFiles() const { return m_vPacLogFiles; }

private:
    FileSystemController();

    std::filesystem::path m_oDataFolder;
    std::filesystem::path m_oProfileFolder;
    std::vector<std::string> m_vPacLogFiles;
};

} // namespace Corvane::Core
