#include "Common/Racing/Network/SteamOnlineServices.h"

namespace
{

bool IsBoard(int iBoard)
{
    return iBoard >= 0 && iBoard < OnlineServicesBoards::s_iMaxBoards;
}

} // namespace

int SteamOnlineServices::Initialize(const OnlineServicesBoards& oBoards)
{
    if (const int iResult = Start(oBoards.m_iBoardCount))
    {
        return iResult;
    }
    for (int i = 0; i < OnlineServicesBoards::s_iMaxBoards; ++i)
    {
        m_aNames[i] = oBoards.m_ppNames ? oBoards.m_ppNames[i] : nullptr;
    }
    m_aHandles.fill(0);
    return 0;
}

const char* SteamOnlineServices::GetBoardName(int iBoard) const
{
    return IsBoard(iBoard) ? m_aNames[iBoard] : nullptr;
}

std::uint64_t SteamOnlineServices::GetBoardHandle(int iBoard) const
{
    return IsBoard(iBoard) ? m_aHandles[iBoard] : 0;
}
