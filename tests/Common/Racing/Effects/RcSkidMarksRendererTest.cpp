#include "Common/Racing/Effects/RcSkidMarksRenderer.h"

#include "Corvane/Graphics/RenderEntity.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Corvane;

namespace
{

// A ring of quads, every other one active, the active ones at alpha 0.5.
std::vector<SkidMarkQuad> MakeRing(int iCount)
{
    std::vector<SkidMarkQuad> vRing(static_cast<std::size_t>(iCount));
    for (int i = 0; i < iCount; ++i)
    {
        SkidMarkQuad& oQuad = vRing[static_cast<std::size_t>(i)];
        oQuad.m_bActive = i % 2 == 0;
        oQuad.m_fAlpha = 0.5f;
        const float fY = static_cast<float>(i);
        oQuad.m_vCorner0 = {0.0f, fY, 0.0f};
        oQuad.m_vCorner1 = {1.0f, fY, 0.0f};
        oQuad.m_vCorner2 = {1.0f, fY + 1.0f, 0.0f};
        oQuad.m_vCorner3 = {0.0f, fY + 1.0f, 0.0f};
        oQuad.m_vUv2 = {1.0f, 1.0f};
    }
    return vRing;
}

class RcSkidMarksRendererTest : public testing::Test
{
protected:
    void SetUp() override { Graphics::RenderEntity::ClearDraws(); }
    void TearDown() override { Graphics::RenderEntity::ClearDraws(); }

    std::size_t Vertices() const { return m_pRenderer->GetGeometry().m_pVertexBuffer->GetVertexCount(); }

    Core::StrongPtr<RcSkidMarksRenderer> m_pRenderer{new RcSkidMarksRenderer()};
    std::uint32_t m_uFrame = 1;
    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(RcSkidMarksRendererTest, ActiveQuadsBecomeTwoTrianglesEachWithTheQuadsAlphaInTheLastColourByte)
{
    const std::vector<SkidMarkQuad> vRing = MakeRing(4);
    m_pRenderer->Submit(vRing.data(), 4, 2);
    Graphics::RenderEntity::RenderAll(1);
    ASSERT_EQ(Vertices(), 12u);
    EXPECT_EQ(m_pRenderer->GetGeometry().m_oDrawCommand.m_uCount, 4u);
    EXPECT_EQ(m_pRenderer->GetGeometry().m_oDrawCommand.m_iPrimitive,
              Graphics::RenderableGeometry::E_PRIMITIVE_TRIANGLE_LIST);
    const Graphics::DynamicVertexBuffer& oBuffer = *m_pRenderer->GetGeometry().m_pVertexBuffer;
    // Quad 0 then quad 2: (c0, c1, c2), (c0, c2, c3).
    const Math::Vector3 aExpected[] = {vRing[0].m_vCorner0, vRing[0].m_vCorner1, vRing[0].m_vCorner2,
                                       vRing[0].m_vCorner0, vRing[0].m_vCorner2, vRing[0].m_vCorner3,
                                       vRing[2].m_vCorner0};
    for (std::size_t i = 0; i < std::size(aExpected); ++i)
    {
        EXPECT_EQ(oBuffer.GetVertex(i).m_vPosition, aExpected[i]) << i;
    }
    EXPECT_EQ(oBuffer.GetVertex(2).m_vUv, Math::Vector2(1.0f, 1.0f));
    const std::uint8_t aColor[4] = {0x32, 0xB4, 0xFF, 127};
    EXPECT_TRUE(std::equal(std::begin(aColor), std::end(aColor), oBuffer.GetVertex(5).m_aColor));
    ASSERT_TRUE(m_pRenderer->IsRenderDataEnabled());
    ASSERT_EQ(Graphics::RenderEntity::GetDraws().size(), 1u);
    // Without a material of its own it is drawn with the engine's default.
    EXPECT_EQ(Graphics::RenderEntity::GetDraws()[0].m_pMaterial,
              &Graphics::RenderEntity::GetDefaultMaterial());
    EXPECT_EQ(m_pRenderer->GetSubmissionCount(), 0u);
    EXPECT_FLOAT_EQ(m_pRenderer->GetBoundingRadius(), 100000.0f);
}

TEST_F(RcSkidMarksRendererTest, ARingListedAgainTakesItsNewCountAndARemovedRingIsNotDrawn)
{
    const std::vector<SkidMarkQuad> vFirst = MakeRing(6);
    const std::vector<SkidMarkQuad> vSecond = MakeRing(2);
    m_pRenderer->Submit(vFirst.data(), 6, 3);
    m_pRenderer->Submit(vSecond.data(), 2, 1);
    m_pRenderer->Submit(vFirst.data(), 2, 1); // one active quad of the first ring now
    EXPECT_EQ(m_pRenderer->GetSubmissionCount(), 2u);
    Graphics::RenderEntity::RenderAll(1);
    EXPECT_EQ(Vertices(), 12u);

    // The same frame stamp again builds nothing anew: the submissions since are kept for the next frame.
    m_pRenderer->Submit(vFirst.data(), 6, 3);
    m_pRenderer->Submit(vSecond.data(), 2, 1);
    m_pRenderer->Remove(vSecond.data());
    Graphics::RenderEntity::RenderAll(1);
    EXPECT_EQ(Vertices(), 12u);
    Graphics::RenderEntity::RenderAll(2);
    EXPECT_EQ(Vertices(), 18u);

    // Nothing submitted: nothing drawn.
    Graphics::RenderEntity::RenderAll(3);
    EXPECT_EQ(Vertices(), 0u);
    EXPECT_FALSE(m_pRenderer->IsRenderDataEnabled());
    EXPECT_TRUE(Graphics::RenderEntity::GetDraws().empty());
}

// The vertices are written when read: a ring that goes before is written first, so the frame keeps it.
TEST_F(RcSkidMarksRendererTest, ARingRemovedAfterTheFrameWasPreparedKeepsItsVerticesInThatFrame)
{
    std::vector<SkidMarkQuad> vRing = MakeRing(2);
    m_pRenderer->Submit(vRing.data(), 2, 1);
    Graphics::RenderEntity::RenderAll(1);
    m_pRenderer->Remove(vRing.data());
    vRing.assign(2, SkidMarkQuad());
    ASSERT_EQ(Vertices(), 6u);
    EXPECT_EQ(m_pRenderer->GetGeometry().m_pVertexBuffer->GetVertex(2).m_vPosition,
              Math::Vector3(1.0f, 1.0f, 0.0f));
}

TEST_F(RcSkidMarksRendererTest, QuadsPastSixtyThousandVerticesWaitForAnotherFrame)
{
    const std::vector<SkidMarkQuad> vRing = MakeRing(2 * 10001); // 10001 active quads
    m_pRenderer->Submit(vRing.data(), static_cast<int>(vRing.size()), 10001);
    Graphics::RenderEntity::RenderAll(1);
    EXPECT_EQ(Vertices(), static_cast<std::size_t>(RcSkidMarksRenderer::VERTEX_CAPACITY));
    EXPECT_EQ(m_pRenderer->GetGeometry().m_oDrawCommand.m_uCount, 20000u);
}

// A quad's alpha is what is left of its laid alpha at the clock the ring was submitted with.
TEST_F(RcSkidMarksRendererTest, EachQuadIsDrawnWithTheAlphaLeftAtTheSubmittedFadeClock)
{
    struct Case
    {
        double dLaidAt; // s
        double dClock;  // s
        std::uint8_t uAlpha;
    };
    const Case aCases[] = {{0.0, 0.0, 127}, {0.0, 2.0, 76}, {10.0, 12.5, 63}, {0.0, 5.0, 0}, {0.0, 9.0, 0}};
    for (const Case& oCase : aCases)
    {
        std::vector<SkidMarkQuad> vRing = MakeRing(1);
        vRing[0].m_fFadeRate = 0.1f;
        vRing[0].m_dLaidAt = oCase.dLaidAt;
        m_pRenderer->Submit(vRing.data(), 1, 1, oCase.dClock);
        Graphics::RenderEntity::RenderAll(m_uFrame++);
        ASSERT_EQ(Vertices(), 6u);
        EXPECT_EQ(m_pRenderer->GetGeometry().m_pVertexBuffer->GetVertex(0).m_aColor[3], oCase.uAlpha)
            << oCase.dLaidAt << " " << oCase.dClock;
    }
}

// A ring submitted with its slot is listed once, whatever came before in the frame: submissions without
// the slot, a removal that moves the others, a new frame that spends the list, a slot of another renderer.
TEST_F(RcSkidMarksRendererTest, ARingSubmittedWithItsSlotIsListedOnceWithItsLastCounts)
{
    const std::vector<SkidMarkQuad> vRings[3] = {MakeRing(2), MakeRing(4), MakeRing(6)};
    // Each step: 's' ring i with its slot, 'u' ring i without it, 'r' removes ring i, 'f' a new frame.
    const struct
    {
        const char* szSteps;
        std::size_t uListed;
        std::size_t uVertices; // at the next frame: each ring's last count of active quads, 6 each
    } aCases[] = {
        {"s0 s1 s2 s0 s1 s2", 3u, 36u},    {"s0 u0 s0", 1u, 6u},        {"u1 s1 s1 u1", 1u, 12u},
        {"s0 s1 r0 s1 s0", 2u, 18u},       {"s0 s1 f0 s1 s0", 2u, 18u}, {"s2 f0 s2 s2", 1u, 18u},
        {"s0 s1 s2 r1 s2 s0 s1", 3u, 36u},
    };
    for (const auto& oCase : aCases)
    {
        Core::StrongPtr<RcSkidMarksRenderer> pRenderer(new RcSkidMarksRenderer());
        RcSkidMarksRenderer::SubmitSlot aSlots[3];
        aSlots[0] = {1u, 2u}; // a slot left from another renderer
        std::uint32_t uFrame = 1;
        for (const char* p = oCase.szSteps; *p; p += p[2] ? 3 : 2)
        {
            const std::size_t i = static_cast<std::size_t>(p[1] - '0');
            const int iCount = static_cast<int>(vRings[i].size());
            switch (p[0])
            {
            case 's':
                pRenderer->Submit(vRings[i].data(), iCount, iCount / 2, 0.0, aSlots[i]);
                break;
            case 'u':
                pRenderer->Submit(vRings[i].data(), iCount, iCount / 2);
                break;
            case 'r':
                pRenderer->Remove(vRings[i].data());
                break;
            default:
                pRenderer->PrepareForRender(uFrame++);
                break;
            }
        }
        EXPECT_EQ(pRenderer->GetSubmissionCount(), oCase.uListed) << oCase.szSteps;
        pRenderer->PrepareForRender(uFrame);
        EXPECT_EQ(pRenderer->GetGeometry().m_pVertexBuffer->GetVertexCount(), oCase.uVertices)
            << oCase.szSteps;
    }
}
