#include "Platform/Steam/SteamRegistry.h"

#include "Platform/Steam/SteamRegistryFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{

// The lock file's descriptor, held with an exclusive lock for the object's life.
class FileLock
{
public:
    explicit FileLock(const std::filesystem::path& oPath)
        : m_iFile(::open(oPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        while (m_iFile >= 0 && ::flock(m_iFile, LOCK_EX) != 0 && errno == EINTR)
        {
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock()
    {
        if (m_iFile >= 0)
        {
            ::close(m_iFile); // which releases the lock
        }
    }
    bool IsHeld() const { return m_iFile >= 0; }

private:
    int m_iFile;
};

// At most uLimit + 1 bytes of the file, so that a larger one is seen as too large without reading it all.
bool ReadBounded(const std::filesystem::path& oPath, std::size_t uLimit, std::string& sBytes)
{
    sBytes.clear();
    const int iFile = ::open(oPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (iFile < 0)
    {
        return errno == ENOENT;
    }
    char acBuffer[16384];
    while (sBytes.size() <= uLimit)
    {
        const ssize_t iRead = ::read(iFile, acBuffer, sizeof(acBuffer));
        if (iRead < 0 && errno == EINTR)
        {
            continue;
        }
        if (iRead <= 0)
        {
            ::close(iFile);
            return iRead == 0;
        }
        sBytes.append(acBuffer, static_cast<std::size_t>(iRead));
    }
    ::close(iFile);
    return true;
}

bool WriteWhole(const std::filesystem::path& oPath, const std::string& sBytes)
{
    const int iFile = ::open(oPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (iFile < 0)
    {
        return false;
    }
    std::size_t uDone = 0;
    while (uDone < sBytes.size())
    {
        const ssize_t iWritten = ::write(iFile, sBytes.data() + uDone, sBytes.size() - uDone);
        if (iWritten < 0 && errno == EINTR)
        {
            continue;
        }
        if (iWritten <= 0)
        {
            ::close(iFile);
            return false;
        }
        uDone += static_cast<std::size_t>(iWritten);
    }
    return ::close(iFile) == 0;
}

} // namespace

SteamRegistry::SteamRegistry(std::filesystem::path oFolder) : m_oFolder(std::move(oFolder)) {}

bool SteamRegistry::Change(const std::function<bool(SteamRegistryData&)>& fnChange)
{
    std::error_code oError;
    if (std::filesystem::create_directories(m_oFolder, oError))
    {
        std::filesystem::permissions(m_oFolder, std::filesystem::perms::owner_all, oError);
    }
    FileLock oLock(m_oFolder / s_szLockName);
    if (!oLock.IsHeld())
    {
        std::fprintf(stderr, "steam: the registry folder %s cannot be used: %s\n", m_oFolder.c_str(),
                     std::strerror(errno));
        return false;
    }
    SteamRegistryData oData;
    std::string sBytes;
    const bool bDamaged = Load(oData, sBytes);
    if (!fnChange(oData))
    {
        return true;
    }
    return Store(oData, sBytes, bDamaged);
}

bool SteamRegistry::Read(SteamRegistryData& oData)
{
    bool bRead = false;
    Change(
        [&](SteamRegistryData& oStore)
        {
            oData = oStore;
            bRead = true;
            return false;
        });
    if (!bRead)
    {
        oData = SteamRegistryData();
    }
    return bRead;
}

bool SteamRegistry::Load(SteamRegistryData& oData, std::string& sBytes)
{
    const std::filesystem::path oFile = m_oFolder / s_szFileName;
    const bool bRead = ReadBounded(oFile, SteamRegistryFormat::s_uMaxBytes, sBytes);
    const int iDamaged = bRead ? SteamRegistryFormat::Read(sBytes, oData) : 1;
    if (iDamaged > 0 && !m_bDamageReported)
    {
        std::fprintf(stderr, "steam: the registry %s is damaged (%d records unreadable): they are left out\n",
                     oFile.c_str(), iDamaged);
        m_bDamageReported = true;
    }
    return iDamaged > 0;
}

bool SteamRegistry::Store(const SteamRegistryData& oData, const std::string& sOldBytes, bool bOldDamaged)
{
    if (bOldDamaged && !WriteWhole(m_oFolder / s_szDamagedName, sOldBytes))
    {
        std::fprintf(stderr, "steam: the damaged registry cannot be kept aside: it is not rewritten\n");
        return false;
    }
    const std::filesystem::path oFile = m_oFolder / s_szFileName;
    std::filesystem::path oTemporary = oFile;
    oTemporary += ".tmp";
    std::error_code oError;
    if (!WriteWhole(oTemporary, SteamRegistryFormat::Write(oData)))
    {
        std::filesystem::remove(oTemporary, oError);
        std::fprintf(stderr, "steam: the registry %s cannot be written\n", oFile.c_str());
        return false;
    }
    std::filesystem::rename(oTemporary, oFile, oError);
    return !oError;
}
