/*
 * Checks how a mesh component turns text lines into a tree of graphics nodes under its own root,
 * which hangs below the actor's node. The tree is built once both the lines and the model name are
 * set. A list with a bad line is reported through the data checks and refused as a whole, leaving
 * the earlier lines and nodes in place.
 */
#include "Corvane/GameServices/Mesh.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/Mesh.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;

namespace
{

class MeshComponentTest : public testing::Test
{
protected:
    // Needs a built model: GetNode() is null until the model name is set.
    Graphics::GraphNode* Find(const char* szName) const
    {
        return m_oMesh.GetNode()->Find(Core::StringId(szName));
    }

    GameServices::Actor m_oActor{"Truck", 1, nullptr};
    GameServices::Mesh m_oMesh{m_oActor};

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

// The lines may come before the model's name, as a level file may list them.
TEST_F(MeshComponentTest, TheNodeLinesBuildTheModelUnderItsRoot)
{
    // A line holds a name, three position numbers, a level-of-detail count with an optional effect
    // after a colon, and a parent name. "Rim 0 0 0 1:METALLICCARPAINT Cab" thus gives one level
    // with that effect under Cab, while "Cab" alone gives a plain node at the origin.
    m_oMesh.SetNodeLines({"Dummy_Front 0 -3 0.5", "Front_Clean 0.1 0 0 2 Dummy_Front", "Cab",
                          "Rim 0 0 0 1:METALLICCARPAINT Cab"});
    EXPECT_EQ(m_oMesh.GetNode(), nullptr);
    m_oMesh.SetModelName("TRUCK");
    ASSERT_NE(m_oMesh.GetNode(), nullptr);
    EXPECT_EQ(m_oMesh.GetNode()->GetParent(), m_oActor.GetNode());
    const Graphics::GraphNode* pDummy = Find("Dummy_Front");
    ASSERT_NE(pDummy, nullptr);
    EXPECT_EQ(pDummy->GetParent(), m_oMesh.GetNode());
    EXPECT_EQ(pDummy->GetLocalMatrix().GetTranslation(), Math::Vector3(0.0f, -3.0f, 0.5f));
    const auto* pClean = dynamic_cast<const Graphics::Mesh*>(Find("Front_Clean"));
    ASSERT_NE(pClean, nullptr);
    EXPECT_EQ(pClean->GetParent(), pDummy);
    ASSERT_EQ(pClean->GetLODCount(), 2);
    EXPECT_EQ(pClean->GetMaterials(1)[0]->GetResource()->GetEffectName(), Core::StringId("TRUCKPAINTMASK"));
    // Without a level count the node exists but is no Mesh, which the failed cast shows.
    EXPECT_EQ(dynamic_cast<const Graphics::Mesh*>(Find("Cab")), nullptr);
    EXPECT_EQ(Find("Cab")->GetLocalMatrix().GetTranslation(), Math::Vector3());
    const auto* pRim = dynamic_cast<const Graphics::Mesh*>(Find("Rim"));
    ASSERT_NE(pRim, nullptr);
    EXPECT_EQ(pRim->GetParent(), Find("Cab"));
    ASSERT_EQ(pRim->GetLODCount(), 1);
    EXPECT_EQ(pRim->GetMaterials(0)[0]->GetResource()->GetEffectName(), Core::StringId("METALLICCARPAINT"));
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

TEST_F(MeshComponentTest, ABadLineIsReportedAndTheModelKeepsItsNodes)
{
    m_oMesh.SetModelName("TRUCK");
    m_oMesh.SetNodeLines({"Body 0 0 1 2"});
    Graphics::GraphNode* pRoot = m_oMesh.GetNode();
    // Each list breaks one rule. The last one shows that a parent must stand on an earlier line
    // than its child, even when it is in the same list.
    const std::vector<std::string> aBadLines[] = {
        {""},
        {"Door 1 2"},
        {"Door 1 2 nan"},
        {"Door 0 0 0 9"},
        {"Door 0 0 0 -1"},
        {"Door 0 0 0 1:"},
        {"Door 0 0 0 x:METALLICCARPAINT"},
        {"Door 0 0 0 1x"},
        {"Door 0 0 0 1 Nowhere"},
        {"Door 0 0 0 1 Body extra"},
        {"Door 0 0 0 1 Later", "Later"},
    };
    for (const std::vector<std::string>& vLines : aBadLines)
    {
        SCOPED_TRACE(vLines.front());
        // Cleared on each pass, so that the report found below belongs to this list and not to the
        // one before.
        Core::DataCheck::ClearReports();
        m_oMesh.SetNodeLines(vLines);
        EXPECT_FALSE(Core::DataCheck::GetReports().empty());
        // The same root pointer shows that the refused list did not replace the model.
        EXPECT_EQ(m_oMesh.GetNode(), pRoot);
        EXPECT_EQ(m_oMesh.GetNodeLines(), std::vector<std::string>{"Body 0 0 1 2"});
        EXPECT_NE(Find("Body"), nullptr);
    }
}
