#pragma once
// A scene node that builds its own geometry each rendered frame: the renderer prepares every living entity
// with the frame's stamp (RenderAll, once per frame after the frame's last slot), and draws those whose
// render data is enabled through their draw callback. Held by strong pointers like any node. Headless: a
// draw is recorded (GetDraws), nothing is drawn. Main thread only.

#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Math/OrientedBox.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Graphics
{

class EntityRenderData;
class Material;
class RenderLayer;
class VertexShaderSetter;
struct RenderContext;
struct RenderableGeometry;

class RenderEntity : public GraphNode
{
    CV_CLASS_RECORD(RenderEntity, GraphNode);

public:
    using DrawCallback = void (*)(const RenderableGeometry& oGeometry, const Material& oMaterial);

    // One recorded draw: the vertex buffer's name, the primitives drawn and the material.
    struct Draw
    {
        std::string m_sBuffer;
        std::uint32_t m_uPrimitives = 0;
        const Material* m_pMaterial = nullptr;
    };

    RenderEntity();
    ~RenderEntity() override;

    // Builds the frame's geometry; the stamp changes from one rendered frame to the next.
    virtual void PrepareForRender(std::uint32_t /*uFrameStamp*/) {}
    virtual void SetMaterial(Material* /*pMaterial*/) {}
    // Builds what the entity draws in the render of view uView: true when it has something to draw then
    // (its render data's entries). The stamps tell whether what the view sees changed since the stamps the
    // entity recorded at its last render (GetStamps); the depth-offset flag asks for depth pushed back.
    virtual bool PrepareForView(const RenderContext& /*oContext*/, std::uint32_t /*uStamp1*/,
                                std::uint32_t /*uStamp2*/, std::uint32_t /*uView*/, bool /*bDepthOffset*/)
    {
        return false;
    }
    // The engine's render-pass bits the entity is drawn in; a view's render prepares only the entities that
    // share one of its passes.
    virtual std::uint32_t GetPassMask() const { return 1; }
    // The entries an entity that prepares for views draws; null for one that does not.
    virtual EntityRenderData* GetRenderData() { return nullptr; }
    std::uint32_t GetStamp1() const { return m_uStamp1; }
    std::uint32_t GetStamp2() const { return m_uStamp2; }

    // The entity is drawn with that geometry and material by pfnDraw until its render data is disabled.
    // The entity does not own them: they must outlive the enabled state.
    void EnableRenderData(const RenderableGeometry* pGeometry, const Material* pMaterial,
                          DrawCallback pfnDraw);
    void DisableRenderData();
    bool IsRenderDataEnabled() const { return m_pGeometry != nullptr; }

    // The bound the renderer culls by, in the entity's space; a unit sphere at the origin at first. Its two
    // oriented boxes are built from it: 0 in the entity's space, 1 in the world as the entity stands then.
    void SetBoundingSphere(const Math::Vector3& vCentre, float fRadius);
    const Math::OrientedBox& GetOrientedBox(int iBox) const { return m_aoBoxes[iBox != 0 ? 1 : 0]; }
    const Math::Vector3& GetBoundingCentre() const { return m_vBoundingCentre; }
    float GetBoundingRadius() const { return m_fBoundingRadius; }

    // The renderer's pass for one frame: drops the last frame's draws, prepares every living entity in
    // the order they were made, then draws the enabled ones in that order.
    static void RenderAll(std::uint32_t uFrameStamp);
    // The render of one view in the passes of uPassMask: every living entity that is linked in the scene,
    // visible and drawn in one of those passes is prepared in the order they were made, and the entries of
    // those that have something to draw are queued in the layer, each kind's with its setter (apSetters
    // indexed by kind, null for none); each of those then records the stamps. The depth-offset flag is
    // handed to each preparation.
    static void RenderView(const RenderContext& oContext, std::uint32_t uStamp1, std::uint32_t uStamp2,
                           bool bDepthOffset, std::uint32_t uPassMask, RenderLayer& oLayer,
                           VertexShaderSetter* const (&apSetters)[8]);
    // Runs the waiting fills of view uView's last render (EntityRenderData::RunPendingFill) for the entities
    // whose recorded stamps equal these; the others wait on.
    static void RunPendingFills(std::uint32_t uView, std::uint32_t uStamp1, std::uint32_t uStamp2);
    // The draws of the last pass.
    static const std::vector<Draw>& GetDraws() { return Draws(); }
    static void ClearDraws() { Draws().clear(); }
    // The material of entities that have none of their own.
    static const Material& GetDefaultMaterial();
    // The draw callback of plain geometry: records the draw command's primitives.
    static void DrawGeom(const RenderableGeometry& oGeometry, const Material& oMaterial);

private:
    static std::vector<RenderEntity*>& Living();
    static std::vector<Draw>& Draws();

    const RenderableGeometry* m_pGeometry = nullptr;
    const Material* m_pMaterial = nullptr;
    DrawCallback m_pfnDraw = nullptr;
    Math::Vector3 m_vBoundingCentre;
    float m_fBoundingRadius = 1.0f;
    std::array<Math::OrientedBox, 2> m_aoBoxes;
    std::uint32_t m_uStamp1 = 0;
    std::uint32_t m_uStamp2 = 0;
};

} // namespace Corvane::Graphics
