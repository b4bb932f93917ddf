/*
 * Checks which chunked files a ContentReader accepts, and under which chunk it reports those it
 * refuses. A test builds its bytes in memory with a ContentWriter; the fixture wraps them in a
 * VirtualFile and passes them to a TestReader, whose table maps chunk names to static handlers.
 * The data handler stores what it reads in the reader itself, so a test can tell afterwards
 * whether it ran and with which value. Refusals are read back from the static DataCheck reports,
 * where the last one names the chunk concerned.
 */
#include "Corvane/Core/ContentReader.h"

#include "Corvane/Core/ContentWriter.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/VirtualFile.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Corvane::Core;

namespace
{

// A kind of content with one chunk, "DATA": its version record and one u32.
class TestReader : public ContentReader
{
public:
    void GetContentType(ChunkName& aType, ChunkName& aSubType) const override
    {
        aType = MakeName("TEST");
        aSubType = MakeName("____");
    }
    // The table holds plain functions, so the reader arrives as its base class and is cast back.
    // That holds only while this handler sits in the table of a TestReader.
    static int ReadData(ContentReader& oReader, VirtualFile& oFile)
    {
        std::uint32_t uVersion = 0;
        auto& oSelf = static_cast<TestReader&>(oReader);
        // The order follows WriteData: version first, then the value. The version is read to get
        // past it; its number is not compared with anything.
        if (oFile.Read32u(uVersion) != CV_OK || oFile.Read32u(oSelf.m_uValue) != CV_OK)
        {
            return CV_E_FAILED;
        }
        ++oSelf.m_iReads;
        return CV_OK;
    }

    std::uint32_t m_uValue = 0;
    // Goes up only after both reads succeed, so a chunk that fails halfway is not counted.
    int m_iReads = 0;
};

ContentReader::ChunkTable MakeTable()
{
    return {{ContentReader::MakeName("Head"), &ContentReader::StaticReadFileHeader},
            {ContentReader::MakeName("DATA"), &TestReader::ReadData}};
}

// Writes eight bytes of payload, version 1 and the value. The chunk is not closed here, so bytes
// written next still belong to it, which the case with bytes left over relies on.
void WriteData(ContentWriter& oWriter, std::uint32_t uValue)
{
    oWriter.BeginChunk("DATA");
    oWriter.Write32u(1);
    oWriter.Write32u(uValue);
}

std::string Bytes(ContentWriter& oWriter)
{
    const std::vector<std::uint8_t>& vBytes = oWriter.GetBytes();
    return std::string(vBytes.begin(), vBytes.end());
}

class ContentReaderTest : public testing::Test
{
protected:
    int Read(const std::string& sBytes)
    {
        // Runs before each read, because the case loop passes one file after another through the
        // same reader.
        EXPECT_EQ(m_oReader.Create(MakeTable()), CV_OK);
        VirtualFile oFile("DATA:/TEST.BIN", sBytes);
        return m_oReader.ReadChunk(oFile);
    }

    TestReader m_oReader;

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(ContentReaderTest, AFileOfItsTypeHandsEachChunkToItsHandler)
{
    ContentWriter oWriter;
    oWriter.WriteHeader("TEST", "____", ContentReader::s_uFormatVersion);
    WriteData(oWriter, 42);
    const std::string sBytes = Bytes(oWriter);
    // 0x0C is 12, stored with its low byte first. The explicit length 8 is needed because the
    // string would otherwise end at the first zero byte.
    EXPECT_EQ(sBytes.substr(0, 8), std::string("Head\x0C\0\0\0", 8)) << "a name, then the size";
    EXPECT_EQ(Read(sBytes), CV_OK);
    EXPECT_EQ(m_oReader.m_uValue, 42u);
    EXPECT_TRUE(DataCheck::GetReports().empty());
}

// Each file breaks one rule of the format; the report names the chunk it concerns.
TEST_F(ContentReaderTest, FilesThatBreakTheFormatAreRefusedUnderTheChunkConcerned)
{
    struct Case
    {
        const char* szName;
        std::function<void(ContentWriter&)> fnWrite;
        // The context expected in the last report; an empty one means that just the failing result
        // is checked.
        const char* szContext;
    };
    const Case aCases[] = {
        {"no header", [](ContentWriter& o) { WriteData(o, 1); }, "chunk DATA"},
        {"another type",
         [](ContentWriter& o)
         {
             o.WriteHeader("TREE", "____", 1);
             WriteData(o, 1);
         },
         "chunk Head, field content type, value TREE/____"},
        {"another format",
         [](ContentWriter& o)
         {
             o.WriteHeader("TEST", "____", 2);
             WriteData(o, 1);
         },
         "chunk Head, field format version, value 2"},
        {"a chunk twice",
         [](ContentWriter& o)
         {
             o.WriteHeader("TEST", "____", 1);
             WriteData(o, 1);
             WriteData(o, 2);
         },
         "chunk DATA"},
        {"a chunk missing", [](ContentWriter& o) { o.WriteHeader("TEST", "____", 1); }, "chunk DATA"},
        {"an unknown chunk",
         [](ContentWriter& o)
         {
             o.WriteHeader("TEST", "____", 1);
             o.BeginChunk("XTRA");
         },
         "chunk XTRA"},
        {"bytes left in a chunk",
         [](ContentWriter& o)
         {
             o.WriteHeader("TEST", "____", 1);
             WriteData(o, 1);
             o.Write8u(0);
         },
         "chunk DATA"},
        {"a chunk that cannot hold its reads",
         [](ContentWriter& o)
         {
             o.WriteHeader("TEST", "____", 1);
             o.BeginChunk("DATA");
             o.Write32u(1);
         },
         ""},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        // Reports are static and pile up, so they are cleared here; otherwise back() could return
        // one from the case before.
        DataCheck::ClearReports();
        ContentWriter oWriter;
        oCase.fnWrite(oWriter);
        EXPECT_NE(Read(Bytes(oWriter)), CV_OK);
        if (*oCase.szContext)
        {
            // Has to stop the test, since back() on an empty list is undefined.
            ASSERT_FALSE(DataCheck::GetReports().empty());
            EXPECT_EQ(DataCheck::GetReports().back().m_sContext, oCase.szContext);
        }
    }
}

// A size past the file's end is the file cut short: nothing of it is handed over.
TEST_F(ContentReaderTest, AFileCutShortIsRefusedBeforeItsLastChunkIsRead)
{
    ContentWriter oWriter;
    oWriter.WriteHeader("TEST", "____", 1);
    WriteData(oWriter, 7);
    const std::string sBytes = Bytes(oWriter);
    // One byte less leaves DATA with 7 of its 8 bytes, while the size in front of them still says
    // 8.
    EXPECT_EQ(Read(sBytes.substr(0, sBytes.size() - 1)), CV_E_FAILED);
    EXPECT_EQ(m_oReader.m_iReads, 0);
    EXPECT_EQ(DataCheck::GetReports().back().m_sContext, "chunk DATA");
}
