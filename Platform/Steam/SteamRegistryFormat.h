#pragma once
// The registry's file: a text of one record a line, written by one process and read by every other, so
// read as outside bytes. The first line is "gwsteam 1"; then, in any order:
//   next <lobby id>                                   the next lobby id to give
//   user <id> <name> <friend ids, comma-separated or ->
//   lobby <id> <owner> <public 0|1> <joinable 0|1> <member limit 1-4> <name>
//   member <lobby id> <user> <announced 0|1> <IPv4> <port>    after its lobby
//   invite <to user> <lobby id> <from user>
//   board <handle> <API name>
//   score <board handle> <user> <score>               after its board
//   ach <user> <API name>
// Ids are decimal 1 to 2^64-1; display names are hex-encoded UTF-8 ("-" when empty) of at most
// s_uMaxDisplayName bytes; API names are 1 to 128 letters, digits and underscores. A record that breaks a
// rule (unknown kind, a field missing or extra, a number out of range, an id given twice, a member or score
// without its lobby or board, a count past its bound) is skipped and counted as damaged; a file without
// the first line, or larger than s_uMaxBytes, is damaged as a whole and reads as empty.

#include "Platform/Steam/SteamRegistryData.h"

#include <cstddef>
#include <string>
#include <string_view>

class SteamRegistryFormat
{
public:
    static constexpr std::size_t s_uMaxBytes = 1 << 20;
    static constexpr std::size_t s_uMaxLine = 1024;
    static constexpr std::size_t s_uMaxDisplayName = 64;
    static constexpr std::size_t s_uMaxApiName = 128;
    static constexpr std::size_t s_uMaxUsers = 256;
    static constexpr std::size_t s_uMaxFriends = 64;
    static constexpr std::size_t s_uMaxLobbies = 256;
    static constexpr std::size_t s_uMaxMembers = 4;
    static constexpr std::size_t s_uMaxInvitations = 256;
    static constexpr std::size_t s_uMaxBoards = 64;
    static constexpr std::size_t s_uMaxScores = 4096; // per board
    static constexpr std::size_t s_uMaxAchievements = 4096;

    // The records of the text into oData (emptied first); the number of damaged records (1 for a file
    // damaged as a whole). An empty text is a new registry: no damage.
    static int Read(std::string_view sText, SteamRegistryData& oData);
    static std::string Write(const SteamRegistryData& oData);

    // Whether a name may be written as an API name (boards, achievements).
    static bool IsApiName(std::string_view sName);
    // The display text cut to s_uMaxDisplayName bytes at a whole UTF-8 character, control characters
    // dropped: what the registry can keep of a persona or lobby name.
    static std::string ToDisplayName(std::string_view sName);
};
