#pragma once
// An engine mutex on a Windows mutex handle: Lock waits without time-out, Unlock releases. The handle is
// made by Create and closed by Close or the destructor. Used by the online services' two locks.

#include "Corvane/Core/Mutex.h"
#include "Platform/Win32/Synchronization.h"

class Win32Mutex : public Corvane::Core::Mutex
{
public:
    Win32Mutex() = default;
    // Closes the handle when it was made.
    ~Win32Mutex() override;

    // Makes the handle (no attributes, not owned, no name); a mutex made already is kept.
    void Create();
    // Closes the handle; a mutex never made is left alone.
    void Close();
    bool IsCreated() const { return m_bCreated; }

    void Lock() override;
    void Unlock() override;

private:
    bool m_bCreated = false;
    HANDLE m_hMutex = nullptr;
};
