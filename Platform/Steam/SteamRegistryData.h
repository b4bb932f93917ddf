#pragma once
// What the processes of one machine share of the online service: its users with their friends, the
// lobbies with their members, invitations on their way, the leaderboards with their scores and the users'
// achievements. Read from the registry's file and written back whole by SteamRegistry; the counts are
// bounded by SteamRegistryFormat, which refuses a file beyond them.

#include <cstdint>
#include <string>
#include <vector>

struct SteamRegistryData
{
    struct User
    {
        std::uint64_t m_uId = 0;
        std::string m_sName; // display text only
        std::vector<std::uint64_t> m_vFriends;
    };
    struct Member
    {
        std::uint64_t m_uUser = 0;
        // The others are told of a member only once its own join result has been delivered.
        bool m_bAnnounced = false;
        std::string m_sIp; // the member's peer: dotted IPv4 and the port on the wire
        std::uint16_t m_uPort = 0;
    };
    struct Lobby
    {
        std::uint64_t m_uId = 0;
        std::uint64_t m_uOwner = 0;
        bool m_bPublic = true; // otherwise friends of the owner only
        bool m_bJoinable = true;
        int m_iMemberLimit = 4;
        std::string m_sName;            // display text only
        std::vector<Member> m_vMembers; // in joining order
    };
    struct Invitation
    {
        std::uint64_t m_uTo = 0;
        std::uint64_t m_uLobby = 0;
        std::uint64_t m_uFrom = 0;
    };
    struct Score
    {
        std::uint64_t m_uUser = 0;
        std::int32_t m_iScore = 0;
    };
    struct Board
    {
        std::uint64_t m_uHandle = 0;
        std::string m_sName;
        std::vector<Score> m_vScores; // one per user
    };
    struct Achievement
    {
        std::uint64_t m_uUser = 0;
        std::string m_sName;
    };

    std::uint64_t m_uNextLobby = 1; // ids are never given twice
    std::vector<User> m_vUsers;
    std::vector<Lobby> m_vLobbies; // in creation order
    std::vector<Invitation> m_vInvitations;
    std::vector<Board> m_vBoards;
    std::vector<Achievement> m_vAchievements;
};
