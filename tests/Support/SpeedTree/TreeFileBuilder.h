#pragma once
// A tree file for tests, written with the tree files' writer: a small valid tree by default (one
// capsule, two levels of group 1 in both layouts, a leaf-card level, eight billboard images, its
// materials in the test's data folder), and every field a test may break to see the reader refuse it.

#include "tools/trees/TreeFileWriter.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

struct TreeFileBuilder
{
    // The material every list names; WriteMaterial puts its file in a data folder.
    static constexpr const char* s_szMaterial = "DATA:/TREES/TEST.CMA";
    static void WriteMaterial(const std::filesystem::path& oDataFolder);

    using Capsule = TreeFileWriter::Capsule;
    struct Lod
    {
        std::uint32_t uMaterial = 0;
        std::vector<std::uint16_t> vIndices;
        std::uint8_t uLayout = 0;
        std::uint32_t uVertexCount = 0;
    };

    std::uint32_t uDataVersion = 1;
    std::uint32_t uMaterialVersion = 2;
    std::uint32_t uGeometryVersion = 1;
    std::vector<Capsule> vCapsules{Capsule()};
    std::optional<std::uint32_t> oCapsuleCount; // written in place of the capsules' count
    float fWindFrequency = 1.0f;                // the third wind parameter
    // List 2 has an empty second entry.
    std::array<std::vector<std::string>, 3> avMaterials{{{s_szMaterial}, {s_szMaterial, ""}, {s_szMaterial}}};
    std::array<std::vector<Lod>, 4> avGroups{{{Lod{0, {0, 1, 2, 0, 2, 3}, 0, 4}, Lod{0, {0, 1, 2}, 1, 3}},
                                              {},
                                              {},
                                              {Lod{0, {0, 1, 2, 2, 1, 3}, 0, 4}}}};
    std::uint32_t uBillboardMaterial = 0;
    std::uint32_t uImages = 8;
    bool bDataTwice = false;

    std::string Write() const;
};
