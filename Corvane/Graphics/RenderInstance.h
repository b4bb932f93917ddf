#pragma once
// One entry of a render entity's render-instance list: what the renderer draws for one drawable piece (a
// level of detail of a tree's geometry group, a mesh instance, a tree's billboards) in the passes of its
// mask, with its material, its sort key, the per-draw data its draw function and its kind's shader setter
// read, and the vertex declaration it is drawn with. The render data that filled it owns the entry and its
// per-draw data until its next fill. Main thread only.

#include <cstdint>

namespace Corvane::Math
{
class Matrix34;
}

namespace Corvane::Graphics
{

class Material;
class Mesh;
class RenderEntity;
class RenderLayer;
class VertexDeclaration;
struct RenderableGeometry;

// The base of every per-draw data record.
struct DrawData
{
    virtual ~DrawData() = default;
};

// Per-draw data that draw one geometry (DrawRecordGeometry).
struct GeometryDrawData : DrawData
{
    const RenderableGeometry* m_pGeometry = nullptr;
};

// Per-draw data that draw one mesh (its first subset) at a world transform (DrawMesh).
struct MeshEntityData : DrawData
{
    const Mesh* m_pMesh = nullptr;
    const Math::Matrix34* m_pWorld = nullptr;
};

struct RenderInstance
{
    // Draws the entry's data in the layer with the technique and the two flags the renderer passes.
    using DrawFunction = void (*)(RenderLayer& oLayer, int iTechnique, const DrawData* pData, bool bFirst,
                                  bool bSecond);

    const Material* m_pMaterial = nullptr;
    float m_fSortKey = 0.0f; // drawn nearest first: the squared distance from the camera
    std::uint32_t m_uFlag = 0;
    const DrawData* m_pData = nullptr;
    const RenderEntity* m_pEntity = nullptr;
    std::uint32_t m_uPassMask = 0;
    DrawFunction m_pfnDraw = nullptr;
    const VertexDeclaration* m_pDeclaration = nullptr;
};

// Draws the mesh of a MeshEntityData.
void DrawMesh(RenderLayer& oLayer, int iTechnique, const DrawData* pData, bool bFirst, bool bSecond);
// Draws the geometry of a GeometryDrawData through DrawGeom.
void DrawRecordGeometry(RenderLayer& oLayer, int iTechnique, const DrawData* pData, bool bFirst,
                        bool bSecond);

} // namespace Corvane::Graphics
