#pragma once
// The video device's render layer, headless: per view, the render data the renderer queued in the frame,
// drawn entry by entry when the view's draws are first read (a frame nobody reads costs no drawing): the
// entry's shader setter uploads its constants and parameters, then its draw function draws. Each draw is
// recorded with what was uploaded for it. Owned by the video device; main thread only.

#include "Corvane/Graphics/IShaderProgram.h"
#include "Corvane/Graphics/ShaderParamHandleFactory.h"
#include "Corvane/Math/Matrix34.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Corvane::Graphics
{

class EntityRenderData;
class Mesh;
class VertexShaderSetter;
struct RenderableGeometry;
struct RenderInstance;

class RenderLayer
{
public:
    static constexpr std::uint32_t s_uViewCount = 4;

    // Vertex-shader constants: uCount registers of four floats from register uStart.
    struct ConstantUpload
    {
        std::uint32_t m_uStart = 0;
        std::uint32_t m_uCount = 0;
        std::vector<float> m_vValues;
    };
    struct ParamValue
    {
        std::uint32_t m_uHandle = 0;
        std::vector<float> m_vValues;
    };
    // One entry drawn: a geometry (its draw command's primitives) or a mesh at a world transform.
    struct Draw
    {
        const RenderInstance* m_pInstance = nullptr;
        const RenderableGeometry* m_pGeometry = nullptr;
        const Mesh* m_pMesh = nullptr;
        Math::Matrix34 m_oWorld;
        std::uint32_t m_uPrimitives = 0;
        std::vector<ConstantUpload> m_vConstants;
        std::vector<ParamValue> m_vParams;
    };

    RenderLayer() : m_oProgram(*this) {}

    // A new frame of the view: what was queued for it before goes.
    void BeginView(std::uint32_t uView);
    // The entries of the render data are drawn in view uView, each after pSetter (null: none) set it up; its
    // waiting fill runs first. The render data must stay as they are until the view's next frame.
    void Queue(std::uint32_t uView, EntityRenderData& oData, VertexShaderSetter* pSetter);
    // What view uView drew in its last frame, in queue and entry order; empty for another view.
    const std::vector<Draw>& GetDraws(std::uint32_t uView);

    // For shader setters and draw functions, while an entry is drawn.
    void SetVertexShaderConstant(std::uint32_t uStart, const float* pValues, std::uint32_t uCount);
    void SetParam(std::uint32_t uHandle, const float* pValues, std::uint32_t uCount);
    void RecordGeometry(const RenderableGeometry& oGeometry);
    void RecordMesh(const Mesh& oMesh, const Math::Matrix34& oWorld);
    ShaderParamHandleFactory& GetShaderParamHandleFactory() { return m_oHandles; }
    IShaderProgram& GetShaderProgram() { return m_oProgram; }

private:
    struct View
    {
        std::vector<std::pair<EntityRenderData*, VertexShaderSetter*>> m_vQueued;
        std::vector<Draw> m_vDraws;
        bool m_bDrawn = false;
    };

    ShaderParamHandleFactory m_oHandles;
    IShaderProgram m_oProgram;
    std::array<View, s_uViewCount> m_aViews;
    Draw* m_pDrawing = nullptr; // the draw being recorded
    std::vector<Draw> m_vNone;
};

// Records the geometry's draw in the layer.
void DrawGeom(RenderLayer& oLayer, const RenderableGeometry& oGeometry);

} // namespace Corvane::Graphics
