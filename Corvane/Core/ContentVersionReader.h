#pragma once
// The version record that opens each chunk of a content file past "Head" (ContentReader.h): a u32 naming
// the layout of the chunk's payload. The chunk's reader reads it first and refuses a version it does not
// read. A plain value; main thread only.

#include <cstdint>

namespace Corvane::Core
{

class VirtualFile;

class ContentVersionReader
{
public:
    // Reads the record: CV_OK, or CV_E_FAILED when the chunk ends before it (reported).
    int Read(VirtualFile& oFile);
    std::uint32_t GetVersion() const { return m_uVersion; }

private:
    std::uint32_t m_uVersion = 0;
};

} // namespace Corvane::Core
