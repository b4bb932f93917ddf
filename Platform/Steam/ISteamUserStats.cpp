#include "Platform/Steam/ISteamUserStats.h"

#include "Platform/Steam/SteamCallResults.h"
#include "Platform/Steam/SteamRegistryFormat.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

namespace
{

// The user's score kept on the board as the method says; whether it changed.
bool KeepScore(SteamRegistryData::Board& oBoard, std::uint64_t uUser, ELeaderboardUploadScoreMethod eMethod,
               std::int32_t iScore)
{
    const auto it = std::find_if(oBoard.m_vScores.begin(), oBoard.m_vScores.end(),
                                 [&](const SteamRegistryData::Score& o) { return o.m_uUser == uUser; });
    if (it == oBoard.m_vScores.end())
    {
        if (oBoard.m_vScores.size() == SteamRegistryFormat::s_uMaxScores)
        {
            return false;
        }
        oBoard.m_vScores.push_back({uUser, iScore});
        return true;
    }
    if (it->m_iScore == iScore ||
        (eMethod == k_ELeaderboardUploadScoreMethodKeepBest && it->m_iScore < iScore))
    {
        return false;
    }
    it->m_iScore = iScore;
    return true;
}

} // namespace

ISteamUserStats::ISteamUserStats(std::filesystem::path oFile, const SteamUserConfig* pConfig,
                                 SteamRegistry* pRegistry)
    : m_oFile(std::move(oFile)), m_pConfig(pConfig), m_pRegistry(pRegistry)
{
    Load();
}

bool ISteamUserStats::SetAchievement(const char* szName)
{
    ++m_iSetAchievementCalls;
    if (szName == nullptr || !IsValidName(szName))
    {
        return false;
    }
    return !m_oAchieved.insert(szName).second || Store();
}

bool ISteamUserStats::GetAchievement(const char* szName, bool* pbAchieved) const
{
    if (szName == nullptr || pbAchieved == nullptr || !IsValidName(szName))
    {
        return false;
    }
    *pbAchieved = m_oAchieved.count(szName) != 0;
    return true;
}

bool ISteamUserStats::IsValidName(const std::string& sName)
{
    return !sName.empty() && sName.size() <= s_uMaxNameLength &&
           std::none_of(sName.begin(), sName.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The file is the user's to edit or damage: lines that are no valid name are skipped.
void ISteamUserStats::Load()
{
    std::ifstream oStream(m_oFile, std::ios::binary);
    std::string sLine;
    while (std::getline(oStream, sLine))
    {
        if (!sLine.empty() && sLine.back() == '\r')
        {
            sLine.pop_back();
        }
        if (IsValidName(sLine))
        {
            m_oAchieved.insert(sLine);
        }
    }
}

// Written beside the target and renamed over it, so that a crash leaves the old list or the new one.
bool ISteamUserStats::Store() const
{
    std::error_code oError;
    std::filesystem::create_directories(m_oFile.parent_path(), oError);
    std::filesystem::path oTemporary = m_oFile;
    oTemporary += ".tmp";
    {
        std::ofstream oStream(oTemporary, std::ios::binary | std::ios::trunc);
        for (const std::string& sName : m_oAchieved)
        {
            oStream << sName << '\n';
        }
        oStream.flush();
        if (!oStream)
        {
            oStream.close();
            std::filesystem::remove(oTemporary, oError);
            return false;
        }
    }
    std::filesystem::rename(oTemporary, m_oFile, oError);
    return !oError;
}

bool ISteamUserStats::IsServing() const
{
    return m_pRegistry != nullptr && m_pConfig != nullptr && !m_pConfig->m_bOffline;
}

SteamAPICall_t ISteamUserStats::FindLeaderboard(const char* szName)
{
    LeaderboardFindResult_t oResult;
    SteamRegistryData oData;
    if (szName != nullptr && IsServing() && m_pRegistry->Read(oData))
    {
        for (const SteamRegistryData::Board& oBoard : oData.m_vBoards)
        {
            if (oBoard.m_sName == szName)
            {
                oResult.m_uBoard = oBoard.m_uHandle;
                oResult.m_uFound = 1;
            }
        }
    }
    return SteamCallResults::Get().Answer(oResult);
}

std::vector<LeaderboardEntry_t> ISteamUserStats::SelectRows(const SteamRegistryData::Board& oBoard,
                                                            ELeaderboardDataRequest eRequest, int iStart,
                                                            int iEnd) const
{
    std::vector<SteamRegistryData::Score> vRanked = oBoard.m_vScores;
    std::stable_sort(vRanked.begin(), vRanked.end(),
                     [](const auto& oA, const auto& oB) { return oA.m_iScore < oB.m_iScore; });
    const auto itSelf = std::find_if(vRanked.begin(), vRanked.end(),
                                     [&](const auto& o) { return o.m_uUser == m_pConfig->m_uId; });
    const long long iSelfRank = itSelf != vRanked.end() ? itSelf - vRanked.begin() + 1 : 0;
    long long iFirst = iStart;
    long long iLast = iEnd;
    if (eRequest == k_ELeaderboardDataRequestGlobalAroundUser)
    {
        iFirst = iSelfRank == 0 ? 1 : iSelfRank + iStart;
        iLast = iSelfRank == 0 ? 0 : iSelfRank + iEnd;
    }
    std::vector<LeaderboardEntry_t> vRows;
    for (long long iRank = 1; iRank <= static_cast<long long>(vRanked.size()); ++iRank)
    {
        const SteamRegistryData::Score& oScore = vRanked[static_cast<std::size_t>(iRank - 1)];
        const bool bFriendRow = oScore.m_uUser == m_pConfig->m_uId ||
                                std::find(m_pConfig->m_vFriends.begin(), m_pConfig->m_vFriends.end(),
                                          oScore.m_uUser) != m_pConfig->m_vFriends.end();
        const bool bTaken =
            eRequest == k_ELeaderboardDataRequestFriends ? bFriendRow : iRank >= iFirst && iRank <= iLast;
        if (bTaken)
        {
            vRows.push_back({oScore.m_uUser, static_cast<int>(iRank), oScore.m_iScore, 0});
        }
    }
    return vRows;
}

SteamAPICall_t ISteamUserStats::DownloadLeaderboardEntries(SteamLeaderboard_t uBoard,
                                                           ELeaderboardDataRequest eRequest, int iStart,
                                                           int iEnd)
{
    LeaderboardScoresDownloaded_t oResult;
    oResult.m_uBoard = uBoard;
    std::vector<LeaderboardEntry_t> vRows;
    SteamRegistryData oData;
    const bool bRead = IsServing() && m_pRegistry->Read(oData);
    for (const SteamRegistryData::Board& oBoard : oData.m_vBoards)
    {
        if (oBoard.m_uHandle == uBoard)
        {
            vRows = SelectRows(oBoard, eRequest, iStart, iEnd);
        }
    }
    {
        std::lock_guard oLock(m_oDownloadMutex);
        if (m_oDownloads.size() == s_uMaxDownloads)
        {
            m_oDownloads.erase(m_oDownloads.begin());
        }
        oResult.m_uEntries = m_uNextDownload++;
        oResult.m_iEntryCount = static_cast<int>(vRows.size());
        m_oDownloads[oResult.m_uEntries] = std::move(vRows);
    }
    return SteamCallResults::Get().Answer(oResult, !bRead && IsServing());
}

bool ISteamUserStats::GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t uEntries, int iIndex,
                                                    LeaderboardEntry_t* pEntry, std::int32_t*, int)
{
    std::lock_guard oLock(m_oDownloadMutex);
    const auto it = m_oDownloads.find(uEntries);
    if (pEntry == nullptr || it == m_oDownloads.end() || iIndex < 0 ||
        static_cast<std::size_t>(iIndex) >= it->second.size())
    {
        return false;
    }
    *pEntry = it->second[static_cast<std::size_t>(iIndex)];
    return true;
}

SteamAPICall_t ISteamUserStats::UploadLeaderboardScore(SteamLeaderboard_t uBoard,
                                                       ELeaderboardUploadScoreMethod eMethod,
                                                       std::int32_t iScore, const std::int32_t*, int)
{
    LeaderboardScoreUploaded_t oResult;
    oResult.m_uBoard = uBoard;
    oResult.m_iScore = iScore;
    const bool bServing = IsServing() && eMethod != k_ELeaderboardUploadScoreMethodNone;
    const auto fnKeep = [&](SteamRegistryData& oData)
    {
        for (SteamRegistryData::Board& oBoard : oData.m_vBoards)
        {
            if (oBoard.m_uHandle == uBoard)
            {
                oResult.m_uSuccess = 1;
                oResult.m_uChanged = KeepScore(oBoard, m_pConfig->m_uId, eMethod, iScore) ? 1 : 0;
                return oResult.m_uChanged != 0;
            }
        }
        return false;
    };
    const bool bWritten = bServing && m_pRegistry->Change(fnKeep);
    oResult.m_uSuccess = bWritten ? oResult.m_uSuccess : 0;
    return SteamCallResults::Get().Answer(oResult);
}
