/*
 * Searches by trial: it draws a random base, binds a socket to each port of the run in turn and
 * accepts the base only when the whole run was held at once.
 */
#include "tests/Support/FreeUdpPorts.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <vector>

namespace Corvane::Core::Testing
{

namespace
{

// A socket bound to the port, or -1 when the port is taken.
int Bind(std::uint16_t uPort)
{
    const int iSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in oAddress{};
    oAddress.sin_family = AF_INET;
    oAddress.sin_port = htons(uPort);
    oAddress.sin_addr.s_addr = htonl(INADDR_ANY);
    if (iSocket >= 0 && ::bind(iSocket, reinterpret_cast<sockaddr*>(&oAddress), sizeof(oAddress)) != 0)
    {
        ::close(iSocket);
        return -1;
    }
    return iSocket;
}

} // namespace

std::uint16_t FindFreeUdpPorts(int iCount)
{
    std::random_device oDevice;
    // The upper bound keeps the run inside the range: for iCount 5 the highest base is 59994,
    // whose last port is 59998.
    std::uniform_int_distribution<int> oDraw(20000, 59999 - iCount);
    for (int iTry = 0; iTry < 200; ++iTry)
    {
        const auto uBase = static_cast<std::uint16_t>(oDraw(oDevice));
        std::vector<int> vSockets;
        for (int i = 0; i < iCount; ++i)
        {
            const int iSocket = Bind(static_cast<std::uint16_t>(uBase + i));
            if (iSocket < 0)
            {
                break;
            }
            vSockets.push_back(iSocket);
        }
        const bool bFree = static_cast<int>(vSockets.size()) == iCount;
        // Closed for a broken run as well as a full one. After a full run the ports are free again
        // but not reserved, so the caller should bind them soon.
        for (int iSocket : vSockets)
        {
            ::close(iSocket);
        }
        if (bFree)
        {
            return uBase;
        }
    }
    return 0;
}

} // namespace Corvane::Core::Testing
