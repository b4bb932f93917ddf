/*
 * Turns the builder's fields into the bytes of a tree file: header, data, materials, geometry
 * groups, then billboards. The fields are written as they stand, without checks, so a test can
 * produce a contradictory file by changing one of them.
 */
#include "tests/Support/SpeedTree/TreeFileBuilder.h"

#include "Corvane/Core/ContentWriter.h"

#include <fstream>

using Corvane::Core::ContentWriter;

void TreeFileBuilder::WriteMaterial(const std::filesystem::path& oDataFolder)
{
    std::filesystem::create_directories(oDataFolder / "TREES");
    std::ofstream(oDataFolder / "TREES" / "TEST.CMA") << "Effect = \"TreeGeometry\"\n";
}

namespace
{

void WriteData(ContentWriter& oOut, const TreeFileBuilder& oTree)
{
    TreeFileWriter::WindParams afWind;
    afWind.fill(0.1f);
    // Only the third parameter comes from the builder; the others stay at 0.1.
    afWind[2] = oTree.fWindFrequency;
    TreeFileWriter::WriteData(
        oOut, oTree.uDataVersion, {-2.0f, -2.0f, 0.0f, 2.0f, 2.0f, 8.0f},
        oTree.oCapsuleCount.value_or(static_cast<std::uint32_t>(oTree.vCapsules.size())), oTree.vCapsules,
        afWind);
}

// Vertices of counted bytes, in the layout's size.
void WriteLod(ContentWriter& oOut, const TreeFileBuilder::Lod& oLod, bool bLayoutByte)
{
    // A vertex takes 52 bytes when a layout byte is written and is not 0, otherwise 48: four
    // vertices of layout 0 make 192 bytes.
    const std::uint32_t uSize = bLayoutByte && oLod.uLayout != 0 ? 52 : 48;
    std::vector<std::uint8_t> vVertices(oLod.uVertexCount * uSize);
    for (std::size_t i = 0; i < vVertices.size(); ++i)
    {
        vVertices[i] = static_cast<std::uint8_t>(i);
    }
    TreeFileWriter::WriteLod(oOut, oLod.uMaterial, oLod.vIndices,
                             bLayoutByte ? oLod.uLayout : TreeFileWriter::s_iNoLayoutByte, oLod.uVertexCount,
                             vVertices);
}

} // namespace

std::string TreeFileBuilder::Write() const
{
    ContentWriter oOut;
    oOut.WriteHeader("TREE", "____", 1);
    WriteData(oOut, *this);
    if (bDataTwice)
    {
        WriteData(oOut, *this);
    }
    TreeFileWriter::WriteMaterials(oOut, uMaterialVersion, avMaterials);
    TreeFileWriter::BeginGeometry(oOut, uGeometryVersion);
    for (std::size_t iGroup = 0; iGroup < avGroups.size(); ++iGroup)
    {
        oOut.Write32u(static_cast<std::uint32_t>(avGroups[iGroup].size()));
        for (const Lod& oLod : avGroups[iGroup])
        {
            // The last group, index 3, is written without a layout byte, so its uLayout is
            // ignored.
            WriteLod(oOut, oLod, iGroup != 3);
        }
    }
    std::vector<std::array<float, 4>> vImages(uImages);
    for (std::size_t i = 0; i < vImages.size(); ++i)
    {
        // Images step across eight columns: image 3 starts at 0.375, and a ninth would repeat the
        // first.
        vImages[i] = {0.125f * static_cast<float>(i % 8), 0.0f, 0.125f, 1.0f};
    }
    TreeFileWriter::WriteBillboards(oOut, uBillboardMaterial, true, true, 4.5f, {3.0f, -3.0f, 8.0f, 0.0f},
                                    vImages);
    const std::vector<std::uint8_t>& vBytes = oOut.GetBytes();
    return std::string(vBytes.begin(), vBytes.end());
}
