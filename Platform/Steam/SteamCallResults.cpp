#include "Platform/Steam/SteamCallResults.h"

#include "Platform/Steam/CCallResultBase.h"

#include <algorithm>

SteamCallResults& SteamCallResults::Get()
{
    static SteamCallResults s_oResults;
    return s_oResults;
}

SteamAPICall_t SteamCallResults::Add(std::vector<unsigned char> vBytes, bool bIOFailure)
{
    std::lock_guard oLock(m_oMutex);
    if (m_vWaiting.size() == s_uMaxWaiting)
    {
        m_vWaiting.erase(m_vWaiting.begin());
    }
    const SteamAPICall_t uCall = m_uNextCall++;
    m_vWaiting.push_back({uCall, std::move(vBytes), bIOFailure, nullptr});
    return uCall;
}

void SteamCallResults::Bind(SteamAPICall_t uCall, CCallResultBase* pCallResult)
{
    std::lock_guard oLock(m_oMutex);
    for (Waiting& oWaiting : m_vWaiting)
    {
        if (oWaiting.m_uCall == uCall)
        {
            oWaiting.m_pCallResult = pCallResult;
        }
    }
}

void SteamCallResults::Unbind(SteamAPICall_t uCall, CCallResultBase* pCallResult)
{
    std::lock_guard oLock(m_oMutex);
    std::erase_if(
        m_vWaiting, [&](const Waiting& o)
        { return o.m_uCall == uCall && (o.m_pCallResult == pCallResult || o.m_pCallResult == nullptr); });
}

void SteamCallResults::Forget(CCallResultBase* pCallResult)
{
    std::lock_guard oLock(m_oMutex);
    std::erase_if(m_vWaiting, [&](const Waiting& o) { return o.m_pCallResult == pCallResult; });
}

void SteamCallResults::RunCallbacks()
{
    std::lock_guard oLock(m_oMutex);
    const SteamAPICall_t uEnd = m_uNextCall;
    for (;;)
    {
        const auto itReady =
            std::find_if(m_vWaiting.begin(), m_vWaiting.end(),
                         [&](const Waiting& o) { return o.m_uCall < uEnd && o.m_pCallResult != nullptr; });
        if (itReady == m_vWaiting.end())
        {
            return;
        }
        Waiting oReady = std::move(*itReady);
        m_vWaiting.erase(itReady);
        oReady.m_pCallResult->Run(oReady.m_vBytes.data(), oReady.m_bIOFailure);
    }
}

void SteamCallResults::Clear()
{
    std::lock_guard oLock(m_oMutex);
    m_vWaiting.clear();
}

std::size_t SteamCallResults::GetWaitingCount()
{
    std::lock_guard oLock(m_oMutex);
    return m_vWaiting.size();
}
