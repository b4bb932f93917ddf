#pragma once
// Writes the chunks of a tree file (the layout is in Common/SpeedTree/TreeFileReader.h) with the engine's
// content writer: the one writer of tree files, which tools/make_trees and the tests share. It writes what
// it is given, also what the reader refuses (a count that is not the number of capsules, a wrong version),
// so that tests can make broken files. Free of state.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Core
{
class ContentWriter;
}

class TreeFileWriter
{
public:
    // At scale 1, m: the radius, then both centres.
    struct Capsule
    {
        float fRadius = 0.5f;
        std::array<float, 3> afFirst{0.0f, 0.0f, 0.5f};
        std::array<float, 3> afSecond{0.0f, 0.0f, 5.0f};
    };
    using WindParams = std::array<float, 38>;
    // The layout byte of a level of detail of groups 1 to 3 (0: 48-byte vertices, else 52-byte); leaf cards
    // have none.
    static constexpr int s_iNoLayoutByte = -1;

    // "TDAT": the box (least x, y, z, then greatest), uCount as the capsules' count, the capsules, the wind.
    static void WriteData(Corvane::Core::ContentWriter& oOut, std::uint32_t uVersion,
                          const std::array<float, 6>& afBox, std::uint32_t uCount,
                          const std::vector<Capsule>& vCapsules, const WindParams& afWind);
    // "TMAT": the three material lists.
    static void WriteMaterials(Corvane::Core::ContentWriter& oOut, std::uint32_t uVersion,
                               const std::array<std::vector<std::string>, 3>& avLists);
    // "TGEO" begins: its version; then each group's count of levels and each level (WriteLod), then the
    // billboards (WriteBillboards).
    static void BeginGeometry(Corvane::Core::ContentWriter& oOut, std::uint32_t uVersion);
    static void WriteLod(Corvane::Core::ContentWriter& oOut, std::uint32_t uMaterial,
                         const std::vector<std::uint16_t>& vIndices, int iLayout, std::uint32_t uVertexCount,
                         const std::vector<std::uint8_t>& vVertices);
    static void WriteBillboards(Corvane::Core::ContentWriter& oOut, std::uint32_t uMaterial, bool bHorizontal,
                                bool bVertical, float fHeight, const std::array<float, 4>& afShape,
                                const std::vector<std::array<float, 4>>& vImages);
};
