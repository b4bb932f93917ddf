/*
 * Wraps a Windows mutex handle whose created flag turns a repeated Create or Close into a no-op;
 * Create must come before the first Lock.
 */
#include "Common/Racing/Network/Win32Mutex.h"

Win32Mutex::~Win32Mutex()
{
    Close();
}

void Win32Mutex::Create()
{
    if (!m_bCreated)
    {
        m_hMutex = CreateMutexA(nullptr, 0, nullptr);
        m_bCreated = true;
    }
}

void Win32Mutex::Close()
{
    if (m_bCreated)
    {
        CloseHandle(m_hMutex);
        m_hMutex = nullptr;
        m_bCreated = false;
    }
}

void Win32Mutex::Lock()
{
    WaitForSingleObject(m_hMutex, INFINITE);
}

void Win32Mutex::Unlock()
{
    ReleaseMutex(m_hMutex);
}
