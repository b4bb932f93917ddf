#pragma once
// A file of the engine's file system opened for reading (FileSystemController::OpenFile), or bytes a caller
// hands over as a file: the bytes, a read position and a limit the reads may not pass (the file's end, or
// the end of the part being read, such as a content file's chunk). Numbers are little-endian. Every read
// checks its bounds: a read that would pass the limit fails with CV_E_FAILED, reads nothing, leaves the
// position and the value it was given as they were. Owned by whoever opened it; main thread only.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Corvane::Core
{

class VirtualFile
{
public:
    VirtualFile(std::string sPath, std::string sBytes);

    // The path it was opened by, for messages.
    const std::string& GetPath() const { return m_sPath; }
    std::size_t GetSize() const { return m_sBytes.size(); }
    std::size_t GetPosition() const { return m_uPosition; }
    // Bytes left before the limit.
    std::size_t GetRemaining() const { return m_uLimit - m_uPosition; }

    // Reads stop uBytes from here (at most at the present limit); the answer is the limit in force before,
    // which RestoreLimit puts back.
    std::size_t LimitTo(std::size_t uBytes);
    void RestoreLimit(std::size_t uLimit);

    // CV_OK, or CV_E_FAILED for a read past the limit.
    int Read8u(std::uint8_t& uValue);
    int Read16(std::uint16_t& uValue);
    int Read32(std::int32_t& iValue);
    int Read32u(std::uint32_t& uValue);
    // An IEEE-754 single, whatever its value (a caller that needs it finite checks).
    int Read(float& fValue);
    // uBytes raw bytes.
    int Read(void* pOut, std::size_t uBytes);
    // A u32 byte count, then that many bytes (UTF-8 for a text); a count past the limit fails.
    int ReadString(std::string& sValue);

private:
    std::string m_sPath;
    std::string m_sBytes;
    std::size_t m_uPosition = 0;
    std::size_t m_uLimit = 0;
};

} // namespace Corvane::Core
