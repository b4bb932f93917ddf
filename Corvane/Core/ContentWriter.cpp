/*
 * Builds a content file in memory as a row of chunks, each made of a four-byte name, a 32-bit
 * little-endian size and the payload. Values are appended to one byte vector, so a chunk's size is
 * unknown when it starts: a zero holds its place until the chunk ends and the real size is patched
 * in.
 */
#include "Corvane/Core/ContentWriter.h"

#include <cstring>

namespace Corvane::Core
{

void ContentWriter::WriteName(std::string_view sName)
{
    for (std::size_t i = 0; i < 4; ++i)
    {
        // A shorter name is padded with zero bytes and a longer one is cut, as a name takes
        // exactly four bytes.
        Write8u(i < sName.size() ? static_cast<std::uint8_t>(sName[i]) : 0);
    }
}

void ContentWriter::WriteHeader(std::string_view sType, std::string_view sSubType, std::uint32_t uVersion)
{
    BeginChunk("Head");
    WriteName(sType);
    WriteName(sSubType);
    Write32u(uVersion);
    EndChunk();
}

void ContentWriter::BeginChunk(std::string_view sName)
{
    EndChunk();
    WriteName(sName);
    // This is never 0, because the name's four bytes come first; that leaves 0 free to mean no
    // open chunk.
    m_uOpenChunk = m_vBytes.size();
    Write32u(0);
}

void ContentWriter::EndChunk()
{
    if (m_uOpenChunk == 0)
    {
        return;
    }
    // The 4 leaves out the size field itself: with the field at offset 4 and 14 bytes in all, the
    // size is 14 - 4 - 4 = 6.
    const auto uSize = static_cast<std::uint32_t>(m_vBytes.size() - m_uOpenChunk - 4);
    for (int i = 0; i < 4; ++i)
    {
        m_vBytes[m_uOpenChunk + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(uSize >> (8 * i));
    }
    m_uOpenChunk = 0;
}

void ContentWriter::Write8u(std::uint8_t uValue)
{
    m_vBytes.push_back(uValue);
}

void ContentWriter::Write16(std::uint16_t uValue)
{
    Write8u(static_cast<std::uint8_t>(uValue));
    Write8u(static_cast<std::uint8_t>(uValue >> 8));
}

void ContentWriter::Write32u(std::uint32_t uValue)
{
    for (int i = 0; i < 4; ++i)
    {
        Write8u(static_cast<std::uint8_t>(uValue >> (8 * i)));
    }
}

void ContentWriter::Write(float fValue)
{
    std::uint32_t uBits = 0;
    std::memcpy(&uBits, &fValue, sizeof(uBits));
    Write32u(uBits);
}

void ContentWriter::Write(const void* pData, std::size_t uBytes)
{
    const auto* pBytes = static_cast<const std::uint8_t*>(pData);
    m_vBytes.insert(m_vBytes.end(), pBytes, pBytes + uBytes);
}

void ContentWriter::WriteString(std::string_view sValue)
{
    Write32u(static_cast<std::uint32_t>(sValue.size()));
    Write(sValue.data(), sValue.size());
}

const std::vector<std::uint8_t>& ContentWriter::GetBytes()
{
    EndChunk();
    return m_vBytes;
}

} // namespace Corvane::Core
