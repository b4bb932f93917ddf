// A peer in a process of its own, for the tests that need two processes (a killed peer, say). Prints one
// line per thing it sees and runs until it is killed, or for a minute at most.
//   raknet_probe listen                listens on a free port and prints "port <port>"
//   raknet_probe connect PORT [close]  connects to 127.0.0.1:PORT; with close, closes with notice once
//                                      connected and ends
// Each packet it receives: "packet <id> <guid>".

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/RakSleep.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace RakNet;

int main(int iArgc, char** pArgv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string sMode = iArgc > 1 ? pArgv[1] : "";
    const bool bConnect = sMode == "connect" && iArgc > 2;
    const bool bClose = bConnect && iArgc > 3 && std::string(pArgv[3]) == "close";
    if (sMode != "listen" && !bConnect)
    {
        std::fprintf(stderr, "usage: raknet_probe listen | connect PORT [close]\n");
        return 2;
    }
    RakPeerInterface* pPeer = RakPeerInterface::GetInstance();
    SocketDescriptor oDescriptor(0, "127.0.0.1");
    if (pPeer->Startup(4, &oDescriptor, 1) != RAKNET_STARTED)
    {
        return 1;
    }
    pPeer->SetMaximumIncomingConnections(4);
    std::printf("port %u\n", static_cast<unsigned>(pPeer->GetMyBoundAddress().GetPort()));
    if (bConnect)
    {
        pPeer->Connect("127.0.0.1", static_cast<unsigned short>(std::atoi(pArgv[2])), nullptr, 0);
    }
    const auto oEnd = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < oEnd)
    {
        while (Packet* pPacket = pPeer->Receive())
        {
            std::printf("packet %u %s\n", static_cast<unsigned>(pPacket->data[0]),
                        pPacket->guid.ToString().c_str());
            const bool bAccepted = pPacket->data[0] == ID_CONNECTION_REQUEST_ACCEPTED;
            const RakNetGUID oSender = pPacket->guid;
            pPeer->DeallocatePacket(pPacket);
            if (bClose && bAccepted)
            {
                pPeer->CloseConnection(oSender, true);
                RakSleep(500);
                RakPeerInterface::DestroyInstance(pPeer);
                return 0;
            }
        }
        RakSleep(1);
    }
    RakPeerInterface::DestroyInstance(pPeer);
    return 0;
}
