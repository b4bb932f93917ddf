#pragma once
// The few Windows synchronisation calls the game makes, on the C++ standard library: mutex handles that a
// thread owns (and may take again) until it releases them as often as it took them. A handle is closed by
// the code that created it, once no thread waits on it.

#include <cstdint>

using HANDLE = void*;
using DWORD = std::uint32_t;
using BOOL = int;

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;

// A new mutex, owned by the calling thread when bInitialOwner; the attributes and the name are not used
// (every mutex is private to the process). Never null.
HANDLE CreateMutexA(void* pAttributes, BOOL bInitialOwner, const char* szName);
// Takes the mutex, waiting at most the milliseconds (INFINITE: without limit): WAIT_OBJECT_0 once taken,
// WAIT_TIMEOUT when the time ran out, WAIT_FAILED for a null handle.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD uMilliseconds);
// Gives up one taking of the mutex: nonzero, or 0 when the calling thread does not own it.
BOOL ReleaseMutex(HANDLE hMutex);
// Frees the handle: nonzero, or 0 for a null handle.
BOOL CloseHandle(HANDLE hHandle);
