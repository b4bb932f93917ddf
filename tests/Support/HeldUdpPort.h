#pragma once
// A UDP port a test holds, as another program on the machine would: bound on every local address for the
// object's life, answering nothing.

#include <cstdint>

namespace Corvane::Core::Testing
{

class HeldUdpPort
{
public:
    explicit HeldUdpPort(std::uint16_t uPort);
    ~HeldUdpPort();
    HeldUdpPort(const HeldUdpPort&) = delete;
    HeldUdpPort& operator=(const HeldUdpPort&) = delete;

    // False when the port was taken already.
    bool IsHeld() const { return m_bHeld; }

private:
    int m_iSocket;
    bool m_bHeld = false;
};

} // namespace Corvane::Core::Testing
