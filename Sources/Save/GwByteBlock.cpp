/*
 * Gives bounds-checked access to a raw byte buffer. The typed reads and writes convert values from
 * and to little-endian bytes and end in ReadBytes or WriteBytes, which ask Contains before they
 * touch memory, as Fill does. Callers pass offsets in the whole buffer, and m_uOrigin is taken off
 * only at the access itself, so a sub-window from GetBlock takes the same offsets as its parent.
 * The window holds bare pointers, so the buffer must outlive it.
 */
#include "Sources/Save/GwByteBlock.h"

#include <cstring>

// A null pBytes forces the size to 0, so an access of one byte or more fails in Contains and never
// reaches the pointer.
GwByteBlock::GwByteBlock(std::uint8_t* pBytes, std::size_t uSize, std::size_t uOrigin)
    : m_pRead(pBytes), m_pWrite(pBytes), m_uSize(pBytes ? uSize : 0), m_uOrigin(uOrigin)
{
}

GwByteBlock::GwByteBlock(const std::uint8_t* pBytes, std::size_t uSize, std::size_t uOrigin)
    : m_pRead(pBytes), m_uSize(pBytes ? uSize : 0), m_uOrigin(uOrigin)
{
}

bool GwByteBlock::Contains(std::size_t uOffset, std::size_t uSize) const
{
    // Subtracting, instead of adding uOffset + uSize, keeps huge values from wrapping round, and
    // each test makes the next subtraction valid. With origin 100 and size 20, offset 110 leaves
    // 10 bytes: a size of 10 fits, 11 does not.
    return uOffset >= m_uOrigin && uOffset - m_uOrigin <= m_uSize && uSize <= m_uSize - (uOffset - m_uOrigin);
}

GwByteBlock GwByteBlock::GetBlock(std::size_t uOffset, std::size_t uSize) const
{
    if (!Contains(uOffset, uSize))
    {
        return GwByteBlock();
    }
    // m_pRead points to const bytes, so this picks the read-only constructor; the next line passes
    // on write access when the parent has it.
    GwByteBlock oBlock(m_pRead + (uOffset - m_uOrigin), uSize, uOffset);
    oBlock.m_pWrite = m_pWrite ? m_pWrite + (uOffset - m_uOrigin) : nullptr;
    return oBlock;
}

bool GwByteBlock::ReadBytes(std::size_t uOffset, void* pOut, std::size_t uSize) const
{
    if (!Contains(uOffset, uSize) || (pOut == nullptr && uSize != 0))
    {
        return false;
    }
    // An empty read may come with a null pOut, which memcpy must not be given even for no bytes.
    if (uSize != 0)
    {
        std::memcpy(pOut, m_pRead + (uOffset - m_uOrigin), uSize);
    }
    return true;
}

bool GwByteBlock::ReadU8(std::size_t uOffset, std::uint8_t& uOut) const
{
    return ReadBytes(uOffset, &uOut, 1);
}

bool GwByteBlock::ReadU32(std::size_t uOffset, std::uint32_t& uOut) const
{
    std::uint8_t aBytes[4];
    if (!ReadBytes(uOffset, aBytes, sizeof(aBytes)))
    {
        return false;
    }
    // The shifts make the result independent of the host's byte order: bytes 01 02 00 00 give
    // 0x0201, or 513.
    uOut = static_cast<std::uint32_t>(aBytes[0]) | static_cast<std::uint32_t>(aBytes[1]) << 8 |
           static_cast<std::uint32_t>(aBytes[2]) << 16 | static_cast<std::uint32_t>(aBytes[3]) << 24;
    return true;
}

bool GwByteBlock::ReadI32(std::size_t uOffset, std::int32_t& iOut) const
{
    std::uint32_t uValue = 0;
    if (!ReadU32(uOffset, uValue))
    {
        return false;
    }
    iOut = static_cast<std::int32_t>(uValue);
    return true;
}

bool GwByteBlock::ReadFloat(std::size_t uOffset, float& fOut) const
{
    std::uint32_t uBits = 0;
    if (!ReadU32(uOffset, uBits))
    {
        return false;
    }
    std::memcpy(&fOut, &uBits, sizeof(fOut));
    return true;
}

std::int32_t GwByteBlock::ReadI32InRange(std::size_t uOffset, std::int32_t iMin, std::int32_t iMax,
                                         std::int32_t iDefault) const
{
    std::int32_t iValue = 0;
    if (!ReadI32(uOffset, iValue) || iValue < iMin || iValue > iMax)
    {
        return iDefault;
    }
    return iValue;
}

bool GwByteBlock::WriteBytes(std::size_t uOffset, const void* pData, std::size_t uSize)
{
    if (m_pWrite == nullptr || !Contains(uOffset, uSize) || (pData == nullptr && uSize != 0))
    {
        return false;
    }
    if (uSize != 0)
    {
        // memmove, unlike memcpy, allows pData to overlap the target bytes.
        std::memmove(m_pWrite + (uOffset - m_uOrigin), pData, uSize);
    }
    return true;
}

bool GwByteBlock::WriteU8(std::size_t uOffset, std::uint8_t uValue)
{
    return WriteBytes(uOffset, &uValue, 1);
}

bool GwByteBlock::WriteU32(std::size_t uOffset, std::uint32_t uValue)
{
    const std::uint8_t aBytes[4] = {static_cast<std::uint8_t>(uValue), static_cast<std::uint8_t>(uValue >> 8),
                                    static_cast<std::uint8_t>(uValue >> 16),
                                    static_cast<std::uint8_t>(uValue >> 24)};
    return WriteBytes(uOffset, aBytes, sizeof(aBytes));
}

bool GwByteBlock::WriteI32(std::size_t uOffset, std::int32_t iValue)
{
    return WriteU32(uOffset, static_cast<std::uint32_t>(iValue));
}

bool GwByteBlock::WriteFloat(std::size_t uOffset, float fValue)
{
    std::uint32_t uBits = 0;
    std::memcpy(&uBits, &fValue, sizeof(uBits));
    return WriteU32(uOffset, uBits);
}

bool GwByteBlock::Fill(std::size_t uOffset, std::size_t uSize, std::uint8_t uValue)
{
    if (m_pWrite == nullptr || !Contains(uOffset, uSize))
    {
        return false;
    }
    if (uSize != 0)
    {
        std::memset(m_pWrite + (uOffset - m_uOrigin), uValue, uSize);
    }
    return true;
}
