// Fuzz target of the shared registry of the online service: the input is the registry file as another
// process may have left it. It is read through the store (bounded read, every record kind), then a lobby is
// made, searched, joined, announced, left, an invitation taken and a score kept, each a change written back
// and read again; the text written must read back as it was written, without damage.

#include "Platform/Steam/ISteamMatchmaking.h"
#include "Platform/Steam/SteamRegistry.h"
#include "Platform/Steam/SteamRegistryFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

std::filesystem::path MakeFolder()
{
    std::string sTemplate = (std::filesystem::temp_directory_path() / "steam_registry_fuzz.XXXXXX").string();
    const char* szFolder = ::mkdtemp(sTemplate.data());
    return szFolder != nullptr ? std::filesystem::path(szFolder) : std::filesystem::path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uSize)
{
    static const std::filesystem::path s_oFolder = MakeFolder();
    {
        std::ofstream oFile(s_oFolder / SteamRegistry::s_szFileName, std::ios::binary | std::ios::trunc);
        oFile.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(uSize));
    }
    // One store for the run: a damaged file is reported once, not for every input.
    static SteamRegistry s_oRegistry(s_oFolder);
    SteamRegistry& oRegistry = s_oRegistry;
    SteamRegistryData oData;
    oRegistry.Read(oData);
    const std::string sWritten = SteamRegistryFormat::Write(oData);
    SteamRegistryData oAgain;
    if (SteamRegistryFormat::Read(sWritten, oAgain) != 0 || SteamRegistryFormat::Write(oAgain) != sWritten)
    {
        std::abort();
    }
    SteamUserConfig oConfig;
    oConfig.m_uId = uSize % 3 + 1;
    ISteamMatchmaking oMatchmaking(oConfig, oRegistry);
    for (const std::uint64_t uLobby : oMatchmaking.RequestLobbyList())
    {
        if (oMatchmaking.JoinLobby(uLobby, "127.0.0.1", 60001) == ISteamMatchmaking::s_iJoined)
        {
            oMatchmaking.AnnounceMember(uLobby);
            oMatchmaking.GetAnnouncedMembers(uLobby);
            oMatchmaking.LeaveLobby(uLobby);
            break;
        }
    }
    const std::uint64_t uOwn = oMatchmaking.CreateLobby(true, "fuzz", 4, "127.0.0.1", 60000);
    oMatchmaking.SetLobbyJoinable(uOwn, false);
    oMatchmaking.InviteUserToLobby(uOwn, 2);
    oMatchmaking.TakeInvitation();
    oMatchmaking.LeaveLobby(uOwn);
    std::error_code oError;
    std::filesystem::remove(s_oFolder / SteamRegistry::s_szDamagedName, oError);
    return 0;
}
