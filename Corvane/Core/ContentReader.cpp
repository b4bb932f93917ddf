/*
 * Walks a content file chunk by chunk and hands each payload to the handler its table names.
 * Create has to take the table first, since ReadChunk looks names up in it and at the end demands
 * that each entry was seen. ReadOneChunk checks framing, order and repeats before it calls a
 * handler. Failed checks go through CV_TEST while the open scopes name the chunk or field, and the
 * first failure ends the reading.
 */
#include "Corvane/Core/ContentReader.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataCheckScope.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/VirtualFile.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Corvane::Core
{

namespace
{

const ContentReader::ChunkName s_aHead = ContentReader::MakeName("Head");

// The name as a message shows it: a byte that is not printable shows as '?'.
std::string NameText(const ContentReader::ChunkName& aName)
{
    std::string sName(aName.data(), aName.size());
    for (char& c : sName)
    {
        // Where char is signed, bytes from 0x80 up are negative, fail the first comparison and
        // become '?' too.
        c = c >= 0x20 && c < 0x7F ? c : '?';
    }
    return sName;
}

bool ReadName(VirtualFile& oFile, ContentReader::ChunkName& aName)
{
    return oFile.Read(aName.data(), aName.size()) == CV_OK;
}

// Reported under the field's name and the value's text.
bool ReportField(const char* szField, const std::string& sValue)
{
    const DataCheckScope oField("field", szField);
    const DataCheckScope oValue("value", sValue.c_str());
    // Constantly false, so that CV_TEST reports under both scopes and the callers get false to
    // pass on.
    const bool bAccepted = false;
    return CV_TEST(bAccepted);
}

} // namespace

ContentReader::~ContentReader() = default;

ContentReader::ChunkName ContentReader::MakeName(const char* szName)
{
    // Zero-filled first, so a short name is padded: "AB" gives 'A', 'B', 0, 0. Characters past the
    // fourth are dropped.
    ChunkName aName{};
    std::memcpy(aName.data(), szName, std::min<std::size_t>(std::strlen(szName), aName.size()));
    return aName;
}

int ContentReader::Create(ChunkTable vTable)
{
    bool bHead = false;
    for (std::size_t i = 0; i < vTable.size(); ++i)
    {
        bHead = bHead || vTable[i].m_aName == s_aHead;
        // Compares with the entries before this one only, so a repeated name is caught at its
        // second place and the first entry passes.
        const bool bOnce =
            std::none_of(vTable.begin(), vTable.begin() + static_cast<std::ptrdiff_t>(i),
                         [&](const ChunkEntry& oEntry) { return oEntry.m_aName == vTable[i].m_aName; });
        if (!CV_TEST(bOnce) || !CV_TEST(vTable[i].m_pfnHandler != nullptr))
        {
            return CV_E_FAILED;
        }
    }
    if (!CV_TEST(bHead))
    {
        return CV_E_FAILED;
    }
    // Stored after all checks, so a refused table leaves the earlier one in place.
    m_vTable = std::move(vTable);
    return CV_OK;
}

int ContentReader::ReadChunk(VirtualFile& oFile)
{
    std::vector<bool> vSeen(m_vTable.size(), false);
    // Even a few stray bytes after the last chunk start another turn, which fails as a chunk cut
    // short.
    for (bool bFirst = true; oFile.GetRemaining() > 0; bFirst = false)
    {
        if (const int iResult = ReadOneChunk(oFile, bFirst, vSeen))
        {
            return iResult;
        }
    }
    // An empty file skips the loop above and fails here on the table's first entry.
    for (std::size_t i = 0; i < m_vTable.size(); ++i)
    {
        const std::string sName = NameText(m_vTable[i].m_aName);
        const DataCheckScope oScope("chunk", sName.c_str());
        const bool bPresent = vSeen[i];
        if (!CV_TEST(bPresent))
        {
            return CV_E_FAILED;
        }
    }
    return CV_OK;
}

// "Head" comes first and only first; every other chunk once.
int ContentReader::ReadOneChunk(VirtualFile& oFile, bool bFirst, std::vector<bool>& vSeen)
{
    ChunkName aName{};
    std::uint32_t uSize = 0;
    const bool bFramed = ReadName(oFile, aName) && oFile.Read32u(uSize) == CV_OK;
    const std::string sName = bFramed ? NameText(aName) : std::string("(cut short)");
    const DataCheckScope oScope("chunk", sName.c_str());
    // The size is compared once name and size are read, so what remains is payload and later
    // chunks: a size of 12 with 10 bytes left is refused.
    if (!CV_TEST(bFramed) || !CV_TEST(uSize <= oFile.GetRemaining()))
    {
        return CV_E_FAILED;
    }
    // Equal when both are true or both false: "Head" in second place gives false against true,
    // another name in first place true against false.
    const bool bHeadFirst = bFirst == (aName == s_aHead);
    const auto it = std::find_if(m_vTable.begin(), m_vTable.end(),
                                 [&aName](const ChunkEntry& oEntry) { return oEntry.m_aName == aName; });
    if (!CV_TEST(bHeadFirst) || !CV_TEST(it != m_vTable.end()))
    {
        return CV_E_FAILED;
    }
    const std::size_t uIndex = static_cast<std::size_t>(it - m_vTable.begin());
    const bool bFirstTime = !vSeen[uIndex];
    if (!CV_TEST(bFirstTime))
    {
        return CV_E_FAILED;
    }
    vSeen[uIndex] = true;
    const std::size_t uLimit = oFile.LimitTo(uSize);
    const int iResult = it->m_pfnHandler(*this, oFile);
    // Measured while the limit still stands; after RestoreLimit it would count the rest of the
    // file. The limit is restored before either return, so a failed handler does not leave the
    // file narrowed.
    const bool bReadWhole = oFile.GetRemaining() == 0;
    oFile.RestoreLimit(uLimit);
    if (iResult != CV_OK)
    {
        return iResult;
    }
    return CV_TEST(bReadWhole) ? CV_OK : CV_E_FAILED;
}

int ContentReader::StaticReadFileHeader(ContentReader& oReader, VirtualFile& oFile)
{
    ChunkName aType{};
    ChunkName aSubType{};
    std::uint32_t uVersion = 0;
    if (!CV_TEST(ReadName(oFile, aType) && ReadName(oFile, aSubType) && oFile.Read32u(uVersion) == CV_OK))
    {
        return CV_E_FAILED;
    }
    ChunkName aExpectedType{};
    ChunkName aExpectedSubType{};
    // The expected pair comes from the reader's own override, so one "Head" handler serves each
    // kind of file.
    oReader.GetContentType(aExpectedType, aExpectedSubType);
    const std::string sType = NameText(aType) + "/" + NameText(aSubType);
    const bool bType = aType == aExpectedType && aSubType == aExpectedSubType;
    if (!bType)
    {
        ReportField("content type", sType);
        return CV_E_FAILED;
    }
    return CheckField(uVersion == s_uFormatVersion, "format version", uVersion) ? CV_OK : CV_E_FAILED;
}

bool ContentReader::CheckField(bool bAccepted, const char* szField, std::uint64_t uValue)
{
    // The value is turned into text only when the check failed.
    return bAccepted || ReportField(szField, std::to_string(uValue));
}

bool ContentReader::CheckRead(int iReadResult, const char* szField)
{
    return iReadResult == CV_OK || ReportField(szField, "past the chunk's end");
}

bool ContentReader::CheckFloatField(bool bAccepted, const char* szField, float fValue)
{
    return bAccepted || ReportField(szField, std::to_string(fValue));
}

} // namespace Corvane::Core
