#pragma once
// The per-draw records of the tree entries: the geometry to draw, then the vertex-shader registers the tree
// shaders read, four floats each, named by their register. A dash in the layout is a component left 0:
// shaders must not rely on it. The render data of each kind fills its records at each fill and keeps them
// until the next; main thread only.
//
// All three tree kinds: c6 camera (x, y, z, 1); c30 to c34 the tree's wind (w0 w1 w2 -, w3 w4 w5 w6,
// w7 w8 w9 w10, w17 w18 w19 -, w20 w21 w22 -); c38 the manager's four distances (high detail, 3D end,
// billboard start, billboard end); c39 the turn (sin r, cos r, -sin r, 0; billboards -sin A, cos A, sin A,
// 0 with A the view's azimuth).
// Tree geometry and leaf cards: c35 (scale, the level-of-detail value, -, -), c36 (w11 w12 w13 -), c37 the
// instance's position (x, y, z, 0); leaf cards also the camera-facing matrix and the shadow parameters.
// Billboards: c40 the quad's right, left, top, bottom; c41 (-cos A, -sin A, 0, 1); c42 (0, 0, 1, 1); c43
// (sin A, -cos A, 0, 0); c44 (the horizontal fade, the image count, A, the view's pitch); from c45 one
// register per image, its texture rectangle.

#include "Corvane/Graphics/RenderInstance.h"
#include "Corvane/Math/Matrix44.h"

#include <array>
#include <vector>

// What every entry of one tree in one fill has alike: kept once per tree by the render data.
struct TreeSharedRegisters
{
    std::array<float, 4> m_afC6{};
    std::array<float, 20> m_afC30{}; // c30 to c34
};

struct TreeShaderData : Corvane::Graphics::GeometryDrawData
{
    const TreeSharedRegisters* m_pShared = nullptr;
    std::array<float, 8> m_afC38{}; // c38, c39
};

struct TreeGeomShaderData : TreeShaderData
{
    std::array<float, 8> m_afC35{}; // c35, c36
    std::array<float, 4> m_afC37{};
};

struct LeafCardShaderData : TreeGeomShaderData
{
    Corvane::Math::Matrix44 m_oCameraFacing; // "g_mCameraFacing"
    float m_afShadowParams[4] = {};          // "g_vShadowParams"
};

struct BillboardShaderData : TreeShaderData
{
    std::array<float, 20> m_afC40{};                              // c40 to c44
    const std::vector<std::array<float, 4>>* m_pImages = nullptr; // c45 onward
};
