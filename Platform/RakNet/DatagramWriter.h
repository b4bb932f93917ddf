#pragma once
// Builds the bytes of the peer's own datagrams and control messages, field by field, in network byte order:
// what DatagramReader reads back.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace RakNet
{

class DatagramWriter
{
public:
    void WriteU8(std::uint8_t uValue) { m_vBytes.push_back(uValue); }
    void WriteU32(std::uint32_t uValue) { WriteNumber(uValue, 4); }
    void WriteU64(std::uint64_t uValue) { WriteNumber(uValue, 8); }
    void WriteBytes(const std::uint8_t* pBytes, std::size_t uCount);

    const std::vector<std::uint8_t>& GetBytes() const { return m_vBytes; }

private:
    void WriteNumber(std::uint64_t uValue, std::size_t uCount);

    std::vector<std::uint8_t> m_vBytes;
};

} // namespace RakNet
