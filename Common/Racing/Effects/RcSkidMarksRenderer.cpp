#include "Common/Racing/Effects/RcSkidMarksRenderer.h"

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
void WriteQuad(Graphics::VertexPositionColorUv* pVertices, const SkidMarkQuad& oQuad, double dClock)
{
    const float fAlpha = std::clamp(oQuad.AlphaAt(dClock), 0.0f, 1.0f) * 255.0f;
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

void RcSkidMarksRenderer::Submit(const SkidMarkQuad* pQuads, int iCount, int iActive, double dClock)
{
    m_bUnplaced = true;
    FindOrAdd(pQuads) = Submission{pQuads, iCount, iActive, dClock};
}

// While every ring of the list came with its slot, a ring whose slot is of another list is not listed; a
// slot of this list names its ring's entry unless a removal moved it.
void RcSkidMarksRenderer::Submit(const SkidMarkQuad* pQuads, int iCount, int iActive, double dClock,
                                 SubmitSlot& oSlot)
{
    const bool bPlaced = oSlot.uList == m_uList && oSlot.uIndex < m_vSubmissions.size() &&
                         m_vSubmissions[oSlot.uIndex].pQuads == pQuads;
    Submission* pEntry = nullptr;
    if (bPlaced)
    {
        pEntry = &m_vSubmissions[oSlot.uIndex];
    }
    else if (m_bUnplaced || oSlot.uList == m_uList)
    {
        pEntry = &FindOrAdd(pQuads);
    }
    else
    {
        pEntry = &m_vSubmissions.emplace_back();
    }
    *pEntry = Submission{pQuads, iCount, iActive, dClock};
    oSlot.uList = m_uList;
    oSlot.uIndex = static_cast<std::size_t>(pEntry - m_vSubmissions.data());
}

RcSkidMarksRenderer::Submission& RcSkidMarksRenderer::FindOrAdd(const SkidMarkQuad* pQuads)
{
    const auto it =
        std::find_if(m_vSubmissions.begin(), m_vSubmissions.end(),
                     [pQuads](const Submission& oSubmission) { return oSubmission.pQuads == pQuads; });
    return it != m_vSubmissions.end() ? *it : m_vSubmissions.emplace_back();
}

void RcSkidMarksRenderer::Remove(const SkidMarkQuad* pQuads)
{
    const auto bRing = [pQuads](const Submission& oSubmission) { return oSubmission.pQuads == pQuads; };
    if (std::any_of(m_vDrawn.begin(), m_vDrawn.end(), bRing))
    {
        // The ring goes: the frame's vertices are written while it is still there.
        m_oGeometry.m_pVertexBuffer->Flush();
        m_vDrawn.erase(std::remove_if(m_vDrawn.begin(), m_vDrawn.end(), bRing), m_vDrawn.end());
    }
    m_vSubmissions.erase(std::remove_if(m_vSubmissions.begin(), m_vSubmissions.end(), bRing),
                         m_vSubmissions.end());
}

void RcSkidMarksRenderer::PrepareForRender(std::uint32_t uFrameStamp)
{
    if (m_bPrepared && uFrameStamp == m_uFrameStamp)
    {
        return;
    }
    m_bPrepared = true;
    m_uFrameStamp = uFrameStamp;
    m_vDrawn.swap(m_vSubmissions);
    m_vSubmissions.clear();
    ++m_uList;
    m_bUnplaced = false;
    const std::uint32_t uCount = CountDrawnVertices();
    m_oGeometry.m_pVertexBuffer->Defer(uCount, [this](Graphics::VertexPositionColorUv* pVertices, std::size_t)
                                       { return WriteVertices(pVertices); });
    m_oGeometry.m_oDrawCommand.m_uCount = uCount / 3;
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
    return ForEachDrawnQuad([pVertices](std::uint32_t uFirst, const SkidMarkQuad& oQuad, double dClock)
                            { WriteQuad(pVertices + uFirst, oQuad, dClock); });
}

// What ForEachDrawnQuad visits, from the rings' active counts: whole quads up to the capacity.
std::uint32_t RcSkidMarksRenderer::CountDrawnVertices() const
{
    std::uint32_t uQuads = 0;
    for (const Submission& oSubmission : m_vDrawn)
    {
        uQuads += static_cast<std::uint32_t>(std::max(oSubmission.iActive, 0));
    }
    return std::min(uQuads, VERTEX_CAPACITY / s_uVerticesPerQuad) * s_uVerticesPerQuad;
}

// The active quads of the drawn rings in order, each with its first vertex, while they fit; returns the
// vertices they take.
template <typename Visit> std::uint32_t RcSkidMarksRenderer::ForEachDrawnQuad(Visit fnVisit) const
{
    std::uint32_t uVertices = 0;
    for (const Submission& oSubmission : m_vDrawn)
    {
        const SkidMarkQuad* pQuads = oSubmission.pQuads;
        for (int i = 0; i < oSubmission.iCount && uVertices + s_uVerticesPerQuad <= VERTEX_CAPACITY; ++i)
        {
            if (pQuads[i].m_bActive)
            {
                fnVisit(uVertices, pQuads[i], oSubmission.dClock);
                uVertices += s_uVerticesPerQuad;
            }
        }
    }
    return uVertices;
}
