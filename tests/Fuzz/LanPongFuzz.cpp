// Fuzz target of the LAN room service's packet hook and search: the input is a packet the peer hands the
// service, in any session state, from any port, followed by a step of the search timer:
//   byte 0: the session state (its value modulo 14), and in bit 7 whether the packet keeps its own first
//           byte (otherwise it is made a pong);
//   bytes 1-2: the sender's port: one of the five game ports when the number modulo 8 is below 5, else the
//              number itself;
//   the rest: the packet.
// The session's peer runs on free ports of the target's own; what it connects to goes nowhere else.

#include "Common/Racing/Network/LanRoomService.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/PacketAllocator.h"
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

struct LanPongRun
{
    LanPongRun()
    {
        ::setenv("GW_NET_PORT_BASE", std::to_string(Corvane::Core::Testing::FindFreeUdpPorts(5)).c_str(), 1);
        ::setenv("GW_NET_BROADCAST", "127.0.0.1", 1);
        m_oManager.StartNetwork();
        m_pLan = dynamic_cast<LanRoomService*>(m_oManager.GetCurrentRoomService());
    }

    FuzzFolders m_oFolders;
    QuietEngine m_oEngine;
    RakNetNetworkManager m_oManager;
    LanRoomService* m_pLan = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uSize)
{
    static LanPongRun s_oRun;
    if (uSize < 3 || s_oRun.m_pLan == nullptr)
    {
        return 0;
    }
    s_oRun.m_oManager.SetState(pData[0] % 14);
    const unsigned uPort = static_cast<unsigned>(pData[1]) << 8 | pData[2];
    const std::uint16_t uSender =
        uPort % 8 < 5 ? static_cast<std::uint16_t>(RakNetNetworkManager::s_uFirstPort + uPort % 8)
                      : static_cast<std::uint16_t>(uPort);
    RakNet::Packet* pPacket = RakNet::PacketAllocator::Make(
        pData + 3, uSize - 3, RakNet::SystemAddress(0x7F000001, uSender), RakNet::RakNetGUID(uPort), false);
    if ((pData[0] & 0x80) == 0 && pPacket->length > 0)
    {
        pPacket->data[0] = RakNet::ID_UNCONNECTED_PONG;
    }
    s_oRun.m_pLan->OnReceive(pPacket);
    RakNet::PacketAllocator::Free(pPacket);
    Corvane::QelGameContext::GetInstance().BeginFrame(0.25f, false);
    s_oRun.m_pLan->Update();
    Corvane::Core::DataCheck::ClearReports();
    return 0;
}
