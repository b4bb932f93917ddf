// Writes the sample trees, Data/TREES: two tree files (PINE.CST, OAK.CST) with their material files, and
// a model tree (BUSH.CSI), through the engine's content writer. The output is the same on every run; the
// written files are checked in and a test checks that they are this program's output.
//   make_trees OUT_FOLDER   (the data folder; the files go to OUT_FOLDER/TREES)

#include "Corvane/Core/ContentWriter.h"
#include "tools/trees/TreeFileWriter.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using Corvane::Core::ContentWriter;

namespace
{

using Capsule = TreeFileWriter::Capsule;

// What sets one sample tree apart.
struct TreeSpec
{
    const char* szName;
    float fHeight;      // m
    float fTrunkRadius; // m
    std::vector<Capsule> vCapsules;
    float fWindFrequency;  // the third wind parameter
    float fBillboardWidth; // m
};

constexpr int s_iImageCount = 8;
constexpr int s_iSides = 6; // of a trunk's prism

// An IEEE half of a value that one holds exactly (0, 1, -1, 0.5 ...).
std::uint16_t Half(float fValue)
{
    if (fValue == 0.0f)
    {
        return 0;
    }
    const std::uint16_t uSign = fValue < 0.0f ? 0x8000 : 0;
    int iExponent = 0;
    const float fMantissa = std::frexp(std::fabs(fValue), &iExponent); // in [0.5, 1)
    const auto uBits = static_cast<std::uint16_t>(std::lround((fMantissa * 2.0f - 1.0f) * 1024.0f));
    return static_cast<std::uint16_t>(uSign | ((iExponent - 1 + 15) << 10) | uBits);
}

// One vertex in the 48-byte layout (bLong: the 52-byte one): position, normal (4 halves), tangent (4 unsigned
// normalised bytes), texture coordinates (2 or 4 halves), wind data (4 floats), bone-like bytes (4).
void WriteVertex(ContentWriter& oOut, const std::array<float, 3>& afPosition,
                 const std::array<float, 3>& afNormal, float fU, float fV, bool bLong)
{
    for (float fValue : afPosition)
    {
        oOut.Write(fValue);
    }
    for (float fValue : {afNormal[0], afNormal[1], afNormal[2], 0.0f})
    {
        oOut.Write16(Half(fValue));
    }
    for (std::uint8_t uByte : {std::uint8_t{255}, std::uint8_t{128}, std::uint8_t{128}, std::uint8_t{255}})
    {
        oOut.Write8u(uByte);
    }
    oOut.Write16(Half(fU));
    oOut.Write16(Half(fV));
    if (bLong)
    {
        oOut.Write16(Half(fU));
        oOut.Write16(Half(fV));
    }
    for (float fValue : {afPosition[2] * 0.1f, 1.0f, 0.0f, 0.0f})
    {
        oOut.Write(fValue);
    }
    for (int i = 0; i < 4; ++i)
    {
        oOut.Write8u(0);
    }
}

// A level of detail: a prism of iSides sides round the trunk from fBottom to fTop (for the leaf cards a
// crossed set of quads at the crown), its vertices in the layout the byte names (-1: the leaf cards', 48
// bytes).
void WritePrismLod(ContentWriter& oOut, std::uint32_t uMaterial, int iSides, float fRadius, float fBottom,
                   float fTop, int iLayout)
{
    std::vector<std::uint16_t> vIndices;
    for (int i = 0; i < iSides; ++i)
    {
        const auto a = static_cast<std::uint16_t>(2 * i);
        const auto b = static_cast<std::uint16_t>(2 * ((i + 1) % iSides));
        vIndices.insert(vIndices.end(),
                        {a, b, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 1), b,
                         static_cast<std::uint16_t>(b + 1)});
    }
    ContentWriter oVertices;
    for (int i = 0; i < iSides; ++i)
    {
        const float fAngle = 6.2831853f * static_cast<float>(i) / static_cast<float>(iSides);
        const std::array<float, 3> afNormal = {std::cos(fAngle), std::sin(fAngle), 0.0f};
        const float fU = static_cast<float>(i) / static_cast<float>(iSides);
        WriteVertex(oVertices, {fRadius * afNormal[0], fRadius * afNormal[1], fBottom}, afNormal, fU, 0.0f,
                    iLayout > 0);
        WriteVertex(oVertices, {fRadius * afNormal[0], fRadius * afNormal[1], fTop}, afNormal, fU, 1.0f,
                    iLayout > 0);
    }
    TreeFileWriter::WriteLod(oOut, uMaterial, vIndices, iLayout, static_cast<std::uint32_t>(2 * iSides),
                             oVertices.GetBytes());
}

std::string MaterialPath(const TreeSpec& oTree, const char* szPart)
{
    return std::string("DATA:/TREES/") + oTree.szName + "_" + szPart + ".CMA";
}

// Branches (list 1), fronds, leaves and leaf cards (list 2, with an empty entry between its two), billboards
// (list 3).
void WriteMaterials(ContentWriter& oOut, const TreeSpec& oTree)
{
    TreeFileWriter::WriteMaterials(oOut, 2,
                                   {{{MaterialPath(oTree, "BARK")},
                                     {MaterialPath(oTree, "FRONDS"), "", MaterialPath(oTree, "LEAVES")},
                                     {MaterialPath(oTree, "BILLBOARD")}}});
}

void WriteData(ContentWriter& oOut, const TreeSpec& oTree)
{
    const float fCrown = 0.35f * oTree.fHeight;
    TreeFileWriter::WindParams afWind;
    for (std::size_t i = 0; i < afWind.size(); ++i)
    {
        afWind[i] = i == 2 ? oTree.fWindFrequency : 0.05f * static_cast<float>(i % 7 + 1);
    }
    TreeFileWriter::WriteData(oOut, 1, {-fCrown, -fCrown, 0.0f, fCrown, fCrown, oTree.fHeight},
                              static_cast<std::uint32_t>(oTree.vCapsules.size()), oTree.vCapsules, afWind);
}

// Groups 1 (branches: two levels, the 48-byte then the 52-byte layout), 2 (fronds) and 3 (leaf meshes: none),
// 4 (one leaf-card level), then the billboards: both kinds, 8 images side by side in one texture.
void WriteGeometry(ContentWriter& oOut, const TreeSpec& oTree)
{
    TreeFileWriter::BeginGeometry(oOut, 1);
    oOut.Write32u(2);
    WritePrismLod(oOut, 0, s_iSides, oTree.fTrunkRadius, 0.0f, oTree.fHeight, 0);
    WritePrismLod(oOut, 0, 3, oTree.fTrunkRadius, 0.0f, oTree.fHeight, 1);
    oOut.Write32u(1);
    WritePrismLod(oOut, 0, 4, 0.3f * oTree.fHeight, 0.4f * oTree.fHeight, oTree.fHeight, 1);
    oOut.Write32u(0);
    oOut.Write32u(1);
    WritePrismLod(oOut, 2, 2, 0.25f * oTree.fHeight, 0.5f * oTree.fHeight, 0.9f * oTree.fHeight,
                  TreeFileWriter::s_iNoLayoutByte);
    std::vector<std::array<float, 4>> vImages;
    for (int i = 0; i < s_iImageCount; ++i)
    {
        const float fLeft = static_cast<float>(i) / s_iImageCount;
        vImages.push_back({fLeft, 0.0f, fLeft + 1.0f / s_iImageCount, 1.0f});
    }
    TreeFileWriter::WriteBillboards(
        oOut, 0, true, true, 0.6f * oTree.fHeight,
        {0.5f * oTree.fBillboardWidth, -0.5f * oTree.fBillboardWidth, oTree.fHeight, 0.0f}, vImages);
}

bool WriteFile(const std::filesystem::path& oPath, const std::string& sBytes)
{
    std::ofstream oFile(oPath, std::ios::binary | std::ios::trunc);
    oFile.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
    return static_cast<bool>(oFile);
}

bool WriteTree(const std::filesystem::path& oFolder, const TreeSpec& oTree)
{
    ContentWriter oOut;
    oOut.WriteHeader("TREE", "____", 1);
    WriteData(oOut, oTree);
    WriteMaterials(oOut, oTree);
    WriteGeometry(oOut, oTree);
    const std::vector<std::uint8_t>& vBytes = oOut.GetBytes();
    bool bWritten =
        WriteFile(oFolder / (std::string(oTree.szName) + ".CST"), std::string(vBytes.begin(), vBytes.end()));
    const std::pair<const char*, const char*> aMaterials[] = {{"BARK", "TreeGeometry"},
                                                              {"FRONDS", "TreeGeometry"},
                                                              {"LEAVES", "TreeLeafCard"},
                                                              {"BILLBOARD", "TreeBillboard"}};
    for (const auto& [szPart, szEffect] : aMaterials)
    {
        bWritten = WriteFile(oFolder / (std::string(oTree.szName) + "_" + szPart + ".CMA"),
                             std::string(
                                 "-- A sample tree's material: generated by tools/make_trees.\nEffect = \"") +
                                 szEffect + "\"\n") &&
                   bWritten;
    }
    return bWritten;
}

// A bush drawn as an engine model: its root and one mesh of two levels of detail.
const char s_szBush[] = "-- A sample model tree: generated by tools/make_trees.\n"
                        "BUSH\n"
                        "Bush_Mesh 0 0 0 2\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_trees OUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path oFolder = std::filesystem::path(argv[1]) / "TREES";
    std::error_code oError;
    std::filesystem::create_directories(oFolder, oError);
    const TreeSpec aTrees[] = {
        {"PINE", 14.0f, 0.35f, {{0.4f, {0.0f, 0.0f, 0.4f}, {0.0f, 0.0f, 9.0f}}}, 0.8f, 6.0f},
        {"OAK",
         10.0f,
         0.5f,
         {{0.55f, {0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 5.0f}}, {0.3f, {0.0f, 0.0f, 4.5f}, {2.2f, 0.0f, 6.0f}}},
         1.4f,
         9.0f},
    };
    bool bWritten = WriteFile(oFolder / "BUSH.CSI", s_szBush);
    for (const TreeSpec& oTree : aTrees)
    {
        bWritten = WriteTree(oFolder, oTree) && bWritten;
    }
    if (!bWritten)
    {
        std::fprintf(stderr, "make_trees: could not write into %s\n", oFolder.string().c_str());
        return 1;
    }
    std::printf("%s: PINE.CST, OAK.CST (1 and 2 capsules), BUSH.CSI\n", oFolder.string().c_str());
    return 0;
}
