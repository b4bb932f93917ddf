#pragma once
// A level's forest as the renderer hands it to the tree manager: per tree file (by its path, in the order
// of the paths), the places of its trees, its ambient colour and its options, and the scene node the
// forest's drawing hangs under. Read from the level file's "Forest" table (GameServices::LevelLoader);
// held by the level. A plain value.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Corvane::Graphics
{

class GraphNode;

// One placed tree: its base (world, m), its scale, its turn about the vertical axis (rad), and whether it
// gets collision capsules (0: none).
struct TreeInstanceDesc
{
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fZ = 0.0f;
    float m_fScale = 1.0f;
    float m_fRotation = 0.0f;
    std::uint8_t m_uCollision = 1;
};

struct ForestDescription
{
    // The four option bytes of an entry, in their order (non-zero: on).
    enum Option
    {
        E_OPTION_NO_BILLBOARDS,
        E_OPTION_CASCADED_SHADOWS,
        E_OPTION_SPOT_SHADOWS,
        E_OPTION_LEAF_SHADOWS,
        E_OPTION_COUNT
    };

    struct Entry
    {
        std::vector<TreeInstanceDesc> m_vInstances;
        std::array<float, 4> m_afAmbient{1.0f, 1.0f, 1.0f, 1.0f};
        std::array<std::uint8_t, E_OPTION_COUNT> m_auOptions{0, 1, 1, 1};
    };

    // By the file's virtual path, compared byte for byte.
    std::map<std::string, Entry> m_xEntries;
    GraphNode* m_pParent = nullptr; // the level's, which outlives the forest
};

} // namespace Corvane::Graphics
