#include "Corvane/Core/File.h"

#include "Corvane/Core/ResultCode.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Corvane::Core
{

namespace
{

std::string TempPrefix(const std::filesystem::path& oTarget)
{
    std::string sPrefix = ".";
    sPrefix += oTarget.filename().string();
    sPrefix += ".tmp.";
    return sPrefix;
}

// Same folder as the target, so that the rename never crosses a file system; unique per process and call.
std::filesystem::path TempPathBeside(const std::filesystem::path& oTarget)
{
    static std::atomic<unsigned> s_uCounter{0};
    const std::string sName =
        TempPrefix(oTarget) + std::to_string(::getpid()) + "." + std::to_string(s_uCounter.fetch_add(1));
    return oTarget.parent_path() / sName;
}

// The process that wrote a temporary file of the target, from its name; 0 when the name is not one of ours.
pid_t WriterOf(const std::string& sName, const std::string& sPrefix)
{
    if (sName.compare(0, sPrefix.size(), sPrefix) != 0)
    {
        return 0;
    }
    const char* szPid = sName.c_str() + sPrefix.size();
    char* pEnd = nullptr;
    const long lPid = std::strtol(szPid, &pEnd, 10);
    return pEnd != szPid && *pEnd == '.' && lPid > 0 && lPid <= INT_MAX ? static_cast<pid_t>(lPid) : 0;
}

bool IsRunning(pid_t iPid)
{
    return ::kill(iPid, 0) == 0 || errno == EPERM;
}

// A temporary file of the target whose writer is gone was left by a write cut short (the process ended
// before its rename): nothing will ever take it, so it goes. One of a running process is that process's
// write in progress, and stays.
void RemoveStaleTemporaries(const std::filesystem::path& oTarget)
{
    const std::string sPrefix = TempPrefix(oTarget);
    const std::filesystem::path oFolder = oTarget.parent_path().empty() ? "." : oTarget.parent_path();
    std::error_code oError;
    for (std::filesystem::directory_iterator it(oFolder, oError), itEnd; !oError && it != itEnd;
         it.increment(oError))
    {
        const pid_t iWriter = WriterOf(it->path().filename().string(), sPrefix);
        if (iWriter != 0 && iWriter != ::getpid() && !IsRunning(iWriter))
        {
            std::error_code oRemoveError;
            std::filesystem::remove(it->path(), oRemoveError);
        }
    }
}

bool WriteAll(int iFd, const std::string& sBytes)
{
    std::size_t uDone = 0;
    while (uDone < sBytes.size())
    {
        const ssize_t iWritten = ::write(iFd, sBytes.data() + uDone, sBytes.size() - uDone);
        if (iWritten < 0 && errno == EINTR)
        {
            continue;
        }
        if (iWritten <= 0)
        {
            return false;
        }
        uDone += static_cast<std::size_t>(iWritten);
    }
    return true;
}

// The bytes are on the disk before the rename makes them visible under the target's name.
bool WriteDurably(const std::filesystem::path& oPath, const std::string& sBytes)
{
    const int iFd = ::open(oPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (iFd < 0)
    {
        return false;
    }
    const bool bWritten = WriteAll(iFd, sBytes) && ::fsync(iFd) == 0;
    return ::close(iFd) == 0 && bWritten;
}

// Makes the rename itself survive a crash.
void SyncFolder(const std::filesystem::path& oFolder)
{
    const int iFd = ::open(oFolder.empty() ? "." : oFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (iFd >= 0)
    {
        ::fsync(iFd);
        ::close(iFd);
    }
}

} // namespace

File::File(std::filesystem::path oTarget) : m_oTarget(std::move(oTarget)) {}

bool File::Write(const void* pData, std::size_t uSize)
{
    if (m_bReleased || (pData == nullptr && uSize != 0))
    {
        return false;
    }
    if (uSize != 0)
    {
        m_sBytes.append(static_cast<const char*>(pData), uSize);
    }
    return true;
}

int File::Release()
{
    if (m_bReleased)
    {
        return CV_E_FAILED;
    }
    RemoveStaleTemporaries(m_oTarget);
    const std::filesystem::path oTemp = TempPathBeside(m_oTarget);
    if (!WriteDurably(oTemp, m_sBytes) || std::rename(oTemp.c_str(), m_oTarget.c_str()) != 0)
    {
        m_iError = errno;
        std::error_code oError;
        std::filesystem::remove(oTemp, oError);
        return CV_E_FAILED;
    }
    SyncFolder(m_oTarget.parent_path());
    m_bReleased = true;
    std::string().swap(m_sBytes);
    return CV_OK;
}

} // namespace Corvane::Core
