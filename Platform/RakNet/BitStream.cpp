/*
 * Packs values into bytes bit by bit and unpacks them in the same order. Typed writers cut their
 * value into pieces of at most 32 bits for WriteBits, while WriteAlignedStream appends whole bytes
 * directly. Typed readers make sure the whole value is there before ReadBits, which does no check
 * of its own, consumes it. Writing and reading have separate positions, and HasBits relies on the
 * read position not passing the written count. Bytes read in place are copied before the first
 * write.
 */
#include "Platform/RakNet/BitStream.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace RakNet
{

namespace
{

constexpr int BYTE_BITS = 8;
constexpr int UINT16_BITS = 16;
constexpr int UINT32_BITS = 32;
constexpr int FLOAT_BITS = 32;
constexpr int FLOAT16_BITS = 16;
// The highest code of a ranged float: an even count of steps puts the middle of the range on a code.
constexpr std::uint32_t FLOAT16_TOP_CODE = 65534;
constexpr int QUAT_INDEX_BITS = 2;
constexpr int QUAT_COMPONENTS = 4;
// No component of a unit quaternion but its largest can be longer than sqrt(1/2).
constexpr float QUAT_SMALL_LIMIT = 0.70710678f;
// 2 + 3 * 16 = 50 bits, checked as one block by the reader.
constexpr std::size_t QUAT_BITS = QUAT_INDEX_BITS + (QUAT_COMPONENTS - 1) * FLOAT16_BITS;

// Maps the value's share of the range onto 0 to 65534. Over [-1, 1], 0 lies halfway and gives
// 32767, which DecodeFloat16 turns back into exactly 0.
std::uint32_t EncodeFloat16(float fValue, float fMin, float fMax)
{
    // An empty range holds its min alone; NaN goes the way of -inf.
    if (!(fMax > fMin) || !(fValue > fMin))
    {
        return 0;
    }
    if (fValue >= fMax)
    {
        return FLOAT16_TOP_CODE;
    }
    // Worked in double so that the subtraction and division lose less than they would in float.
    const double dSteps = (static_cast<double>(fValue) - fMin) / (static_cast<double>(fMax) - fMin);
    return static_cast<std::uint32_t>(std::lround(dSteps * FLOAT16_TOP_CODE));
}

float DecodeFloat16(std::uint32_t uCode, float fMin, float fMax)
{
    // Returning max itself keeps the end of the range exact and also covers the unused code 65535.
    if (uCode >= FLOAT16_TOP_CODE)
    {
        return fMax;
    }
    const double dSpan = static_cast<double>(fMax) - fMin;
    return static_cast<float>(fMin + dSpan * uCode / FLOAT16_TOP_CODE);
}

} // namespace

BitStream::BitStream(const std::uint8_t* pData, std::size_t uByteCount)
    : m_vBytes(pData, pData + uByteCount), m_uBitCount(uByteCount * BYTE_BITS)
{
}

BitStream BitStream::InPlace(const std::uint8_t* pData, std::size_t uByteCount)
{
    BitStream oStream;
    oStream.m_pInPlace = pData;
    oStream.m_uBitCount = uByteCount * BYTE_BITS;
    return oStream;
}

std::size_t BitStream::GetNumberOfBytesUsed() const
{
    // Rounds up, so 9 bits take 2 bytes and 0 bits take none.
    return (m_uBitCount + BYTE_BITS - 1) / BYTE_BITS;
}

void BitStream::WriteBit(bool bValue)
{
    WriteBits(bValue ? 1u : 0u, 1);
}

void BitStream::WriteByte(std::uint8_t uValue)
{
    WriteBits(uValue, BYTE_BITS);
}

void BitStream::WriteInt8(std::int8_t iValue)
{
    WriteBits(static_cast<std::uint8_t>(iValue), BYTE_BITS);
}

void BitStream::WriteUInt16(std::uint16_t uValue)
{
    WriteBits(uValue, UINT16_BITS);
}

void BitStream::WriteUInt32(std::uint32_t uValue)
{
    WriteBits(uValue, UINT32_BITS);
}

void BitStream::WriteInt32(std::int32_t iValue)
{
    WriteBits(static_cast<std::uint32_t>(iValue), UINT32_BITS);
}

void BitStream::WriteUInt64(std::uint64_t uValue)
{
    // WriteBits takes at most 32 bits at a time; the high half goes first to keep the highest byte
    // in front.
    WriteBits(static_cast<std::uint32_t>(uValue >> UINT32_BITS), UINT32_BITS);
    WriteBits(static_cast<std::uint32_t>(uValue), UINT32_BITS);
}

void BitStream::WriteBytes(const std::uint8_t* pData, std::size_t uCount)
{
    for (std::size_t i = 0; i < uCount; ++i)
    {
        WriteBits(pData[i], BYTE_BITS);
    }
}

void BitStream::WriteAlignedStream(const BitStream& oOther)
{
    // The source may be this stream: its bits are taken before any is written.
    const std::vector<std::uint8_t> vBytes(oOther.GetData(),
                                           oOther.GetData() + oOther.GetNumberOfBytesUsed());
    // Taken before the padding below, which would raise the count if the source is this stream.
    const std::size_t uBits = oOther.m_uBitCount;
    while (m_uBitCount % BYTE_BITS != 0)
    {
        WriteBits(0, 1);
    }
    // A stream that is already aligned skips the padding loop and with it the copy WriteBits would
    // make, so ownership is taken here.
    TakeOwnership();
    m_vBytes.insert(m_vBytes.end(), vBytes.begin(), vBytes.end());
    // Counts bits, not bytes, so later writes go on inside a partly filled last byte. With 3 bits
    // here and 12 in the source, padding gives 8 and the total is 20; the next bit lands in the
    // third byte.
    m_uBitCount += uBits;
}

void BitStream::WriteFloat(float fValue)
{
    WriteBits(std::bit_cast<std::uint32_t>(fValue), FLOAT_BITS);
}

void BitStream::WriteFloat16(float fValue, float fMin, float fMax)
{
    WriteBits(EncodeFloat16(fValue, fMin, fMax), FLOAT16_BITS);
}

void BitStream::WriteVector(float fX, float fY, float fZ)
{
    WriteFloat(fX);
    WriteFloat(fY);
    WriteFloat(fZ);
}

void BitStream::WriteNormQuat(float fW, float fX, float fY, float fZ)
{
    float afComponents[QUAT_COMPONENTS] = {fW, fX, fY, fZ};
    const float fLength = std::sqrt(fW * fW + fX * fX + fY * fY + fZ * fZ);
    // A zero or non-finite length cannot be divided by, so the components are then left unscaled.
    const float fScale = fLength > 0.0f && std::isfinite(fLength) ? 1.0f / fLength : 1.0f;
    int iLargest = 0;
    for (int i = 1; i < QUAT_COMPONENTS; ++i)
    {
        // The strict comparison keeps the earliest component on a tie.
        if (std::fabs(afComponents[i]) > std::fabs(afComponents[iLargest]))
        {
            iLargest = i;
        }
    }
    // One factor does both the scaling and the negation. For (0, 0, -2, 0) the length is 2, the
    // largest is y (index 2) and the factor is -0.5, so y would become 1 and the three zeros are
    // sent as 32767.
    const float fSign = afComponents[iLargest] < 0.0f ? -fScale : fScale;
    WriteBits(static_cast<std::uint32_t>(iLargest), QUAT_INDEX_BITS);
    for (int i = 0; i < QUAT_COMPONENTS; ++i)
    {
        if (i != iLargest)
        {
            WriteFloat16(afComponents[i] * fSign, -QUAT_SMALL_LIMIT, QUAT_SMALL_LIMIT);
        }
    }
}

bool BitStream::ReadBit(bool& bValue)
{
    if (!HasBits(1))
    {
        return false;
    }
    bValue = ReadBits(1) != 0;
    return true;
}

bool BitStream::ReadByte(std::uint8_t& uValue)
{
    if (!HasBits(BYTE_BITS))
    {
        return false;
    }
    uValue = static_cast<std::uint8_t>(ReadBits(BYTE_BITS));
    return true;
}

bool BitStream::ReadInt8(std::int8_t& iValue)
{
    if (!HasBits(BYTE_BITS))
    {
        return false;
    }
    iValue = static_cast<std::int8_t>(ReadBits(BYTE_BITS));
    return true;
}

bool BitStream::ReadUInt16(std::uint16_t& uValue)
{
    if (!HasBits(UINT16_BITS))
    {
        return false;
    }
    uValue = static_cast<std::uint16_t>(ReadBits(UINT16_BITS));
    return true;
}

bool BitStream::ReadUInt32(std::uint32_t& uValue)
{
    if (!HasBits(UINT32_BITS))
    {
        return false;
    }
    uValue = ReadBits(UINT32_BITS);
    return true;
}

bool BitStream::ReadInt32(std::int32_t& iValue)
{
    // Read into a local first, so that a failed read leaves the caller's value alone.
    std::uint32_t uValue = 0;
    if (!ReadUInt32(uValue))
    {
        return false;
    }
    iValue = static_cast<std::int32_t>(uValue);
    return true;
}

bool BitStream::ReadUInt64(std::uint64_t& uValue)
{
    // Both halves are checked together; otherwise a stream with only 32 bits left would lose them
    // to a failed read.
    if (!HasBits(2 * UINT32_BITS))
    {
        return false;
    }
    // Read in a statement of its own because C++ does not fix the order in which the operands of |
    // are evaluated.
    const std::uint64_t uHigh = ReadBits(UINT32_BITS);
    uValue = (uHigh << UINT32_BITS) | ReadBits(UINT32_BITS);
    return true;
}

bool BitStream::ReadBytes(std::uint8_t* pData, std::size_t uCount)
{
    if (!HasBits(uCount * BYTE_BITS))
    {
        return false;
    }
    for (std::size_t i = 0; i < uCount; ++i)
    {
        pData[i] = static_cast<std::uint8_t>(ReadBits(BYTE_BITS));
    }
    return true;
}

void BitStream::AlignReadToByteBoundary()
{
    const std::size_t uNextByte = (m_uReadBit + BYTE_BITS - 1) / BYTE_BITS * BYTE_BITS;
    // From bit 9 the next boundary is 16, and bit 8 stays put. In a stream of 13 bits the position
    // stops at 13, since passing the end would make the unsigned count of unread bits wrap.
    m_uReadBit = std::min(uNextByte, m_uBitCount);
}

bool BitStream::IgnoreBits(std::size_t uCount)
{
    if (!HasBits(uCount))
    {
        return false;
    }
    m_uReadBit += uCount;
    return true;
}

bool BitStream::ReadFloat(float& fValue)
{
    if (!HasBits(FLOAT_BITS))
    {
        return false;
    }
    fValue = std::bit_cast<float>(ReadBits(FLOAT_BITS));
    return true;
}

bool BitStream::ReadFloat16(float& fValue, float fMin, float fMax)
{
    if (!HasBits(FLOAT16_BITS))
    {
        return false;
    }
    fValue = DecodeFloat16(ReadBits(FLOAT16_BITS), fMin, fMax);
    return true;
}

bool BitStream::ReadVector(float& fX, float& fY, float& fZ)
{
    // With all 96 bits known to be there, the three reads below cannot fail and their results need
    // no check.
    if (!HasBits(3 * FLOAT_BITS))
    {
        return false;
    }
    ReadFloat(fX);
    ReadFloat(fY);
    ReadFloat(fZ);
    return true;
}

bool BitStream::ReadNormQuat(float& fW, float& fX, float& fY, float& fZ)
{
    if (!HasBits(QUAT_BITS))
    {
        return false;
    }
    // Two bits give 0 to 3, so the index always fits the array.
    const int iLargest = static_cast<int>(ReadBits(QUAT_INDEX_BITS));
    float afComponents[QUAT_COMPONENTS] = {};
    float fSmallSquares = 0.0f;
    for (int i = 0; i < QUAT_COMPONENTS; ++i)
    {
        if (i != iLargest)
        {
            afComponents[i] = DecodeFloat16(ReadBits(FLOAT16_BITS), -QUAT_SMALL_LIMIT, QUAT_SMALL_LIMIT);
            fSmallSquares += afComponents[i] * afComponents[i];
        }
    }
    // Rounding or odd input can push the sum of squares above 1; the clamp keeps the square root
    // from giving NaN.
    afComponents[iLargest] = std::sqrt(std::max(0.0f, 1.0f - fSmallSquares));
    fW = afComponents[0];
    fX = afComponents[1];
    fY = afComponents[2];
    fZ = afComponents[3];
    return true;
}

void BitStream::TakeOwnership()
{
    if (m_pInPlace != nullptr)
    {
        // The copy must come before the pointer is cleared, as the pointer is the only way to the
        // bytes.
        m_vBytes.assign(m_pInPlace, m_pInPlace + GetNumberOfBytesUsed());
        m_pInPlace = nullptr;
    }
}

void BitStream::WriteBits(std::uint32_t uValue, int iCount)
{
    TakeOwnership();
    // Writing 5 (binary 101) as 3 bits at offset 6 puts 1 and 0 at the end of the current byte,
    // then opens a new byte whose top bit is 1.
    for (int iBit = iCount - 1; iBit >= 0; --iBit)
    {
        const std::size_t uOffset = m_uBitCount % BYTE_BITS;
        if (uOffset == 0)
        {
            // New bytes start at zero, so only one bits need storing and the unused tail stays
            // zero. Later writes depend on that, because they only OR bits in.
            m_vBytes.push_back(0);
        }
        if ((uValue >> iBit) & 1u)
        {
            m_vBytes.back() = static_cast<std::uint8_t>(m_vBytes.back() | (0x80u >> uOffset));
        }
        ++m_uBitCount;
    }
}

std::uint32_t BitStream::ReadBits(int iCount)
{
    std::uint32_t uValue = 0;
    for (int i = 0; i < iCount; ++i)
    {
        const std::uint32_t uByte = GetData()[m_uReadBit / BYTE_BITS];
        // Bit 10 of the stream is in byte 1 at offset 2 from the top, hence a shift of 5.
        const std::uint32_t uBit = (uByte >> (BYTE_BITS - 1 - m_uReadBit % BYTE_BITS)) & 1u;
        uValue = (uValue << 1) | uBit;
        ++m_uReadBit;
    }
    return uValue;
}

} // namespace RakNet
