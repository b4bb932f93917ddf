/*
 * Tests how render entities are prepared and drawn in a pass, and how a dynamic vertex buffer gets
 * its vertices. RenderAll hands its stamp to PrepareForRender of the living entities in the order
 * they were made, and a visible entity that enabled its render data there ends up in the list of
 * draws. A buffer is filled either directly between Lock and Unlock, or by a deferred writer that
 * waits for a read or a flush. The draws are static, so the fixture clears them around each test.
 */
#include "Corvane/Graphics/RenderEntity.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/DynamicVertexBuffer.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/RenderableGeometry.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;
using Graphics::RenderEntity;

namespace
{

// Writes one vertex a frame, or none, and enables its render data when it wrote; a test may make it take
// another entity away while it prepares.
class CountingEntity : public RenderEntity
{
public:
    explicit CountingEntity(std::vector<std::string>& vLog, const char* szName)
        : m_vLog(vLog), m_sName(szName)
    {
        m_oGeometry.m_pVertexBuffer = std::make_unique<Graphics::DynamicVertexBuffer>(szName, 4);
    }
    void PrepareForRender(std::uint32_t uStamp) override
    {
        m_vLog.push_back(m_sName + ":" + std::to_string(uStamp));
        if (m_pVictim)
        {
            // Drops the reference the test holds while the pass is still running, so the pass has
            // to cope with an entity vanishing before its turn.
            m_pVictim->Reset();
        }
        Graphics::VertexPositionColorUv* pVertices = m_oGeometry.m_pVertexBuffer->Lock();
        pVertices[0].m_vPosition = Math::Vector3(1.0f, 2.0f, 3.0f);
        // The vertex is written in either case; the count given to Unlock decides whether the
        // buffer keeps it. The draw command gets the same count by hand.
        m_oGeometry.m_pVertexBuffer->Unlock(m_bWrite ? 1 : 0);
        m_oGeometry.m_oDrawCommand.m_uCount = m_bWrite ? 1 : 0;
        if (m_bWrite)
        {
            // The geometry and the material are passed by address and are members of the entity,
            // so they last exactly as long as it does.
            EnableRenderData(&m_oGeometry, &m_oMaterial, &RenderEntity::DrawGeom);
        }
        else
        {
            DisableRenderData();
        }
    }

    // Held by reference, so the log must outlive the entity; here it belongs to the fixture, while
    // the entities are locals of a test.
    std::vector<std::string>& m_vLog;
    std::string m_sName;
    bool m_bWrite = true;
    // Points at the test's own StrongPtr and not at the entity, since resetting that pointer is
    // what takes the entity away.
    Core::StrongPtr<CountingEntity>* m_pVictim = nullptr;
    Graphics::RenderableGeometry m_oGeometry;
    Graphics::Material m_oMaterial;
};

class RenderEntityTest : public testing::Test
{
protected:
    void SetUp() override { RenderEntity::ClearDraws(); }
    void TearDown() override { RenderEntity::ClearDraws(); }

    std::vector<std::string> m_vLog;

    // Held for the whole test, because the buffer tests provoke data checks on purpose and count
    // the reports.
    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(RenderEntityTest, EveryEntityIsPreparedInTheOrderMadeAndTheEnabledVisibleOnesAreDrawn)
{
    Core::StrongPtr<CountingEntity> pFirst(new CountingEntity(m_vLog, "First"));
    Core::StrongPtr<CountingEntity> pSecond(new CountingEntity(m_vLog, "Second"));
    Core::StrongPtr<CountingEntity> pHidden(new CountingEntity(m_vLog, "Hidden"));
    pHidden->SetVisible(false);
    pSecond->m_bWrite = false;
    RenderEntity::RenderAll(7);
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"First:7", "Second:7", "Hidden:7"}));
    // Three entities are prepared but one is drawn: Second wrote nothing and disabled its render
    // data, and Hidden is not visible.
    ASSERT_EQ(RenderEntity::GetDraws().size(), 1u);
    EXPECT_EQ(RenderEntity::GetDraws()[0].m_sBuffer, "First");
    EXPECT_EQ(RenderEntity::GetDraws()[0].m_uPrimitives, 1u);
    EXPECT_EQ(RenderEntity::GetDraws()[0].m_pMaterial, &pFirst->m_oMaterial);
    EXPECT_EQ(pFirst->m_oGeometry.m_pVertexBuffer->GetVertexCount(), 1u);
    EXPECT_EQ(pFirst->m_oGeometry.m_pVertexBuffer->GetVertex(0).m_vPosition, Math::Vector3(1.0f, 2.0f, 3.0f));

    // An entity taken away by another's preparation is neither prepared nor drawn in that pass.
    pFirst->m_pVictim = &pSecond;
    // The log is emptied so that it holds the stamps of the second pass alone. First comes before
    // Second in that pass, so Second is gone before its turn.
    m_vLog.clear();
    RenderEntity::RenderAll(8);
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"First:8", "Hidden:8"}));
    // First is drawn in both passes, and a size of 1 shows that the draw of the earlier pass is
    // not kept.
    EXPECT_EQ(RenderEntity::GetDraws().size(), 1u);
}

TEST_F(RenderEntityTest, AVertexBufferIsLockedOnceAndKeepsAtMostItsCapacity)
{
    Graphics::DynamicVertexBuffer oBuffer("Strip", 3);
    EXPECT_EQ(oBuffer.GetName(), "Strip");
    Graphics::VertexPositionColorUv* pVertices = oBuffer.Lock();
    ASSERT_NE(pVertices, nullptr);
    EXPECT_TRUE(oBuffer.IsLocked());
    EXPECT_EQ(oBuffer.Lock(), nullptr);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
    // Five vertices are announced for a buffer of three, so the count is held to 3. This gives no
    // report: the second Lock made one, and the Unlock without a lock below makes the second.
    oBuffer.Unlock(5);
    EXPECT_EQ(oBuffer.GetVertexCount(), 3u);
    oBuffer.Unlock(1); // not locked: reported, nothing changes
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 2u);
    EXPECT_EQ(oBuffer.GetVertexCount(), 3u);
}

// A deferred writer runs once, at the first read of a vertex; the count is known before. A lock drops it,
// and a writer that writes another count than it announced is reported and sets the count.
TEST_F(RenderEntityTest, ADeferredVertexWriterRunsOnceAtTheFirstRead)
{
    Graphics::DynamicVertexBuffer oBuffer("Strip", 3);
    int iWrites = 0;
    // Makes a writer for uCount vertices that numbers them by x from 1, stops at the capacity and
    // returns how many it wrote. The count is captured by value, because the writer runs after
    // this outer call has returned.
    const auto fnWrite = [&iWrites](std::size_t uCount)
    {
        return [&iWrites, uCount](Graphics::VertexPositionColorUv* pVertices, std::size_t uCapacity)
        {
            ++iWrites;
            for (std::size_t i = 0; i < uCount && i < uCapacity; ++i)
            {
                pVertices[i].m_vPosition = Math::Vector3(static_cast<float>(i + 1), 0.0f, 0.0f);
            }
            return std::min(uCount, uCapacity);
        };
    };
    oBuffer.Defer(2, fnWrite(2));
    EXPECT_EQ(oBuffer.GetVertexCount(), 2u);
    EXPECT_EQ(iWrites, 0);
    // Reading one vertex makes the writer fill both, so the read of vertex 0 that follows must not
    // run it again.
    EXPECT_EQ(oBuffer.GetVertex(1).m_vPosition, Math::Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(oBuffer.GetVertex(0).m_vPosition, Math::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(iWrites, 1);

    oBuffer.Defer(3, fnWrite(3));
    ASSERT_NE(oBuffer.Lock(), nullptr);
    oBuffer.Unlock(1);
    // Nothing is left to flush here, since the Lock above took the place of the deferred writer.
    oBuffer.Flush();
    EXPECT_EQ(iWrites, 1) << "the lock dropped the writer";
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());

    // Three vertices are announced and one is written, so the flush reports the difference and
    // corrects the count from 3 to 1.
    oBuffer.Defer(3, fnWrite(1));
    oBuffer.Flush();
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
    EXPECT_EQ(oBuffer.GetVertexCount(), 1u);
}
