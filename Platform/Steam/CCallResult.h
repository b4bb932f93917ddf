#pragma once
// A member function of T bound to one asynchronous call, run with the call's answer record P by
// SteamAPI_RunCallbacks on the thread that pumps them. Set and Cancel may come from another thread: the
// registry's lock orders them against the dispatch, and Cancel waits for an answer being handed over.
// Destroying a bound call result cancels it first.

#include "Platform/Steam/CCallResultBase.h"
#include "Platform/Steam/SteamCallResults.h"
#include "Platform/Steam/SteamTypes.h"

#include <atomic>

template <class T, class P> class CCallResult : public CCallResultBase
{
public:
    using Handler = void (T::*)(P* pResult, bool bIOFailure);

    CCallResult() = default;
    CCallResult(const CCallResult&) = delete;
    CCallResult& operator=(const CCallResult&) = delete;
    ~CCallResult() override
    {
        Cancel();
        SteamCallResults::Get().Forget(this);
    }

    // Binds the call (a previous binding is dropped); a call of 0 binds nothing.
    void Set(SteamAPICall_t uCall, T* pObject, Handler pHandler)
    {
        Cancel();
        m_pObject = pObject;
        m_pHandler = pHandler;
        if (uCall != 0)
        {
            m_uCall = uCall;
            SteamCallResults::Get().Bind(uCall, this);
        }
    }
    bool IsActive() const { return m_uCall != 0; }
    void Cancel()
    {
        const SteamAPICall_t uCall = m_uCall.exchange(0);
        if (uCall != 0)
        {
            SteamCallResults::Get().Unbind(uCall, this);
        }
    }

private:
    void Run(void* pParam, bool bIOFailure) override
    {
        m_uCall = 0;
        (m_pObject->*m_pHandler)(static_cast<P*>(pParam), bIOFailure);
    }

    std::atomic<SteamAPICall_t> m_uCall{0};
    T* m_pObject = nullptr;
    Handler m_pHandler = nullptr;
};
