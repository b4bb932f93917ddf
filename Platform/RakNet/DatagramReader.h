#pragma once
// The one reader of the bytes other systems send this peer: offline datagrams and the peer's own control
// messages are read through it, field by field, in network byte order. A read that would pass the end
// fails, returns false, leaves its output as it was and consumes nothing. Reads in place: the bytes must
// outlive the reader.

#include <cstddef>
#include <cstdint>

namespace RakNet
{

class DatagramReader
{
public:
    DatagramReader(const std::uint8_t* pData, std::size_t uSize) : m_pData(pData), m_uSize(uSize) {}

    bool ReadU8(std::uint8_t& uValue);
    bool ReadU32(std::uint32_t& uValue);
    bool ReadU64(std::uint64_t& uValue);
    // The next uCount bytes, in place.
    bool ReadBytes(std::size_t uCount, const std::uint8_t*& pBytes);
    // Consumes the given bytes when the data goes on with exactly them.
    bool Expect(const std::uint8_t* pBytes, std::size_t uCount);

    std::size_t GetRemaining() const { return m_uSize - m_uRead; }
    bool IsAtEnd() const { return m_uRead == m_uSize; }

private:
    // The next uCount bytes as a big-endian number; the caller checked they are there.
    std::uint64_t ReadNumber(std::size_t uCount);

    const std::uint8_t* m_pData;
    std::size_t m_uSize;
    std::size_t m_uRead = 0;
};

} // namespace RakNet
