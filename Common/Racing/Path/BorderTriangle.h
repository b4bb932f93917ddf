#pragma once
// One triangle of a road collision mesh as the border generator sees it: its world vertices, bounds,
// normal and circumscribed circle, its material's surface flags, and the triangles of the same mesh it
// shares an edge with (neighbours) or merely touches (links). Plain record; built and owned by
// RcBorderGenerator for the length of an editor session. Edge e joins vertex e and vertex (e + 1) mod 3.

#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstdint>

struct BorderTriangle
{
    static constexpr int s_iMaxLinks = 8; // neighbours, and links, beyond this many are not recorded

    std::array<std::int32_t, s_iMaxLinks> m_aNeighbours{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::int32_t, s_iMaxLinks> m_aNeighbourEdges{-1, -1, -1, -1,
                                                            -1, -1, -1, -1}; // own edge shared
    std::array<std::int32_t, s_iMaxLinks> m_aLinks{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<Corvane::Math::Vector3, s_iMaxLinks> m_aLinkStarts{}; // world, one end of each contact segment
    std::array<Corvane::Math::Vector3, s_iMaxLinks> m_aLinkEnds{};   // world, the other end
    std::int32_t m_iNeighbourCount = 0;
    std::int32_t m_iLinkCount = 0;
    Corvane::Math::Vector3 m_vBoxMin; // world, axis-aligned bounds of the vertices
    Corvane::Math::Vector3 m_vBoxMax;
    Corvane::Math::Vector3 m_vNormal;                     // world, unit: (V1 - V0) x (V2 - V0) normalised
    std::array<bool, 3> m_abOpenEdges{true, true, true};  // no neighbour shares the edge
    Corvane::Math::Vector3 m_vCircleCentre;               // world; the origin for a triangle without area
    float m_fCircleRadius = 0.0f;                         // m, |V0 - centre|
    std::uint32_t m_uSurfaceFlags = 0;                    // the flag word of the triangle's material
    std::array<Corvane::Math::Vector3, 3> m_avVertices{}; // world
};
