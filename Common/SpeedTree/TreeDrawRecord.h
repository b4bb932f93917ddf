#pragma once
// What each tree instance of a forest is drawn as in one view, worked out from what the view drew: a model
// tree's mesh, the level of detail of each geometry group drawn, its billboard, or nothing. Instances are
// numbered in the kit forest's order, base tree after base tree (the level's order when every tree file
// loads). Written by the tree manager for the renderer's GUI log; main thread only.

#include "Corvane/Graphics/RenderLayer.h"

#include <cstdint>
#include <string>
#include <vector>

class ForestState;

class TreeDrawRecord
{
public:
    // vDrawn gets one text per instance: its pieces in a fixed order ("mesh", "group1 L" to "group3 L",
    // "cards L", "billboard", space separated), or "nothing". A billboard counts for an instance that its
    // slotted visible cell draws, from the 3D end to the billboard end of the view's level-of-detail eye.
    static void Describe(const ForestState& oForest, std::uint32_t uView,
                         const std::vector<Corvane::Graphics::RenderLayer::Draw>& vDraws,
                         std::vector<std::string>& vDrawn);
};
