/*
 * Parses one tree model's file into a BaseTreeRecord, collision capsules, wind parameters, a box
 * and presence flags. The content reader picks a handler for each chunk from the table
 * MakeChunkTable builds, and the handlers fill the members as they go, so a failed read can leave
 * them partly filled. Each count is tested against its cap and the bytes left before memory is
 * sized by it, and an error code goes straight up through the callers. Levels of detail keep their
 * material indices as read; CheckMaterialIndices compares them with the lists afterwards, when
 * both chunks are in.
 */
#include "Common/SpeedTree/TreeFileReader.h"

#include "Corvane/Core/ContentVersionReader.h"
#include "Corvane/Core/DataCheckScope.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/VirtualFile.h"
#include "Corvane/Graphics/IndexBuffer.h"
#include "Corvane/Graphics/MaterialManager.h"
#include "Corvane/Graphics/VertexBuffer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

using namespace Corvane;

namespace
{

// The fewest bytes a level of detail takes: its material index, its two counts and, in groups 1 to 3, its
// layout byte; a capsule's; an image's rectangle's; a material name's (its length).
constexpr std::uint32_t s_uSmallestLod = 13;
constexpr std::uint32_t s_uSmallestLeafCardLod = 12;
// One radius and two centres of three floats: 7 * 4 = 28.
constexpr std::uint32_t s_uCapsuleBytes = 28;
constexpr std::uint32_t s_uImageBytes = 16;
constexpr std::uint32_t s_uSmallestName = 4;
constexpr int s_iLeafCardGroup = 3;

// The presence flag of each group, in group order.
constexpr SpeedTree::CCore::EPresence s_aeGroupPresence[BaseTreeRecord::s_iGroupCount] = {
    SpeedTree::CCore::PRESENCE_GROUP_1, SpeedTree::CCore::PRESENCE_GROUP_2,
    SpeedTree::CCore::PRESENCE_GROUP_3, SpeedTree::CCore::PRESENCE_GROUP_4};

} // namespace

TreeFileReader::TreeFileReader(Declarations apDeclarations) : m_apDeclarations(std::move(apDeclarations))
{
    m_afBoxMin.fill(FLT_MAX);
    m_afBoxMax.fill(-FLT_MAX);
}

// The table holds plain functions that get the base reader, so each entry casts it down; use the
// table only with a TreeFileReader. The calls are virtual and reach an override in a derived
// reader.
Core::ContentReader::ChunkTable TreeFileReader::MakeChunkTable()
{
    return {{MakeName("Head"), &ContentReader::StaticReadFileHeader},
            {MakeName("TDAT"), [](ContentReader& oReader, Core::VirtualFile& oFile)
             { return static_cast<TreeFileReader&>(oReader).ReadDataChunk(oFile); }},
            {MakeName("TMAT"), [](ContentReader& oReader, Core::VirtualFile& oFile)
             { return static_cast<TreeFileReader&>(oReader).ReadMaterialChunk(oFile); }},
            {MakeName("TGEO"), [](ContentReader& oReader, Core::VirtualFile& oFile)
             { return static_cast<TreeFileReader&>(oReader).ReadGeometryChunk(oFile); }}};
}

void TreeFileReader::GetContentType(ChunkName& aType, ChunkName& aSubType) const
{
    aType = MakeName("TREE");
    aSubType = MakeName("____");
}

// Moves the file past the version record, so it has to be the first read in a chunk. Callers test
// the result as a condition, which relies on CV_OK being 0.
int TreeFileReader::ReadChunkVersion(Core::VirtualFile& oFile, std::uint32_t uVersion)
{
    Core::ContentVersionReader oVersion;
    if (const int iResult = oVersion.Read(oFile))
    {
        return iResult;
    }
    return CheckField(oVersion.GetVersion() == uVersion, "chunk version", oVersion.GetVersion())
               ? CV_OK
               : CV_E_FAILED;
}

int TreeFileReader::ReadCount(Core::VirtualFile& oFile, const char* szField, std::uint32_t uCap,
                              std::uint32_t uBytesEach, std::uint32_t& uOut)
{
    if (!CheckRead(oFile.Read32u(uOut), szField))
    {
        return CV_E_FAILED;
    }
    // The product is taken in 64 bits because two 32-bit factors could wrap to a small number and
    // pass. With 64 capsules, 64 * 28 = 1792 bytes must still be left.
    const bool bFits = uOut <= uCap && static_cast<std::uint64_t>(uOut) * uBytesEach <= oFile.GetRemaining();
    return CheckField(bFits, szField, uOut) ? CV_OK : CV_E_FAILED;
}

int TreeFileReader::ReadFloat(Core::VirtualFile& oFile, const char* szField, float& fOut, float fLeast)
{
    if (!CheckRead(oFile.Read(fOut), szField))
    {
        return CV_E_FAILED;
    }
    // Positive infinity would pass the comparison with fLeast, so finiteness is tested as well;
    // with the default fLeast any finite value passes.
    return CheckFloatField(std::isfinite(fOut) && fOut >= fLeast, szField, fOut) ? CV_OK : CV_E_FAILED;
}

int TreeFileReader::ReadDataChunk(Core::VirtualFile& oFile)
{
    if (const int iResult = ReadChunkVersion(oFile, s_uDataVersion))
    {
        return iResult;
    }
    for (std::array<float, 3>* pCorner : {&m_afBoxMin, &m_afBoxMax})
    {
        for (float& fValue : *pCorner)
        {
            if (const int iResult = ReadFloat(oFile, "box", fValue))
            {
                return iResult;
            }
        }
    }
    std::uint32_t uCount = 0;
    if (const int iResult = ReadCount(oFile, "capsule count", s_uMaxCapsules, s_uCapsuleBytes, uCount))
    {
        return iResult;
    }
    m_vCollisionObjects.assign(uCount, SpeedTree::CCore::SCollisionObject());
    for (SpeedTree::CCore::SCollisionObject& oObject : m_vCollisionObjects)
    {
        if (const int iResult = ReadFloat(oFile, "capsule radius", oObject.m_fRadius, 0.0f))
        {
            return iResult;
        }
        for (float* pValue : {&oObject.m_vCenter1.x, &oObject.m_vCenter1.y, &oObject.m_vCenter1.z,
                              &oObject.m_vCenter2.x, &oObject.m_vCenter2.y, &oObject.m_vCenter2.z})
        {
            if (const int iResult = ReadFloat(oFile, "capsule centre", *pValue))
            {
                return iResult;
            }
        }
    }
    // The file gives no count here: the array's size decides how many floats are read, so changing
    // SParams changes the file layout.
    for (float& fValue : m_aWindParams)
    {
        if (const int iResult = ReadFloat(oFile, "wind parameter", fValue))
        {
            return iResult;
        }
    }
    return CV_OK;
}

int TreeFileReader::ReadMaterialChunk(Core::VirtualFile& oFile)
{
    if (const int iResult = ReadChunkVersion(oFile, s_uMaterialVersion))
    {
        return iResult;
    }
    for (std::vector<Graphics::MaterialManager::MaterialHolder>& vList : m_oRecord.m_avMaterials)
    {
        std::uint32_t uCount = 0;
        if (const int iResult = ReadCount(oFile, "material count", s_uMaxMaterials, s_uSmallestName, uCount))
        {
            return iResult;
        }
        // Entries start null and an empty name leaves its entry null, which keeps the later
        // indices of the list in place.
        vList.assign(uCount, nullptr);
        for (Graphics::MaterialManager::MaterialHolder& pMaterial : vList)
        {
            std::string sName;
            if (!CheckRead(oFile.ReadString(sName), "material name"))
            {
                return CV_E_FAILED;
            }
            const Core::DataCheckScope oScope("material", sName.c_str());
            const int iLoaded =
                sName.empty() ? CV_OK
                              : Graphics::GetMaterialManager()->Load(Core::VirtualPath(sName), pMaterial);
            if (!CheckField(iLoaded == CV_OK, "material load", static_cast<std::uint64_t>(iLoaded)))
            {
                return iLoaded;
            }
        }
    }
    return CV_OK;
}

int TreeFileReader::ReadGeometryChunk(Core::VirtualFile& oFile)
{
    if (const int iResult = ReadChunkVersion(oFile, s_uGeometryVersion))
    {
        return iResult;
    }
    // The groups carry no tag in the file; their place in this loop alone tells which is which,
    // and the billboards follow the last.
    for (int iGroup = 0; iGroup < BaseTreeRecord::s_iGroupCount; ++iGroup)
    {
        if (const int iResult = ReadGroup(oFile, iGroup))
        {
            return iResult;
        }
    }
    return ReadBillboards(oFile);
}

int TreeFileReader::ReadGroup(Core::VirtualFile& oFile, int iGroup)
{
    std::uint32_t uCount = 0;
    // The least size depends on the group: 8 levels need at least 8 * 13 = 104 bytes in groups 1
    // to 3, but 8 * 12 = 96 for leaf cards.
    const std::uint32_t uSmallest = iGroup == s_iLeafCardGroup ? s_uSmallestLeafCardLod : s_uSmallestLod;
    if (const int iResult = ReadCount(oFile, "level of detail count", s_uMaxLods, uSmallest, uCount))
    {
        return iResult;
    }
    m_oGeometry.m_auLodCounts[static_cast<std::size_t>(iGroup)] = uCount;
    // A group without levels of detail is marked absent; the flag and the count above come from
    // the same number and must stay in agreement.
    m_abPresent[s_aeGroupPresence[iGroup]] = uCount != 0;
    std::vector<BaseTreeRecord::LodEntry>& vLods = m_oRecord.m_avGroups[static_cast<std::size_t>(iGroup)];
    vLods.assign(uCount, BaseTreeRecord::LodEntry());
    for (BaseTreeRecord::LodEntry& oEntry : vLods)
    {
        if (const int iResult = ReadLod(oFile, iGroup, oEntry))
        {
            return iResult;
        }
    }
    return CV_OK;
}

int TreeFileReader::ReadLod(Core::VirtualFile& oFile, int iGroup, BaseTreeRecord::LodEntry& oEntry)
{
    std::uint32_t uIndexCount = 0;
    if (!CheckRead(oFile.Read32u(oEntry.m_uMaterialIndex), "material index"))
    {
        return CV_E_FAILED;
    }
    if (const int iResult =
            ReadCount(oFile, "index count", Graphics::IndexBuffer::s_uMaxIndices, 2, uIndexCount))
    {
        return iResult;
    }
    // Indices are drawn as a triangle list, so 36 pass as 12 triangles and 37 are refused.
    if (!CheckField(uIndexCount % 3 == 0, "index count", uIndexCount))
    {
        return CV_E_FAILED;
    }
    // The vertex count comes later in the file, so the range of the indices is checked only in
    // ReadVertices.
    if (const int iResult = ReadIndices(oFile, uIndexCount, oEntry))
    {
        return iResult;
    }
    // For leaf cards the test below stops at the group, so no byte is taken from the file and the
    // layout stays 0.
    std::uint8_t uLayout = 0;
    if (iGroup != s_iLeafCardGroup && !CheckRead(oFile.Read8u(uLayout), "layout"))
    {
        return CV_E_FAILED;
    }
    // Leaf cards share the 48-byte layout of the first declaration's elements in a declaration of their own.
    const std::size_t uDeclaration = iGroup == s_iLeafCardGroup ? 2 : (uLayout == 0 ? 0 : 1);
    const Core::StrongPtr<Graphics::VertexDeclaration>& pDeclaration = m_apDeclarations[uDeclaration];
    std::uint32_t uVertexCount = 0;
    // The declaration's size sets the bytes per vertex: 100 vertices of 48 bytes need 4800 left in
    // the chunk. Without a declaration, 1 is used so that the null pointer is not followed here.
    if (const int iResult = ReadCount(oFile, "vertex count", s_uMaxVertices,
                                      pDeclaration ? pDeclaration->GetSize() : 1, uVertexCount))
    {
        return iResult;
    }
    return ReadVertices(oFile, uVertexCount, uIndexCount, pDeclaration, oEntry);
}

int TreeFileReader::ReadIndices(Core::VirtualFile& oFile, std::uint32_t uCount,
                                BaseTreeRecord::LodEntry& oEntry)
{
    // Leaves m_pGeometry null, which is how TreeGeomRenderData::Fill recognises a level with
    // nothing to draw.
    if (uCount == 0)
    {
        return CV_OK;
    }
    Core::StrongPtr<Graphics::IndexBuffer> pIndices;
    if (const int iResult = Graphics::IndexBuffer::CreateStatic(uCount, pIndices))
    {
        return iResult;
    }
    // ReadVertices stores into this object, so the indices have to be read first.
    oEntry.m_pGeometry = Core::StrongPtr<Graphics::RenderableGeometry>(new Graphics::RenderableGeometry());
    std::uint16_t* pIndex = pIndices->Lock();
    int iResult = CV_OK;
    for (std::uint32_t i = 0; i < uCount && iResult == CV_OK; ++i)
    {
        iResult = oFile.Read16(pIndex[i]);
    }
    // Unlocked before the result is looked at, so a failed read does not leave the buffer locked.
    pIndices->Unlock();
    if (!CheckRead(iResult, "indices"))
    {
        return CV_E_FAILED;
    }
    Graphics::RenderableGeometry::DrawCommand& oDraw = oEntry.m_pGeometry->m_oDrawCommand;
    oDraw.m_iPrimitive = Graphics::RenderableGeometry::E_PRIMITIVE_TRIANGLE_LIST;
    oDraw.m_uStart = 0;
    oDraw.m_uBaseVertex = 0;
    oDraw.m_uCount = uCount / 3;
    oEntry.m_pGeometry->m_pIndices = std::move(pIndices);
    return CV_OK;
}

// A level without indices has no geometry to hold vertices; with indices, each names one of its vertices.
int TreeFileReader::ReadVertices(Core::VirtualFile& oFile, std::uint32_t uCount, std::uint32_t uIndexCount,
                                 const Core::StrongPtr<Graphics::VertexDeclaration>& pDeclaration,
                                 BaseTreeRecord::LodEntry& oEntry)
{
    if (!CheckField(uIndexCount > 0 || uCount == 0, "vertex count", uCount))
    {
        return CV_E_FAILED;
    }
    if (uIndexCount > 0)
    {
        // Not empty here, since ReadIndices made the buffer for uIndexCount indices, so
        // max_element's result can be followed. Checking the highest index covers them all: with
        // 24 vertices, 23 passes and 24 is refused.
        const std::vector<std::uint16_t>& vIndices = oEntry.m_pGeometry->m_pIndices->GetIndices();
        const std::uint16_t uHighest = *std::max_element(vIndices.begin(), vIndices.end());
        if (!CheckField(uHighest < uCount, "index", uHighest))
        {
            return CV_E_FAILED;
        }
    }
    // Only a level with both counts at 0 returns here: with indices, a vertex count of 0 has
    // already failed above, as no index is below 0.
    if (uCount == 0)
    {
        return CV_OK;
    }
    Core::StrongPtr<Graphics::VertexBuffer> pVertices;
    if (const int iResult =
            Graphics::VertexBuffer::CreateStatic(pDeclaration, uCount, oFile.GetPath(), pVertices))
    {
        return iResult;
    }
    // Reads all vertices in one block straight into the buffer, so the file's bytes must already
    // match the declaration's layout.
    const int iRead =
        oFile.Read(pVertices->Lock(), static_cast<std::size_t>(uCount) * pDeclaration->GetSize());
    pVertices->Unlock();
    if (!CheckRead(iRead, "vertices"))
    {
        return CV_E_FAILED;
    }
    oEntry.m_pGeometry->m_pVertices = std::move(pVertices);
    oEntry.m_pGeometry->m_oDrawCommand.m_uVertexCount = uCount;
    return CV_OK;
}

int TreeFileReader::ReadBillboards(Core::VirtualFile& oFile)
{
    BaseTreeRecord::BillboardSet& oSet = m_oRecord.m_oBillboards;
    std::uint8_t uHorizontal = 0;
    std::uint8_t uVertical = 0;
    // The || stops at the first failed read, and its left-to-right order is the order of the
    // fields in the file.
    if (!CheckRead(oFile.Read32u(oSet.m_uMaterialIndex), "billboard material index") ||
        !CheckRead(oFile.Read8u(uHorizontal), "horizontal billboard") ||
        !CheckRead(oFile.Read8u(uVertical), "vertical billboards"))
    {
        return CV_E_FAILED;
    }
    m_abPresent[SpeedTree::CCore::PRESENCE_HORIZONTAL_BILLBOARD] = uHorizontal != 0;
    m_abPresent[SpeedTree::CCore::PRESENCE_VERTICAL_BILLBOARDS] = uVertical != 0;
    if (const int iResult = ReadFloat(oFile, "horizontal billboard height", oSet.m_fHorizontalHeight))
    {
        return iResult;
    }
    for (float& fValue : oSet.m_afShape)
    {
        if (const int iResult = ReadFloat(oFile, "billboard shape", fValue))
        {
            return iResult;
        }
    }
    std::uint32_t uImages = 0;
    if (const int iResult = ReadCount(oFile, "image count", s_uMaxImages, s_uImageBytes, uImages))
    {
        return iResult;
    }
    oSet.m_fImageCount = static_cast<float>(uImages);
    oSet.m_vImages.assign(uImages, {});
    for (std::array<float, 4>& afImage : oSet.m_vImages)
    {
        for (float& fValue : afImage)
        {
            if (const int iResult = ReadFloat(oFile, "image rectangle", fValue))
            {
                return iResult;
            }
        }
    }
    return CV_OK;
}

int TreeFileReader::CheckMaterialIndices() const
{
    const Core::DataCheckScope oScope("chunk", "TGEO");
    // The bounds test comes first, since vList may only be indexed after it; a null entry counts
    // as not there.
    auto Names = [this](int iList, std::uint32_t uIndex)
    {
        const std::vector<Graphics::MaterialManager::MaterialHolder>& vList =
            m_oRecord.m_avMaterials[static_cast<std::size_t>(iList)];
        return uIndex < vList.size() && vList[uIndex] != nullptr;
    };
    for (int iGroup = 0; iGroup < BaseTreeRecord::s_iGroupCount; ++iGroup)
    {
        // Levels without indices are checked too, so even a level that draws nothing must name a
        // loaded material.
        for (const BaseTreeRecord::LodEntry& oEntry : m_oRecord.m_avGroups[static_cast<std::size_t>(iGroup)])
        {
            if (!CheckField(Names(BaseTreeRecord::GetGroupMaterialList(iGroup), oEntry.m_uMaterialIndex),
                            "material index", oEntry.m_uMaterialIndex))
            {
                return CV_E_FAILED;
            }
        }
    }
    // Checked whatever the two billboard flags say, so a file needs a loaded material in the third
    // list even if it has no billboards.
    const std::uint32_t uBillboard = m_oRecord.m_oBillboards.m_uMaterialIndex;
    return CheckField(Names(2, uBillboard), "billboard material index", uBillboard) ? CV_OK : CV_E_FAILED;
}
