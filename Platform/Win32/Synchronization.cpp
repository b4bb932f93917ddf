#include "Platform/Win32/Synchronization.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace
{

struct MutexObject
{
    std::recursive_timed_mutex m_oMutex;
    std::mutex m_oOwnerGuard; // guards the owner and the count
    std::thread::id m_oOwner;
    int m_iCount = 0;
};

void TakeOwnership(MutexObject& oMutex)
{
    const std::lock_guard<std::mutex> oGuard(oMutex.m_oOwnerGuard);
    oMutex.m_oOwner = std::this_thread::get_id();
    ++oMutex.m_iCount;
}

} // namespace

HANDLE CreateMutexA(void*, BOOL bInitialOwner, const char*)
{
    auto* pMutex = new MutexObject();
    if (bInitialOwner)
    {
        pMutex->m_oMutex.lock();
        TakeOwnership(*pMutex);
    }
    return pMutex;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD uMilliseconds)
{
    auto* pMutex = static_cast<MutexObject*>(hHandle);
    if (pMutex == nullptr)
    {
        return WAIT_FAILED;
    }
    if (uMilliseconds == INFINITE)
    {
        pMutex->m_oMutex.lock();
    }
    else if (!pMutex->m_oMutex.try_lock_for(std::chrono::milliseconds(uMilliseconds)))
    {
        return WAIT_TIMEOUT;
    }
    TakeOwnership(*pMutex);
    return WAIT_OBJECT_0;
}

BOOL ReleaseMutex(HANDLE hMutex)
{
    auto* pMutex = static_cast<MutexObject*>(hMutex);
    if (pMutex == nullptr)
    {
        return 0;
    }
    {
        const std::lock_guard<std::mutex> oGuard(pMutex->m_oOwnerGuard);
        if (pMutex->m_iCount == 0 || pMutex->m_oOwner != std::this_thread::get_id())
        {
            return 0;
        }
        if (--pMutex->m_iCount == 0)
        {
            pMutex->m_oOwner = std::thread::id();
        }
    }
    pMutex->m_oMutex.unlock();
    return 1;
}

BOOL CloseHandle(HANDLE hHandle)
{
    if (hHandle == nullptr)
    {
        return 0;
    }
    delete static_cast<MutexObject*>(hHandle);
    return 1;
}
