// Fuzz target of the session's receive loop and the game-message plugin: the input is one packet the peer
// hands on as if another system (or the peer itself) sent it, in any session state, from the host, a slot
// holder, a stranger or this peer:
//   byte 0: the session state (its value modulo 14), and in bit 7 whether the packet counts as the peer's
//           own notice;
//   byte 1: the sender, by its value modulo 4: the host (slot 0), the slot holder of slot 2, a stranger, this
//           peer;
//   the rest: the packet, through every plugin of the peer, then the receive loop.
// The manager sits in slot 1 of a lobby of three: the host in slot 0, another player in slot 2; each input
// starts from there. Connections reported while Disconnected or Disconnecting are closed with a half-second
// wait: such inputs are left out (the manager's tests cover them).

#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Game/GameEngine.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/PacketAllocator.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "tests/Fuzz/FuzzFolders.h"
#include "tests/Support/FreeUdpPorts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

// The session's log stays off the fuzzer's output.
class QuietEngine : public Corvane::Game::GameEngine
{
public:
    QuietEngine() { m_bQuiet = true; }
};

const RakNet::RakNetGUID s_oHost(0x1111);
const RakNet::RakNetGUID s_oOther(0x2222);
const RakNet::RakNetGUID s_oStranger(0x3333);

struct GameMessageRun
{
    GameMessageRun()
    {
        ::setenv("GW_NET_PORT_BASE", std::to_string(Corvane::Core::Testing::FindFreeUdpPorts(5)).c_str(), 1);
        ::setenv("GW_NET_BROADCAST", "127.0.0.1", 1);
        m_oManager.StartNetwork();
    }

    // Slot 1 of a lobby of three, the ready events as the lobby holds them.
    void SetUpLobby(int eState)
    {
        m_oManager.ResetSession();
        m_oManager.SetHostSlot(0, s_oHost);
        m_oManager.AddPeerToSlot(s_oOther, 2);
        m_oManager.SetLocalPlayerSlot(1);
        m_oManager.SetState(eState);
    }

    FuzzFolders m_oFolders;
    QuietEngine m_oEngine;
    RakNetNetworkManager m_oManager;
};

bool IsConnectionReport(std::uint8_t uId)
{
    return uId == RakNet::ID_CONNECTION_REQUEST_ACCEPTED || uId == RakNet::ID_ALREADY_CONNECTED ||
           uId == RakNet::ID_NEW_INCOMING_CONNECTION;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uSize)
{
    static GameMessageRun s_oRun;
    RakNetNetworkManager& oManager = s_oRun.m_oManager;
    if (uSize < 3 || oManager.GetPeer() == nullptr || !oManager.GetPeer()->IsActive())
    {
        return 0;
    }
    const int eState = pData[0] % 14;
    const bool bClosing = eState == NetworkState::E_NETWORK_STATE_DISCONNECTED ||
                          eState == NetworkState::E_NETWORK_STATE_DISCONNECTING;
    if (bClosing && IsConnectionReport(pData[2]))
    {
        return 0;
    }
    s_oRun.SetUpLobby(eState);
    const RakNet::RakNetGUID aSenders[] = {s_oHost, s_oOther, s_oStranger, oManager.GetPeer()->GetMyGUID()};
    const RakNet::RakNetGUID& oSender = aSenders[pData[1] % 4];
    const RakNet::SystemAddress oAddress(0x7F000001, static_cast<std::uint16_t>(61000 + pData[1] % 4));
    RakNet::Packet* pPacket =
        RakNet::PacketAllocator::Make(pData + 2, uSize - 2, oAddress, oSender, (pData[0] & 0x80) != 0);
    oManager.GetPeer()->PushBackPacket(pPacket, false);
    oManager.Update();
    oManager.PostUpdate();
    Corvane::Core::DataCheck::ClearReports();
    return 0;
}
