#pragma once
// One loaded tree file (".CST"): the collision capsules, wind parameters, bounds, materials, geometry of
// every level of detail and billboard description of one tree model, read through the engine's content
// reader (Corvane/Core/ContentReader.h). The tree manager keeps one per path in its tree-file table and the
// forests copy it into each kit tree that uses it. Main thread only.
//
// The file is a content file of type "TREE" / "____" with the chunks "Head", then "TDAT" (version 1),
// "TMAT" (version 2) and "TGEO" (version 1), each once, each opening with its version record:
// - TDAT: the box (least x, y, z, greatest x, y, z: f32); the capsule count (u32), then each capsule: its
//   radius, its first centre (x, y, z), its second centre (f32 each); the wind parameters (38 f32).
// - TMAT: three material lists, each a count (u32) and that many names (strings); a name is the virtual
//   path of a material file, an empty name an empty entry.
// - TGEO: for groups 1, 2, 3 a count of levels of detail (u32) and each level: its material index (u32),
//   its index count (u32), that many u16 indices, a layout byte (0: 48-byte vertices, else 52-byte), its
//   vertex count (u32) and that many vertices in the layout's bytes; then group 4 (leaf cards) the same way
//   without the layout byte (48-byte vertices); then the billboards: the material index (u32), whether the
//   horizontal and the vertical billboards are there (u8 each, non-zero: yes), the horizontal one's height
//   (f32), the vertical one's right edge, left edge, top and bottom (f32), the image count (u32) and each
//   image's texture rectangle (4 f32).
// A tree file is outside input. Besides the content format's rules, it is refused whole, with a data check
// naming the file, the chunk, the field and its value, when: a chunk's version is not its own; a count
// passes what the rest of its chunk can hold or its cap (s_uMax...); a float is not finite or a radius
// below 0; an index count is not a multiple of 3, an index is not below its vertex count, or a level with
// no indices has vertices; a material index (of a level: list 1 for group 1, list 2 for the others; of the
// billboards: list 3) is outside its list or names an empty entry; a material does not load.

#include "Common/SpeedTree/BaseTreeRecord.h"
#include "Corvane/Core/ContentReader.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/VertexDeclaration.h"
#include "Platform/SpeedTree/CCore.h"
#include "Platform/SpeedTree/CWind.h"

#include <array>
#include <cfloat>
#include <cstdint>

namespace Corvane::Core
{
class VirtualFile;
}

class TreeFileReader : public Corvane::Core::ContentReader
{
public:
    static constexpr std::uint32_t s_uDataVersion = 1;
    static constexpr std::uint32_t s_uMaterialVersion = 2;
    static constexpr std::uint32_t s_uGeometryVersion = 1;
    static constexpr std::uint32_t s_uMaxLods = 8;
    static constexpr std::uint32_t s_uMaxCapsules = 64;
    static constexpr std::uint32_t s_uMaxMaterials = 256;
    static constexpr std::uint32_t s_uMaxVertices = 65536;
    // The billboard shader's constants hold this many images' rectangles.
    static constexpr std::uint32_t s_uMaxImages = 64;

    // The three tree declarations: geometry in the 48-byte layout, in the 52-byte layout, leaf cards.
    using Declarations = std::array<Corvane::Core::StrongPtr<Corvane::Graphics::VertexDeclaration>, 3>;

    explicit TreeFileReader(Declarations apDeclarations);

    // The chunks of a tree file, for Create.
    static ChunkTable MakeChunkTable();
    void GetContentType(ChunkName& aType, ChunkName& aSubType) const override;
    // After ReadChunk: CV_OK when every material index names a filled entry of its list, else CV_E_FAILED
    // (reported under the chunk "TGEO").
    int CheckMaterialIndices() const;

    virtual int ReadMaterialChunk(Corvane::Core::VirtualFile& oFile);
    virtual int ReadDataChunk(Corvane::Core::VirtualFile& oFile);
    virtual int ReadGeometryChunk(Corvane::Core::VirtualFile& oFile);

    const BaseTreeRecord& GetRecord() const { return m_oRecord; }
    const SpeedTree::CList<SpeedTree::CCore::SCollisionObject>& GetCollisionObjects() const
    {
        return m_vCollisionObjects;
    }
    const SpeedTree::CWind::SParams& GetWindParams() const { return m_aWindParams; }
    const SpeedTree::CCore::SGeometry& GetGeometry() const { return m_oGeometry; }
    const std::array<float, 3>& GetBoxMin() const { return m_afBoxMin; }
    const std::array<float, 3>& GetBoxMax() const { return m_afBoxMax; }
    bool IsPresent(SpeedTree::CCore::EPresence ePresence) const { return m_abPresent[ePresence] != 0; }

private:
    // Checked reads, each reported under its field: the chunk's version record; a count within its cap
    // whose uBytesEach-byte items the rest of the chunk can hold; a finite float of at least fLeast.
    static int ReadChunkVersion(Corvane::Core::VirtualFile& oFile, std::uint32_t uVersion);
    static int ReadCount(Corvane::Core::VirtualFile& oFile, const char* szField, std::uint32_t uCap,
                         std::uint32_t uBytesEach, std::uint32_t& uOut);
    static int ReadFloat(Corvane::Core::VirtualFile& oFile, const char* szField, float& fOut,
                         float fLeast = -FLT_MAX);
    // The levels of detail of group iGroup (0 to 3); group 3 has no layout byte.
    int ReadGroup(Corvane::Core::VirtualFile& oFile, int iGroup);
    int ReadLod(Corvane::Core::VirtualFile& oFile, int iGroup, BaseTreeRecord::LodEntry& oEntry);
    int ReadIndices(Corvane::Core::VirtualFile& oFile, std::uint32_t uCount,
                    BaseTreeRecord::LodEntry& oEntry);
    int ReadVertices(Corvane::Core::VirtualFile& oFile, std::uint32_t uCount, std::uint32_t uIndexCount,
                     const Corvane::Core::StrongPtr<Corvane::Graphics::VertexDeclaration>& pDeclaration,
                     BaseTreeRecord::LodEntry& oEntry);
    int ReadBillboards(Corvane::Core::VirtualFile& oFile);

    Declarations m_apDeclarations;
    BaseTreeRecord m_oRecord;
    SpeedTree::CList<SpeedTree::CCore::SCollisionObject> m_vCollisionObjects;
    SpeedTree::CWind::SParams m_aWindParams{};
    SpeedTree::CCore::SGeometry m_oGeometry;
    std::array<float, 3> m_afBoxMin;
    std::array<float, 3> m_afBoxMax;
    std::array<std::uint8_t, SpeedTree::CCore::PRESENCE_COUNT> m_abPresent{};
};
