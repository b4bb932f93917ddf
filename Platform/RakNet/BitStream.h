#pragma once
// A stream of bits for the messages peers exchange: a sender writes values one after the other, each
// starting at the bit where the last one ended; a receiver lays a stream over the bytes it got and reads
// them back in the same order. A received packet is read in place (InPlace): the stream then only points
// at its bytes, which must outlive it. Owned by whoever makes it; main thread only.
//
// Every read is bounds-checked: a read that would go past the last written bit fails, returns false,
// leaves the value it was given as it was and consumes nothing.
//
// The wire format:
// - bits fill each byte from its highest bit down, so whole bytes written at a byte boundary are the bytes
//   themselves, and the last byte is padded with zero bits;
// - a byte is its 8 bits, highest first; a float is its 32 IEEE-754 bits, highest first;
// - integers of 16, 32 and 64 bits are in network byte order (highest byte first), signed ones in two's
//   complement; raw bytes are copied as they are;
// - a ranged float is 16 bits: the value clamped to [min, max], then the nearest of 65535 evenly spaced
//   steps from min (0) to max (65534); the middle of a symmetric range (0) is exact. A non-finite value is
//   sent as min (NaN, -inf) or max (+inf); a code above 65534 reads as max;
// - a vector is three floats (x, y, z), exact;
// - a unit quaternion is 2 bits naming its largest component (0 w, 1 x, 2 y, 3 z), then the other three in
//   w, x, y, z order as ranged floats over +/-sqrt(1/2), the whole quaternion negated first when that
//   component is negative (the same rotation). The reader rebuilds the largest from the unit length; from
//   three components longer than 1 together it rebuilds 0, and the result is then not unit length.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace RakNet
{

class BitStream
{
public:
    // An empty stream to write into.
    BitStream() = default;
    // A stream to read the given bytes from (copied); every bit of them counts as written.
    BitStream(const std::uint8_t* pData, std::size_t uByteCount);
    // A stream to read the given bytes from where they are, without copying them; every bit counts as
    // written. Writing into it copies the bytes first.
    static BitStream InPlace(const std::uint8_t* pData, std::size_t uByteCount);

    void WriteBit(bool bValue);
    void WriteByte(std::uint8_t uValue);
    void WriteInt8(std::int8_t iValue);
    void WriteUInt16(std::uint16_t uValue);
    void WriteUInt32(std::uint32_t uValue);
    void WriteInt32(std::int32_t iValue);
    void WriteUInt64(std::uint64_t uValue);
    void WriteBytes(const std::uint8_t* pData, std::size_t uCount);
    // Every written bit of oOther, from its first, starting at the next whole byte of this stream.
    void WriteAlignedStream(const BitStream& oOther);
    void WriteFloat(float fValue);
    void WriteFloat16(float fValue, float fMin, float fMax);
    void WriteVector(float fX, float fY, float fZ);
    // Expects a unit quaternion; one that is not is scaled to unit length first.
    void WriteNormQuat(float fW, float fX, float fY, float fZ);

    bool ReadBit(bool& bValue);
    bool ReadByte(std::uint8_t& uValue);
    bool ReadInt8(std::int8_t& iValue);
    bool ReadUInt16(std::uint16_t& uValue);
    bool ReadUInt32(std::uint32_t& uValue);
    bool ReadInt32(std::int32_t& iValue);
    bool ReadUInt64(std::uint64_t& uValue);
    // All uCount bytes into pData, or none when the stream ends first.
    bool ReadBytes(std::uint8_t* pData, std::size_t uCount);
    bool ReadFloat(float& fValue);
    bool ReadFloat16(float& fValue, float fMin, float fMax);
    // All three, or none when the stream ends first.
    bool ReadVector(float& fX, float& fY, float& fZ);
    // All four, or none when the stream ends first.
    bool ReadNormQuat(float& fW, float& fX, float& fY, float& fZ);

    std::size_t GetNumberOfBitsUsed() const { return m_uBitCount; }
    std::size_t GetNumberOfBytesUsed() const;
    std::size_t GetNumberOfUnreadBits() const { return m_uBitCount - m_uReadBit; }
    const std::uint8_t* GetData() const { return m_pInPlace != nullptr ? m_pInPlace : m_vBytes.data(); }
    // Reads start again from the first bit.
    void ResetReadPointer() { m_uReadBit = 0; }
    // The next read starts at the next whole byte (or at the end, when the stream ends before it).
    void AlignReadToByteBoundary();
    // Skips uCount bits; false, skipping nothing, when fewer are left.
    bool IgnoreBits(std::size_t uCount);

private:
    // Up to 32 bits of uValue, its lowest ones, highest of them first.
    void WriteBits(std::uint32_t uValue, int iCount);
    // The next iCount (up to 32) bits as the lowest bits of the result; the caller checked they are there.
    std::uint32_t ReadBits(int iCount);
    bool HasBits(std::size_t uCount) const { return GetNumberOfUnreadBits() >= uCount; }
    // Before a write into a stream read in place: its bytes become its own.
    void TakeOwnership();

    std::vector<std::uint8_t> m_vBytes;
    const std::uint8_t* m_pInPlace = nullptr; // the bytes read in place; null when the stream owns them
    std::size_t m_uBitCount = 0;              // bits written
    std::size_t m_uReadBit = 0;               // the next bit to read
};

} // namespace RakNet
