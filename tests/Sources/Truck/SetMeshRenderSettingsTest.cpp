/*
 * Checks how view distance, level-of-detail settings and the truck render flags spread from a node
 * over the meshes below it. Each test builds the same small tree and applies the settings from a
 * chosen node, with an empty name for the whole subtree or a given name for a single mesh.
 */
#include "Sources/Truck/SetMeshRenderSettings.h"

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/Mesh.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Graphics::Mesh;

namespace
{

// A plain root over mesh "Body" (two levels of detail, flag 1 set) with mesh "Wheel" (one level) below it,
// and a second mesh "Wheel" beside "Body".
class SetMeshRenderSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pBody->SetName("Body");
        m_pBody->AddLOD({});
        m_pBody->AddLOD({});
        m_pBody->SetRenderFlags(1u);
        m_pBody->LinkToNode(m_pRoot.Get());
        m_pWheel->SetName("Wheel");
        m_pWheel->AddLOD({});
        m_pWheel->LinkToNode(m_pBody);
        m_pSpare->SetName("Wheel");
        m_pSpare->LinkToNode(m_pRoot.Get());
    }

    // Only the root is held strongly; the plain mesh pointers rely on being linked below it.
    const Core::StrongPtr<Graphics::GraphNode> m_pRoot{new Graphics::GraphNode()};
    Mesh* m_pBody = new Mesh();
    Mesh* m_pWheel = new Mesh();
    Mesh* m_pSpare = new Mesh();
};

} // namespace

TEST_F(SetMeshRenderSettingsTest, EveryMeshOfTheSubtreeTakesTheSettingsAndOnlySeveralLevelsTakeTheirs)
{
    SetMeshRenderSettings(m_pRoot.Get(), Core::StringId(), 800.0f, 0.25f, 1, true);
    // The truck flags are added to flag 1, not written over it.
    EXPECT_EQ(m_pBody->GetRenderFlags(), 1u | TRUCK_MESH_RENDER_FLAGS);
    EXPECT_EQ(m_pWheel->GetRenderFlags(), TRUCK_MESH_RENDER_FLAGS);
    for (const Mesh* pMesh : {m_pBody, m_pWheel, m_pSpare})
    {
        EXPECT_EQ(pMesh->GetViewDistance(), 800.0f);
    }
    EXPECT_EQ(m_pBody->GetLODShadowLevel(), 1u);
    EXPECT_EQ(m_pBody->GetLODDistanceScale(), 0.25f);
    EXPECT_EQ(m_pWheel->GetLODShadowLevel(), 0u) << "one level of detail";
    EXPECT_EQ(m_pWheel->GetLODDistanceScale(), 1.0f);

    // With false, the truck flags are removed again and flag 1 survives.
    SetMeshRenderSettings(m_pBody, Core::StringId(), 100.0f, 1.0f, 0, false);
    EXPECT_EQ(m_pBody->GetRenderFlags(), 1u);
    EXPECT_EQ(m_pWheel->GetViewDistance(), 100.0f);
    EXPECT_EQ(m_pSpare->GetViewDistance(), 800.0f) << "outside the subtree";
}

TEST_F(SetMeshRenderSettingsTest, ANameTakesOnlyTheFirstMeshOfThatName)
{
    // The wheel below "Body" is found before the one linked later beside it.
    SetMeshRenderSettings(m_pRoot.Get(), "Wheel", 50.0f, 1.0f, 0, true);
    EXPECT_EQ(m_pWheel->GetViewDistance(), 50.0f);
    EXPECT_EQ(m_pSpare->GetViewDistance(), 0.0f);
    EXPECT_EQ(m_pBody->GetViewDistance(), 0.0f);
    // A null root must be accepted without effect.
    SetMeshRenderSettings(nullptr, "Wheel", 50.0f, 1.0f, 0, true);
}
