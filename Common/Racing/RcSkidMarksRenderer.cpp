/*
 * Gathers arrays of skid-mark quads and turns them into one triangle list, drawn as a single piece
 * of geometry. Submit and Remove edit a list of array pointers and counts; PrepareForRender writes
 * the active quads into the dynamic vertex buffer, then empties the list, so an array has to be
 * submitted again for each frame in which it should show. The quads are read only at that point,
 * so a submitted array must stay alive until then or be removed first.
 */
#include "Common/Racing/RcSkidMarksRenderer.h"

#include <algorithm>
#include <limits>
#include <memory>

using namespace Corvane;

namespace
{

constexpr float s_fNeverCulled = 100000.0f; // m: the bound's radius around the origin
constexpr std::uint32_t s_uRenderDataFlags = 0x11;
// The marks' first three colour bytes; the fourth is the quad's alpha. The third is the white colour's.
constexpr std::uint8_t s_aColor[3] = {0x32, 0xB4, 0xFF};
constexpr std::uint32_t s_uVerticesPerQuad = 6;

void WriteCorner(Graphics::VertexPositionColorUv& oVertex, const Math::Vector3& vCorner,
                 const Math::Vector2& vUv, std::uint8_t uAlpha)
{
    oVertex.m_vPosition = vCorner;
    oVertex.m_vUv = vUv;
    std::copy(std::begin(s_aColor), std::end(s_aColor), oVertex.m_aColor);
    oVertex.m_aColor[3] = uAlpha;
}

// Triangles (c0, c1, c2) and (c0, c2, c3).
void WriteQuad(Graphics::VertexPositionColorUv* pVertices, const SkidMarkQuad& oQuad)
{
    // The clamp keeps the product within 0 to 255, as converting a float outside a byte's range is
    // undefined. The cast drops the fraction: 0.5 gives 127.5, stored as 127.
    const float fAlpha = std::clamp(oQuad.m_fAlpha, 0.0f, 1.0f) * 255.0f;
    const auto uAlpha = static_cast<std::uint8_t>(fAlpha);
    WriteCorner(pVertices[0], oQuad.m_vCorner0, oQuad.m_vUv0, uAlpha);
    WriteCorner(pVertices[1], oQuad.m_vCorner1, oQuad.m_vUv1, uAlpha);
    WriteCorner(pVertices[2], oQuad.m_vCorner2, oQuad.m_vUv2, uAlpha);
    WriteCorner(pVertices[3], oQuad.m_vCorner0, oQuad.m_vUv0, uAlpha);
    WriteCorner(pVertices[4], oQuad.m_vCorner2, oQuad.m_vUv2, uAlpha);
    WriteCorner(pVertices[5], oQuad.m_vCorner3, oQuad.m_vUv3, uAlpha);
}

} // namespace

RcSkidMarksRenderer::RcSkidMarksRenderer()
{
    SetName("SkidMarkRenderer");
    SetBoundingSphere(Math::Vector3(), s_fNeverCulled);
    m_oGeometry.m_pVertexBuffer =
        std::make_unique<Graphics::DynamicVertexBuffer>("SkidMarks", VERTEX_CAPACITY);
    m_oGeometry.m_oDrawCommand.m_iPrimitive = Graphics::RenderableGeometry::E_PRIMITIVE_TRIANGLE_LIST;
    m_oGeometry.m_uRenderDataFlags = s_uRenderDataFlags;
    m_oGeometry.m_fSortDepth = std::numeric_limits<float>::max();
}

void RcSkidMarksRenderer::Submit(const SkidMarkQuad* pQuads, int iCount)
{
    // The array's address is its identity, so submitting it twice replaces the count instead of
    // drawing its quads twice.
    const auto it = std::find_if(m_vSubmissions.begin(), m_vSubmissions.end(),
                                 [pQuads](const auto& oSubmission) { return oSubmission.first == pQuads; });
    if (it != m_vSubmissions.end())
    {
        it->second = iCount;
        return;
    }
    m_vSubmissions.emplace_back(pQuads, iCount);
}

void RcSkidMarksRenderer::Remove(const SkidMarkQuad* pQuads)
{
    m_vSubmissions.erase(std::remove_if(m_vSubmissions.begin(), m_vSubmissions.end(),
                                        [pQuads](const auto& oSubmission)
                                        { return oSubmission.first == pQuads; }),
                         m_vSubmissions.end());
}

void RcSkidMarksRenderer::PrepareForRender(std::uint32_t uFrameStamp)
{
    // The flag lets the very first call through whatever its stamp. Later calls with an unchanged
    // stamp leave the list alone, so an array submitted after the first one waits for the next
    // stamp.
    if (m_bPrepared && uFrameStamp == m_uFrameStamp)
    {
        return;
    }
    m_bPrepared = true;
    m_uFrameStamp = uFrameStamp;
    Graphics::DynamicVertexBuffer& oBuffer = *m_oGeometry.m_pVertexBuffer;
    Graphics::VertexPositionColorUv* pVertices = oBuffer.Lock();
    // When the lock gives no memory nothing is written, and the zero count leads to the disabled
    // branch below.
    const std::uint32_t uWritten = pVertices ? WriteVertices(pVertices) : 0;
    oBuffer.Unlock(uWritten);
    // The command counts triangles, not vertices: two quads write 12 vertices and give 4.
    m_oGeometry.m_oDrawCommand.m_uCount = uWritten / 3;
    m_vSubmissions.clear();
    if (m_oGeometry.m_oDrawCommand.m_uCount == 0)
    {
        DisableRenderData();
        return;
    }
    const Graphics::Material* pMaterial = m_pMaterial ? m_pMaterial.Get() : &GetDefaultMaterial();
    EnableRenderData(&m_oGeometry, pMaterial, &RenderEntity::DrawGeom);
}

std::uint32_t RcSkidMarksRenderer::WriteVertices(Graphics::VertexPositionColorUv* pVertices) const
{
    std::uint32_t uWritten = 0;
    for (const auto& [pQuads, iCount] : m_vSubmissions)
    {
        // Room for a whole quad is checked before each write, so a full buffer drops the remaining
        // quads and never holds half of one. Inactive quads take no room.
        for (int i = 0; i < iCount && uWritten + s_uVerticesPerQuad <= VERTEX_CAPACITY; ++i)
        {
            if (pQuads[i].m_bActive)
            {
                WriteQuad(pVertices + uWritten, pQuads[i]);
                uWritten += s_uVerticesPerQuad;
            }
        }
    }
    return uWritten;
}
