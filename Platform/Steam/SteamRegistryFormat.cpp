#include "Platform/Steam/SteamRegistryFormat.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace
{

constexpr std::string_view s_sHeader = "gwsteam 1";

// Every piece between separators, empty ones included: "a,,b" gives three.
std::vector<std::string_view> Split(std::string_view sText, char cSeparator)
{
    std::vector<std::string_view> vPieces;
    std::size_t uStart = 0;
    while (uStart <= sText.size())
    {
        const std::size_t uEnd = std::min(sText.find(cSeparator, uStart), sText.size());
        vPieces.push_back(sText.substr(uStart, uEnd - uStart));
        uStart = uEnd + 1;
    }
    return vPieces;
}

template <class T> std::optional<T> ParseNumber(std::string_view sText, T iMin, T iMax)
{
    T iValue{};
    const char* szEnd = sText.data() + sText.size();
    const auto oResult = std::from_chars(sText.data(), szEnd, iValue);
    if (sText.empty() || oResult.ec != std::errc() || oResult.ptr != szEnd || iValue < iMin || iValue > iMax)
    {
        return std::nullopt;
    }
    return iValue;
}

std::optional<std::uint64_t> ParseId(std::string_view sText)
{
    return ParseNumber<std::uint64_t>(sText, 1, std::numeric_limits<std::uint64_t>::max());
}

std::optional<bool> ParseFlag(std::string_view sText)
{
    if (sText == "0" || sText == "1")
    {
        return sText == "1";
    }
    return std::nullopt;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::optional<std::string> ParseDisplayName(std::string_view sText)
{
    if (sText == "-")
    {
        return std::string();
    }
    if (sText.empty() || sText.size() % 2 != 0 || sText.size() > 2 * SteamRegistryFormat::s_uMaxDisplayName)
    {
        return std::nullopt;
    }
    std::string sName;
    for (std::size_t u = 0; u < sText.size(); u += 2)
    {
        const int iHigh = HexDigit(sText[u]);
        const int iLow = HexDigit(sText[u + 1]);
        if (iHigh < 0 || iLow < 0)
        {
            return std::nullopt;
        }
        sName.push_back(static_cast<char>(iHigh * 16 + iLow));
    }
    if (SteamRegistryFormat::ToDisplayName(sName) != sName)
    {
        return std::nullopt;
    }
    return sName;
}

std::string WriteDisplayName(const std::string& sName)
{
    static constexpr char s_acDigits[] = "0123456789abcdef";
    const std::string sKept = SteamRegistryFormat::ToDisplayName(sName);
    if (sKept.empty())
    {
        return "-";
    }
    std::string sText;
    for (const char c : sKept)
    {
        const auto u = static_cast<unsigned char>(c);
        sText.push_back(s_acDigits[u >> 4]);
        sText.push_back(s_acDigits[u & 15]);
    }
    return sText;
}

std::optional<std::vector<std::uint64_t>> ParseIdList(std::string_view sText)
{
    std::vector<std::uint64_t> vIds;
    if (sText == "-")
    {
        return vIds;
    }
    const std::vector<std::string_view> vPieces = Split(sText, ',');
    if (vPieces.size() > SteamRegistryFormat::s_uMaxFriends)
    {
        return std::nullopt;
    }
    for (const std::string_view sPiece : vPieces)
    {
        const std::optional<std::uint64_t> oId = ParseId(sPiece);
        if (!oId)
        {
            return std::nullopt;
        }
        vIds.push_back(*oId);
    }
    return vIds;
}

bool IsDottedIpv4(std::string_view sText)
{
    const std::vector<std::string_view> vParts = Split(sText, '.');
    return vParts.size() == 4 &&
           std::all_of(vParts.begin(), vParts.end(),
                       [](std::string_view s)
                       { return s.size() <= 3 && ParseNumber<int>(s, 0, 255).has_value(); });
}

// One record into the data; false when it breaks a rule.
class RecordReader
{
public:
    explicit RecordReader(SteamRegistryData& oData) : m_oData(oData) {}

    bool Read(const std::vector<std::string_view>& vFields)
    {
        const std::string_view sKind = vFields[0];
        const std::size_t uCount = vFields.size();
        if (sKind == "next" && uCount == 2)
        {
            return ReadNext(vFields);
        }
        if (sKind == "user" && uCount == 4)
        {
            return ReadUser(vFields);
        }
        if (sKind == "lobby" && uCount == 7)
        {
            return ReadLobby(vFields);
        }
        if (sKind == "member" && uCount == 6)
        {
            return ReadMember(vFields);
        }
        if (sKind == "invite" && uCount == 4)
        {
            return ReadInvitation(vFields);
        }
        if (sKind == "board" && uCount == 3)
        {
            return ReadBoard(vFields);
        }
        if (sKind == "score" && uCount == 4)
        {
            return ReadScore(vFields);
        }
        return sKind == "ach" && uCount == 3 && ReadAchievement(vFields);
    }

private:
    bool ReadNext(const std::vector<std::string_view>& vFields)
    {
        const std::optional<std::uint64_t> oNext = ParseId(vFields[1]);
        m_oData.m_uNextLobby = oNext.value_or(m_oData.m_uNextLobby);
        return oNext.has_value();
    }

    bool ReadUser(const std::vector<std::string_view>& vFields)
    {
        const auto oId = ParseId(vFields[1]);
        const auto oName = ParseDisplayName(vFields[2]);
        auto oFriends = ParseIdList(vFields[3]);
        auto& vUsers = m_oData.m_vUsers;
        if (!oId || !oName || !oFriends || vUsers.size() == SteamRegistryFormat::s_uMaxUsers ||
            std::any_of(vUsers.begin(), vUsers.end(), [&](const auto& o) { return o.m_uId == *oId; }))
        {
            return false;
        }
        vUsers.push_back({*oId, *oName, std::move(*oFriends)});
        return true;
    }

    bool ReadLobby(const std::vector<std::string_view>& vFields)
    {
        const auto oId = ParseId(vFields[1]);
        const auto oOwner = ParseId(vFields[2]);
        const auto oPublic = ParseFlag(vFields[3]);
        const auto oJoinable = ParseFlag(vFields[4]);
        const auto oLimit =
            ParseNumber<int>(vFields[5], 1, static_cast<int>(SteamRegistryFormat::s_uMaxMembers));
        const auto oName = ParseDisplayName(vFields[6]);
        auto& vLobbies = m_oData.m_vLobbies;
        if (!oId || !oOwner || !oPublic || !oJoinable || !oLimit || !oName ||
            vLobbies.size() == SteamRegistryFormat::s_uMaxLobbies || FindLobby(*oId) != nullptr)
        {
            return false;
        }
        vLobbies.push_back({*oId, *oOwner, *oPublic, *oJoinable, *oLimit, *oName, {}});
        return true;
    }

    bool ReadMember(const std::vector<std::string_view>& vFields)
    {
        SteamRegistryData::Lobby* pLobby = FindLobby(ParseId(vFields[1]).value_or(0));
        const auto oUser = ParseId(vFields[2]);
        const auto oAnnounced = ParseFlag(vFields[3]);
        const auto oPort = ParseNumber<std::uint16_t>(vFields[5], 1, 65535);
        if (pLobby == nullptr || !oUser || !oAnnounced || !IsDottedIpv4(vFields[4]) || !oPort ||
            pLobby->m_vMembers.size() >= static_cast<std::size_t>(pLobby->m_iMemberLimit) ||
            std::any_of(pLobby->m_vMembers.begin(), pLobby->m_vMembers.end(),
                        [&](const auto& o) { return o.m_uUser == *oUser; }))
        {
            return false;
        }
        pLobby->m_vMembers.push_back({*oUser, *oAnnounced, std::string(vFields[4]), *oPort});
        return true;
    }

    bool ReadInvitation(const std::vector<std::string_view>& vFields)
    {
        const auto oTo = ParseId(vFields[1]);
        const auto oLobby = ParseId(vFields[2]);
        const auto oFrom = ParseId(vFields[3]);
        if (!oTo || !oLobby || !oFrom ||
            m_oData.m_vInvitations.size() == SteamRegistryFormat::s_uMaxInvitations)
        {
            return false;
        }
        m_oData.m_vInvitations.push_back({*oTo, *oLobby, *oFrom});
        return true;
    }

    bool ReadBoard(const std::vector<std::string_view>& vFields)
    {
        const auto oHandle = ParseId(vFields[1]);
        auto& vBoards = m_oData.m_vBoards;
        if (!oHandle || !SteamRegistryFormat::IsApiName(vFields[2]) ||
            vBoards.size() == SteamRegistryFormat::s_uMaxBoards ||
            std::any_of(vBoards.begin(), vBoards.end(),
                        [&](const auto& o) { return o.m_uHandle == *oHandle || o.m_sName == vFields[2]; }))
        {
            return false;
        }
        vBoards.push_back({*oHandle, std::string(vFields[2]), {}});
        return true;
    }

    bool ReadScore(const std::vector<std::string_view>& vFields)
    {
        const auto oHandle = ParseId(vFields[1]);
        auto& vBoards = m_oData.m_vBoards;
        const auto itBoard = std::find_if(vBoards.begin(), vBoards.end(),
                                          [&](const auto& o) { return oHandle && o.m_uHandle == *oHandle; });
        const auto oUser = ParseId(vFields[2]);
        const auto oScore = ParseNumber<std::int32_t>(vFields[3], std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max());
        if (itBoard == vBoards.end() || !oUser || !oScore ||
            itBoard->m_vScores.size() == SteamRegistryFormat::s_uMaxScores ||
            std::any_of(itBoard->m_vScores.begin(), itBoard->m_vScores.end(),
                        [&](const auto& o) { return o.m_uUser == *oUser; }))
        {
            return false;
        }
        itBoard->m_vScores.push_back({*oUser, *oScore});
        return true;
    }

    bool ReadAchievement(const std::vector<std::string_view>& vFields)
    {
        const auto oUser = ParseId(vFields[1]);
        auto& vAchievements = m_oData.m_vAchievements;
        if (!oUser || !SteamRegistryFormat::IsApiName(vFields[2]) ||
            vAchievements.size() == SteamRegistryFormat::s_uMaxAchievements ||
            std::any_of(vAchievements.begin(), vAchievements.end(),
                        [&](const auto& o) { return o.m_uUser == *oUser && o.m_sName == vFields[2]; }))
        {
            return false;
        }
        vAchievements.push_back({*oUser, std::string(vFields[2])});
        return true;
    }

    SteamRegistryData::Lobby* FindLobby(std::uint64_t uId)
    {
        for (SteamRegistryData::Lobby& oLobby : m_oData.m_vLobbies)
        {
            if (oLobby.m_uId == uId)
            {
                return &oLobby;
            }
        }
        return nullptr;
    }

    SteamRegistryData& m_oData;
};

} // namespace

int SteamRegistryFormat::Read(std::string_view sText, SteamRegistryData& oData)
{
    oData = SteamRegistryData();
    if (sText.empty())
    {
        return 0;
    }
    if (sText.size() > s_uMaxBytes || sText.substr(0, s_sHeader.size() + 1) != std::string(s_sHeader) + "\n")
    {
        return 1;
    }
    RecordReader oReader(oData);
    int iDamaged = 0;
    std::size_t uStart = s_sHeader.size() + 1;
    while (uStart < sText.size())
    {
        const std::size_t uEnd = std::min(sText.find('\n', uStart), sText.size());
        const std::string_view sLine = sText.substr(uStart, uEnd - uStart);
        uStart = uEnd + 1;
        if (sLine.size() > s_uMaxLine || !oReader.Read(Split(sLine, ' ')))
        {
            ++iDamaged;
        }
    }
    return iDamaged;
}

std::string SteamRegistryFormat::Write(const SteamRegistryData& oData)
{
    std::string sText = std::string(s_sHeader) + "\n";
    sText += "next " + std::to_string(oData.m_uNextLobby) + "\n";
    for (const auto& oUser : oData.m_vUsers)
    {
        std::string sFriends;
        for (const std::uint64_t uFriend : oUser.m_vFriends)
        {
            sFriends += (sFriends.empty() ? "" : ",") + std::to_string(uFriend);
        }
        sText += "user " + std::to_string(oUser.m_uId) + " " + WriteDisplayName(oUser.m_sName) + " " +
                 (sFriends.empty() ? "-" : sFriends) + "\n";
    }
    for (const auto& oLobby : oData.m_vLobbies)
    {
        sText += "lobby " + std::to_string(oLobby.m_uId) + " " + std::to_string(oLobby.m_uOwner) + " " +
                 (oLobby.m_bPublic ? "1 " : "0 ") + (oLobby.m_bJoinable ? "1 " : "0 ") +
                 std::to_string(oLobby.m_iMemberLimit) + " " + WriteDisplayName(oLobby.m_sName) + "\n";
        for (const auto& oMember : oLobby.m_vMembers)
        {
            sText += "member " + std::to_string(oLobby.m_uId) + " " + std::to_string(oMember.m_uUser) + " " +
                     (oMember.m_bAnnounced ? "1 " : "0 ") + oMember.m_sIp + " " +
                     std::to_string(oMember.m_uPort) + "\n";
        }
    }
    for (const auto& oInvitation : oData.m_vInvitations)
    {
        sText += "invite " + std::to_string(oInvitation.m_uTo) + " " + std::to_string(oInvitation.m_uLobby) +
                 " " + std::to_string(oInvitation.m_uFrom) + "\n";
    }
    for (const auto& oBoard : oData.m_vBoards)
    {
        sText += "board " + std::to_string(oBoard.m_uHandle) + " " + oBoard.m_sName + "\n";
        for (const auto& oScore : oBoard.m_vScores)
        {
            sText += "score " + std::to_string(oBoard.m_uHandle) + " " + std::to_string(oScore.m_uUser) +
                     " " + std::to_string(oScore.m_iScore) + "\n";
        }
    }
    for (const auto& oAchievement : oData.m_vAchievements)
    {
        sText += "ach " + std::to_string(oAchievement.m_uUser) + " " + oAchievement.m_sName + "\n";
    }
    return sText;
}

bool SteamRegistryFormat::IsApiName(std::string_view sName)
{
    return !sName.empty() && sName.size() <= s_uMaxApiName &&
           std::all_of(sName.begin(), sName.end(),
                       [](char c) {
                           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                  (c >= '0' && c <= '9') || c == '_';
                       });
}

std::string SteamRegistryFormat::ToDisplayName(std::string_view sName)
{
    std::string sKept;
    for (std::size_t u = 0; u < sName.size();)
    {
        const auto uLead = static_cast<unsigned char>(sName[u]);
        const std::size_t uLength = uLead < 0x80    ? 1
                                    : uLead >= 0xF0 ? 4
                                    : uLead >= 0xE0 ? 3
                                    : uLead >= 0xC0 ? 2
                                                    : 0;
        const bool bWhole =
            uLength != 0 && u + uLength <= sName.size() &&
            std::all_of(sName.begin() + static_cast<std::ptrdiff_t>(u + 1),
                        sName.begin() + static_cast<std::ptrdiff_t>(u + uLength),
                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
        if (!bWhole)
        {
            ++u;
            continue;
        }
        if (sKept.size() + uLength > s_uMaxDisplayName)
        {
            break;
        }
        if (uLead >= 0x20 && uLead != 0x7F)
        {
            sKept.append(sName.substr(u, uLength));
        }
        u += uLength;
    }
    return sKept;
}
