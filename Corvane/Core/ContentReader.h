#pragma once
// The reader of the engine's content files, the base of each kind's reader (tree files among them). The
// format, the engine's own and the same for every kind:
// - A file is a sequence of chunks. A chunk is a 4-byte name, a u32 size and that many bytes of payload.
// - Numbers are little-endian: u8, u16, u32, i32, and f32 as its IEEE-754 bits. A string is a u32 byte
//   count and that many UTF-8 bytes, with no terminator.
// - The first chunk is "Head": the content type pair (two 4-byte names, such as "TREE" and "____") and the
//   format version (u32, s_uFormatVersion).
// - Every other chunk starts with its version record (ContentVersionReader): a u32 that its reader checks.
// - ContentWriter writes the format; tools and tests share it.
// Reading (ReadChunk): the chunk table names each chunk the kind has, with its handler; "Head" is read by
// StaticReadFileHeader, which checks the type pair against the reader's GetContentType. Each chunk is
// handed to its handler with the file limited to its payload: no read leaves its chunk, and a handler must
// read its payload to the end. A file is refused (CV_E_FAILED, reported through the data check under the
// chunk's name) when "Head" is not first or its type or version differ, a chunk is not in the table or
// comes twice, a chunk of the table is missing, a size passes the file's end, a handler fails or leaves
// bytes unread, or bytes follow the last chunk. A refused file may have been handed in part to the
// handlers: the caller drops the reader. A reader is a counted object: its users share it by strong
// pointers. Main thread only.

#include "Corvane/Core/Intrusive.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Core
{

class VirtualFile;

class ContentReader : public Intrusive
{
public:
    static constexpr std::uint32_t s_uFormatVersion = 1;

    using ChunkName = std::array<char, 4>;
    // Reads one chunk's payload from oFile, limited to it: CV_OK, or a failure code.
    using ChunkHandler = int (*)(ContentReader& oReader, VirtualFile& oFile);
    struct ChunkEntry
    {
        ChunkName m_aName;
        ChunkHandler m_pfnHandler;
    };
    using ChunkTable = std::vector<ChunkEntry>;

    ContentReader() = default;
    ~ContentReader() override;

    // The content type pair the kind's files carry.
    virtual void GetContentType(ChunkName& aType, ChunkName& aSubType) const = 0;

    // Takes the chunks to read: CV_OK; CV_E_FAILED (reported) for a table without "Head", with a name twice
    // or with a null handler.
    int Create(ChunkTable vTable);
    // Reads the whole file from its position, as above.
    int ReadChunk(VirtualFile& oFile);
    // The "Head" handler.
    static int StaticReadFileHeader(ContentReader& oReader, VirtualFile& oFile);

    // A name from its four characters ("TDAT").
    static ChunkName MakeName(const char* szName);

protected:
    // For a handler's checks of the values it reads: true when bAccepted; otherwise reports the field and
    // its value (under the open scopes: the file and the chunk) and answers false.
    static bool CheckField(bool bAccepted, const char* szField, std::uint64_t uValue);
    static bool CheckFloatField(bool bAccepted, const char* szField, float fValue);
    // True when a read of the field gave CV_OK; otherwise reports that the field passes its chunk's end.
    static bool CheckRead(int iReadResult, const char* szField);

private:
    int ReadOneChunk(VirtualFile& oFile, bool bFirst, std::vector<bool>& vSeen);

    ChunkTable m_vTable;
};

} // namespace Corvane::Core
