/*
 * Serialises a tree file's data, material and geometry chunks as a flat run of fields, so the
 * order of the writes is itself the format. Nothing is checked or kept between calls: counts and
 * versions go out as given. Geometry is built up over several calls, in which the caller writes
 * each group's level count itself before that group's levels.
 */
#include "tools/trees/TreeFileWriter.h"

#include "Corvane/Core/ContentWriter.h"

using Corvane::Core::ContentWriter;

void TreeFileWriter::WriteData(ContentWriter& oOut, std::uint32_t uVersion, const std::array<float, 6>& afBox,
                               std::uint32_t uCount, const std::vector<Capsule>& vCapsules,
                               const WindParams& afWind)
{
    oOut.BeginChunk("TDAT");
    oOut.Write32u(uVersion);
    for (float fValue : afBox)
    {
        oOut.Write(fValue);
    }
    // Comes from the caller, not from vCapsules.size(), so the two can disagree in the output.
    oOut.Write32u(uCount);
    for (const Capsule& oCapsule : vCapsules)
    {
        oOut.Write(oCapsule.fRadius);
        for (const std::array<float, 3>* pCentre : {&oCapsule.afFirst, &oCapsule.afSecond})
        {
            for (float fValue : *pCentre)
            {
                oOut.Write(fValue);
            }
        }
    }
    for (float fValue : afWind)
    {
        oOut.Write(fValue);
    }
}

void TreeFileWriter::WriteMaterials(ContentWriter& oOut, std::uint32_t uVersion,
                                    const std::array<std::vector<std::string>, 3>& avLists)
{
    oOut.BeginChunk("TMAT");
    oOut.Write32u(uVersion);
    for (const std::vector<std::string>& vList : avLists)
    {
        // The number of lists is not stored, only each list's length. An empty name still takes a
        // slot: in {fronds, "", leaves} the leaves keep index 2.
        oOut.Write32u(static_cast<std::uint32_t>(vList.size()));
        for (const std::string& sName : vList)
        {
            oOut.WriteString(sName);
        }
    }
}

void TreeFileWriter::BeginGeometry(ContentWriter& oOut, std::uint32_t uVersion)
{
    oOut.BeginChunk("TGEO");
    oOut.Write32u(uVersion);
}

void TreeFileWriter::WriteLod(ContentWriter& oOut, std::uint32_t uMaterial,
                              const std::vector<std::uint16_t>& vIndices, int iLayout,
                              std::uint32_t uVertexCount, const std::vector<std::uint8_t>& vVertices)
{
    oOut.Write32u(uMaterial);
    oOut.Write32u(static_cast<std::uint32_t>(vIndices.size()));
    for (std::uint16_t uIndex : vIndices)
    {
        oOut.Write16(uIndex);
    }
    // Skipped for leaf cards, because casting -1 would put a stray 255 before the vertex count.
    if (iLayout != s_iNoLayoutByte)
    {
        oOut.Write8u(static_cast<std::uint8_t>(iLayout));
    }
    oOut.Write32u(uVertexCount);
    // The count is not checked against these bytes: 12 vertices of 48 bytes need 576.
    oOut.Write(vVertices.data(), vVertices.size());
}

void TreeFileWriter::WriteBillboards(ContentWriter& oOut, std::uint32_t uMaterial, bool bHorizontal,
                                     bool bVertical, float fHeight, const std::array<float, 4>& afShape,
                                     const std::vector<std::array<float, 4>>& vImages)
{
    oOut.Write32u(uMaterial);
    // The flags drop no later field; shape and images follow even when both are 0.
    oOut.Write8u(bHorizontal ? 1 : 0);
    oOut.Write8u(bVertical ? 1 : 0);
    oOut.Write(fHeight);
    for (float fValue : afShape)
    {
        oOut.Write(fValue);
    }
    oOut.Write32u(static_cast<std::uint32_t>(vImages.size()));
    for (const std::array<float, 4>& afImage : vImages)
    {
        for (float fValue : afImage)
        {
            oOut.Write(fValue);
        }
    }
}
