/*
 * Binds a UDP socket to the port with the address left zero, which is INADDR_ANY, and frees the
 * port by closing the socket on destruction.
 */
#include "tests/Support/HeldUdpPort.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Corvane::Core::Testing
{

HeldUdpPort::HeldUdpPort(std::uint16_t uPort) : m_iSocket(::socket(AF_INET, SOCK_DGRAM, 0))
{
    sockaddr_in oAddress{};
    oAddress.sin_family = AF_INET;
    oAddress.sin_port = htons(uPort);
    m_bHeld = ::bind(m_iSocket, reinterpret_cast<sockaddr*>(&oAddress), sizeof(oAddress)) == 0;
}

HeldUdpPort::~HeldUdpPort()
{
    ::close(m_iSocket);
}

} // namespace Corvane::Core::Testing
