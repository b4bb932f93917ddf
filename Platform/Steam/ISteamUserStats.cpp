#include "Platform/Steam/ISteamUserStats.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>

ISteamUserStats::ISteamUserStats(std::filesystem::path oFile) : m_oFile(std::move(oFile))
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
