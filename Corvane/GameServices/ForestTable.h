#pragma once
// Reads a level file's optional "Forest" table into the level's forest description (our own format):
//
//   Forest = {
//     { File = "DATA:/TREES/PINE.CST",
//       X = {12.5, 40}, Y = {-3, 8}, Z = {0, 0}, Scale = {1, 1.2}, Rotation = {0, 1.57}, Collision = {1, 0},
//       Ambient = {0.8, 0.9, 0.8, 1},     -- optional; 1, 1, 1, 1 when absent
//       Options = {0, 1, 1, 1} },         -- optional; no billboards, cascaded, spot and leaf shadows
//   }
//
// Each entry names a tree file (a path inside the data roots; ".CST" tree files, ".CSI" models, and
// ".SRT" entries, which load nothing) and places its trees in six flat lists of one length: the base of
// each tree (world, m), its scale (above 0), its turn about the vertical axis (rad) and whether it gets
// collision capsules (0 or 1). Numbers are finite; options are 0 or 1; a forest holds at most
// s_uMaxInstances trees. The table is outside input, like the rest of the level: an entry that breaks a
// rule, or names a file an earlier entry names, is reported and skipped, and the others load.

#include <cstddef>

struct lua_State;

namespace Corvane::Graphics
{
struct ForestDescription;
}

namespace Corvane::GameServices
{

class ForestTable
{
public:
    static constexpr std::size_t s_uMaxInstances = 200000;

    // The table of the level file at iFile into oOut (emptied first); true when it is absent or every entry
    // was taken.
    static bool Read(lua_State* pLua, int iFile, Graphics::ForestDescription& oOut);
};

} // namespace Corvane::GameServices
