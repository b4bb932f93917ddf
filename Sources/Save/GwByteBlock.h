#pragma once
// A bounded window on bytes that come from or go to the outside (the save record): little-endian 8- and
// 32-bit values and IEEE-754 single floats at offsets counted from the start of the whole buffer. A read or
// write that does not lie wholly inside the window fails and changes nothing. Owns nothing; no frame slot.

#include <cstddef>
#include <cstdint>

class GwByteBlock
{
public:
    GwByteBlock() = default;
    // A writable window on uSize bytes; uOrigin is the offset of pBytes[0] in the whole buffer.
    GwByteBlock(std::uint8_t* pBytes, std::size_t uSize, std::size_t uOrigin = 0);
    // A read-only window: every write fails.
    GwByteBlock(const std::uint8_t* pBytes, std::size_t uSize, std::size_t uOrigin = 0);

    std::size_t GetOrigin() const { return m_uOrigin; }
    std::size_t GetSize() const { return m_uSize; }
    bool IsWritable() const { return m_pWrite != nullptr; }

    // The part [uOffset, uOffset + uSize) of this window, keeping its offsets; an empty window when it does
    // not fit.
    GwByteBlock GetBlock(std::size_t uOffset, std::size_t uSize) const;

    bool ReadU8(std::size_t uOffset, std::uint8_t& uOut) const;
    bool ReadU32(std::size_t uOffset, std::uint32_t& uOut) const;
    bool ReadI32(std::size_t uOffset, std::int32_t& iOut) const;
    bool ReadFloat(std::size_t uOffset, float& fOut) const;
    bool ReadBytes(std::size_t uOffset, void* pOut, std::size_t uSize) const;
    // The signed value at uOffset when it lies in [iMin, iMax]; iDefault when it does not, or does not fit.
    std::int32_t ReadI32InRange(std::size_t uOffset, std::int32_t iMin, std::int32_t iMax,
                                std::int32_t iDefault) const;

    bool WriteU8(std::size_t uOffset, std::uint8_t uValue);
    bool WriteU32(std::size_t uOffset, std::uint32_t uValue);
    bool WriteI32(std::size_t uOffset, std::int32_t iValue);
    bool WriteFloat(std::size_t uOffset, float fValue);
    bool WriteBytes(std::size_t uOffset, const void* pData, std::size_t uSize);
    bool Fill(std::size_t uOffset, std::size_t uSize, std::uint8_t uValue);

private:
    // True when [uOffset, uOffset + uSize) lies inside the window.
    bool Contains(std::size_t uOffset, std::size_t uSize) const;

    const std::uint8_t* m_pRead = nullptr;
    std::uint8_t* m_pWrite = nullptr;
    std::size_t m_uSize = 0;
    std::size_t m_uOrigin = 0;
};
