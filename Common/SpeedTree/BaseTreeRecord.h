#pragma once
// What the program keeps of one base tree of a forest beside the kit's tree: the mesh of a model tree, the
// geometry of each level of detail of its four groups (branches, fronds, leaf meshes, leaf cards) with the
// material list each indexes, its three material lists, the places of its instances that get no collision
// capsules, its billboard data and its shadow options. A tree file's reader holds one of its file; a
// forest holds one per base tree, in the order of the kit forest's trees, copied from the tree file's or
// made for a model. A plain record; main thread only.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/MaterialManager.h"
#include "Corvane/Graphics/RenderableGeometry.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstdint>
#include <vector>

struct BaseTreeRecord
{
    // One level of detail of a geometry group; a level without geometry has a null one.
    struct LodEntry
    {
        Corvane::Core::StrongPtr<Corvane::Graphics::RenderableGeometry> m_pGeometry;
        std::uint32_t m_uMaterialIndex = 0; // into the group's material list
    };

    // The tree's billboards: the geometry of each main view (one vertex buffer shared by both, with a slot
    // of m_uVerticesPerSlot vertices per cell, and an index buffer each), the texture rectangle of each
    // image (four values), the vertical quad's edges (right, left, top, bottom: the right edge is half the
    // width, the left minus half), the material in list 3, the vertices while the forest writes them, how
    // many instances of a cell get billboards at most, the image count (-10 until billboard data are set),
    // the horizontal quad's height above the base before scaling, and whether the tree is drawn without
    // billboards.
    struct BillboardSet
    {
        std::array<Corvane::Core::StrongPtr<Corvane::Graphics::RenderableGeometry>, 2> m_apGeometries;
        std::vector<std::array<float, 4>> m_vImages;
        std::array<float, 4> m_afShape{};
        std::uint32_t m_uMaterialIndex = 0;
        std::uint8_t* m_pLockedVertices = nullptr; // only while the forest updates its billboards
        std::uint32_t m_uVerticesPerSlot = 0;
        std::uint32_t m_uInstancesPerCell = 0;
        float m_fImageCount = -10.0f;
        float m_fHorizontalHeight = 0.0f;
        std::uint8_t m_uNoBillboards = 0;
    };

    static constexpr int s_iGroupCount = 4;
    static constexpr int s_iMaterialListCount = 3;

    // The material list a group's levels index: list 1 for group 1, list 2 for groups 2 to 4.
    static int GetGroupMaterialList(int iGroup) { return iGroup == 0 ? 0 : 1; }

    Corvane::Core::StrongPtr<Corvane::Graphics::GraphNode> m_pMeshNode; // a model tree's first mesh
    std::array<std::vector<LodEntry>, s_iGroupCount> m_avGroups;
    // Null entries for the names a tree file leaves empty.
    std::array<std::vector<Corvane::Graphics::MaterialManager::MaterialHolder>, s_iMaterialListCount>
        m_avMaterials;
    std::vector<Corvane::Math::Vector3> m_vNoCollisionPositions; // world
    BillboardSet m_oBillboards;
    std::uint8_t m_uCascadedShadows = 1;
    std::uint8_t m_uSpotShadows = 1;
    std::uint8_t m_uLeafShadows = 1;
};
