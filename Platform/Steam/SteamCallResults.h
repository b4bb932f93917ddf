#pragma once
// The answers of the online service's asynchronous calls, waiting to be handed to the call results bound
// to them. Calls may be made and bound on any thread; answers are handed over only by RunCallbacks, on the
// thread that calls it (the main thread), and an answer with no call result bound yet waits for one. One
// lock guards everything and is held while an answer is handed over, so that a call result being unbound
// on another thread is never run after Unbind returns. The process's one registry is Get().

#include "Platform/Steam/SteamTypes.h"

#include <cstddef>
#include <cstring>
#include <mutex>
#include <vector>

class CCallResultBase;

class SteamCallResults
{
public:
    // Answers nobody bound are dropped, the oldest first, beyond this many.
    static constexpr std::size_t s_uMaxWaiting = 256;

    static SteamCallResults& Get();

    // A new call answered at once with the record; its handle (never 0).
    template <class P> SteamAPICall_t Answer(const P& oResult, bool bIOFailure = false)
    {
        std::vector<unsigned char> vBytes(sizeof(P));
        std::memcpy(vBytes.data(), &oResult, sizeof(P));
        return Add(std::move(vBytes), bIOFailure);
    }

    void Bind(SteamAPICall_t uCall, CCallResultBase* pCallResult);
    // The call's answer is dropped, bound to that call result or not yet bound, so that a Bind racing
    // with it binds nothing.
    void Unbind(SteamAPICall_t uCall, CCallResultBase* pCallResult);
    // Every answer bound to the call result is dropped (it is going).
    void Forget(CCallResultBase* pCallResult);
    // Hands every answer that was waiting with a call result bound when it began; answers made meanwhile
    // wait for the next run.
    void RunCallbacks();
    // Drops every answer and binding (Steam shuts down).
    void Clear();

    std::size_t GetWaitingCount();

private:
    struct Waiting
    {
        SteamAPICall_t m_uCall;
        std::vector<unsigned char> m_vBytes;
        bool m_bIOFailure;
        CCallResultBase* m_pCallResult;
    };

    SteamAPICall_t Add(std::vector<unsigned char> vBytes, bool bIOFailure);

    std::recursive_mutex m_oMutex; // a handler may make and bind calls while it runs
    SteamAPICall_t m_uNextCall = 1;
    std::vector<Waiting> m_vWaiting; // in call order
};
