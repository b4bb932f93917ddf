/*
 * Collects render data per view and turns it into recorded draws when they are first asked for.
 * BeginView empties a view, Queue adds to it, and GetDraws runs each entry's setter and draw
 * function, which report back through the Set and Record methods. Those write to the draw that
 * m_pDrawing points at and do nothing while no entry is being drawn.
 */
#include "Corvane/Graphics/RenderLayer.h"

#include "Corvane/Graphics/EntityRenderData.h"
#include "Corvane/Graphics/RenderInstance.h"
#include "Corvane/Graphics/RenderableGeometry.h"
#include "Corvane/Graphics/VertexShaderSetter.h"

namespace Corvane::Graphics
{

void RenderLayer::BeginView(std::uint32_t uView)
{
    if (uView < s_uViewCount)
    {
        View& oView = m_aViews[uView];
        oView.m_vQueued.clear();
        oView.m_vDraws.clear();
        oView.m_bDrawn = false;
    }
}

void RenderLayer::Queue(std::uint32_t uView, EntityRenderData& oData, VertexShaderSetter* pSetter)
{
    if (uView < s_uViewCount)
    {
        m_aViews[uView].m_vQueued.emplace_back(&oData, pSetter);
        // Data queued after a read makes the next GetDraws record the whole view again.
        m_aViews[uView].m_bDrawn = false;
    }
}

const std::vector<RenderLayer::Draw>& RenderLayer::GetDraws(std::uint32_t uView)
{
    if (uView >= s_uViewCount)
    {
        return m_vNone;
    }
    View& oView = m_aViews[uView];
    if (!oView.m_bDrawn)
    {
        oView.m_vDraws.clear();
        for (const auto& [pData, pSetter] : oView.m_vQueued)
        {
            // Runs before the entries are read, since a waiting fill may still change them.
            pData->RunPendingFill();
            for (const RenderInstance& oInstance : pData->GetInstances())
            {
                Draw& oDraw = oView.m_vDraws.emplace_back();
                oDraw.m_pInstance = &oInstance;
                // The pointer leads into the vector, which may move its elements when it grows, so
                // it is set anew after each append and cleared before the next.
                m_pDrawing = &oDraw;
                if (pSetter)
                {
                    pSetter->Set(*this, oInstance);
                }
                if (oInstance.m_pfnDraw)
                {
                    oInstance.m_pfnDraw(*this, 0, oInstance.m_pData, oInstance.m_uFlag != 0, false);
                }
                m_pDrawing = nullptr;
            }
        }
        oView.m_bDrawn = true;
    }
    return oView.m_vDraws;
}

void RenderLayer::SetVertexShaderConstant(std::uint32_t uStart, const float* pValues, std::uint32_t uCount)
{
    if (m_pDrawing)
    {
        // Counted in registers of four floats: a count of 2 copies 8 values.
        m_pDrawing->m_vConstants.push_back(
            {uStart, uCount, std::vector<float>(pValues, pValues + 4 * uCount)});
    }
}

void RenderLayer::SetParam(std::uint32_t uHandle, const float* pValues, std::uint32_t uCount)
{
    if (m_pDrawing)
    {
        // The count is in single floats here, not in registers.
        m_pDrawing->m_vParams.push_back({uHandle, std::vector<float>(pValues, pValues + uCount)});
    }
}

void RenderLayer::RecordGeometry(const RenderableGeometry& oGeometry)
{
    if (m_pDrawing)
    {
        m_pDrawing->m_pGeometry = &oGeometry;
        m_pDrawing->m_uPrimitives = oGeometry.m_oDrawCommand.m_uCount;
    }
}

void RenderLayer::RecordMesh(const Mesh& oMesh, const Math::Matrix34& oWorld)
{
    if (m_pDrawing)
    {
        m_pDrawing->m_pMesh = &oMesh;
        m_pDrawing->m_oWorld = oWorld;
    }
}

void DrawGeom(RenderLayer& oLayer, const RenderableGeometry& oGeometry)
{
    oLayer.RecordGeometry(oGeometry);
}

void DrawMesh(RenderLayer& oLayer, int, const DrawData* pData, bool, bool)
{
    // The cast gives null for null data or another kind of record; the draw then stays in the list
    // without a mesh.
    const auto* pMesh = dynamic_cast<const MeshEntityData*>(pData);
    if (pMesh && pMesh->m_pMesh && pMesh->m_pWorld)
    {
        oLayer.RecordMesh(*pMesh->m_pMesh, *pMesh->m_pWorld);
    }
}

void DrawRecordGeometry(RenderLayer& oLayer, int, const DrawData* pData, bool, bool)
{
    const auto* pGeometry = dynamic_cast<const GeometryDrawData*>(pData);
    if (pGeometry && pGeometry->m_pGeometry)
    {
        DrawGeom(oLayer, *pGeometry->m_pGeometry);
    }
}

} // namespace Corvane::Graphics
