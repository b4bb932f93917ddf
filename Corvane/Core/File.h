#pragma once
// A file being written through the file system. Bytes collect in memory; Release() writes them to a
// temporary file beside the target and renames it over the target, so a crash never leaves half a file.
// Release also removes the target's temporary files that a process since gone left behind.

#include <cstddef>
#include <filesystem>
#include <string>

namespace Corvane::Core
{

class File
{
public:
    explicit File(std::filesystem::path oTarget);

    bool Write(const void* pData, std::size_t uSize);
    // Commits the bytes atomically; returns 0 on success. A File that is destroyed unreleased writes nothing.
    int Release();

    const std::filesystem::path& GetTarget() const { return m_oTarget; }
    // The system's error number of the last Release that failed, 0 before any.
    int GetError() const { return m_iError; }

private:
    std::filesystem::path m_oTarget;
    std::string m_sBytes;
    bool m_bReleased = false;
    int m_iError = 0;
};

} // namespace Corvane::Core
