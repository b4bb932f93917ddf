#pragma once
// The writer of the engine's content files (the format is in ContentReader.h): the one tools and tests
// write tree files and other content with. It writes what it is told, also what a reader refuses, so
// that tests can make broken files. Chunks do not nest: BeginChunk closes the open one. A plain object.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Corvane::Core
{

class ContentWriter
{
public:
    // The "Head" chunk with the type pair (four characters each) and the format version.
    void WriteHeader(std::string_view sType, std::string_view sSubType, std::uint32_t uVersion);
    // Starts a chunk of that name (four characters); its size is written when it ends.
    void BeginChunk(std::string_view sName);
    void EndChunk();

    void Write8u(std::uint8_t uValue);
    void Write16(std::uint16_t uValue);
    void Write32u(std::uint32_t uValue);
    void Write(float fValue);
    void Write(const void* pData, std::size_t uBytes);
    void WriteString(std::string_view sValue);

    // The bytes written so far, the open chunk closed.
    const std::vector<std::uint8_t>& GetBytes();

private:
    void WriteName(std::string_view sName);

    std::vector<std::uint8_t> m_vBytes;
    std::size_t m_uOpenChunk = 0; // where the open chunk's size goes; 0: none open
};

} // namespace Corvane::Core
