/*
 * Small trees of GraphNode are built to check linking, lifetime, matrices and lookup by name.
 * LinkToNode both adds and moves a node, and the parent then holds a reference to it; this is why
 * the tests keep roots in a StrongPtr and linked children as raw pointers that live as long as
 * their parent. World matrices combine a node's local matrix with those of its parents, and
 * SetWorldMatrix works backwards from the wanted result to the local one.
 */
#include "Corvane/Graphics/GraphNode.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/Graphics/Mesh.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Corvane;
using Graphics::GraphNode;

namespace
{

// Counts its live instances, so that a test sees which nodes were deleted.
class CountedNode : public GraphNode
{
public:
    CountedNode() { ++s_iAlive; }
    ~CountedNode() override { --s_iAlive; }
    // Shared by all instances in the process. The test compares absolute counts, so no counted
    // node may be left alive from elsewhere.
    static int s_iAlive;
};
int CountedNode::s_iAlive = 0;

// Follows the sibling chain from the first child until null, so the result is in link order and is
// empty for a leaf.
std::vector<GraphNode*> Children(const GraphNode& oParent)
{
    std::vector<GraphNode*> vChildren;
    for (GraphNode* pChild = oParent.GetFirstChild(); pChild; pChild = pChild->GetNextSibling())
    {
        vChildren.push_back(pChild);
    }
    return vChildren;
}

} // namespace

TEST(GraphNodeTest, ChildrenKeepTheirOrderAndMoveWhenLinkedElsewhere)
{
    const Core::StrongPtr<GraphNode> pFirst(new GraphNode());
    const Core::StrongPtr<GraphNode> pSecond(new GraphNode());
    // These start with no holder; the link below gives each the reference that keeps it alive.
    GraphNode* aChildren[] = {new GraphNode(), new GraphNode(), new GraphNode()};
    for (GraphNode* pChild : aChildren)
    {
        pChild->LinkToNode(pFirst.Get());
        EXPECT_EQ(pChild->GetParent(), pFirst.Get());
    }
    EXPECT_EQ(Children(*pFirst), (std::vector<GraphNode*>{aChildren[0], aChildren[1], aChildren[2]}));

    // From 0, 1, 2 the first parent is left with 0, 2. Linking child 0 to the parent it already
    // has takes it out and appends it, giving 2, 0.
    aChildren[1]->LinkToNode(pSecond.Get());
    aChildren[0]->LinkToNode(pFirst.Get()); // to the end of its own parent
    EXPECT_EQ(Children(*pFirst), (std::vector<GraphNode*>{aChildren[2], aChildren[0]}));
    EXPECT_EQ(Children(*pSecond), (std::vector<GraphNode*>{aChildren[1]}));
    EXPECT_EQ(aChildren[1]->GetParent(), pSecond.Get());
    // The new parent's reference is the one that remains, so the old parent gave its own up and
    // the node was not deleted during the move.
    EXPECT_EQ(aChildren[1]->GetRefCount(), 1);
}

TEST(GraphNodeTest, LinkingIntoItsOwnSubtreeIsRefused)
{
    const Corvane::Core::Testing::QuietDataChecks oQuietChecks;
    const Core::StrongPtr<GraphNode> pRoot(new GraphNode());
    GraphNode* pChild = new GraphNode();
    pChild->LinkToNode(pRoot.Get());
    GraphNode* pGrandChild = new GraphNode();
    pGrandChild->LinkToNode(pChild);

    // The first two links would close a loop, and a walk up the parents would never end. Null is
    // refused as well, so it is no way to detach a node. Each of the three leaves the tree as it
    // was and adds one report.
    pRoot->LinkToNode(pGrandChild);
    pChild->LinkToNode(pChild);
    pChild->LinkToNode(nullptr);
    EXPECT_EQ(pRoot->GetParent(), nullptr);
    EXPECT_EQ(pChild->GetParent(), pRoot.Get());
    EXPECT_EQ(Children(*pChild), (std::vector<GraphNode*>{pGrandChild}));
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 3u);
}

TEST(GraphNodeTest, AParentReleasesItsChildrenWhenItGoes)
{
    const Core::StrongPtr<GraphNode> pKept(new CountedNode());
    {
        const Core::StrongPtr<GraphNode> pParent(new CountedNode());
        (new CountedNode())->LinkToNode(pParent.Get());
        (new CountedNode())->LinkToNode(pParent.Get());
        pKept->LinkToNode(pParent.Get());
        // The four are the parent, its two unnamed children and pKept. When the scope ends the
        // parent goes and takes the two with it, while pKept lives on through the reference held
        // outside.
        EXPECT_EQ(CountedNode::s_iAlive, 4);
    }
    EXPECT_EQ(CountedNode::s_iAlive, 1);
    // The parent pointer has to be cleared in a surviving child, or it would point at a deleted
    // node.
    EXPECT_EQ(pKept->GetParent(), nullptr);
    EXPECT_EQ(pKept->GetNextSibling(), nullptr);
}

TEST(GraphNodeTest, AMeshIsAKindOfGraphNode)
{
    const Graphics::Mesh oMesh;
    const GraphNode oNode;
    EXPECT_TRUE(oMesh.GetTypeInfo()->IsKindOf(GraphNode::GetStaticTypeInfo()));
    EXPECT_FALSE(oNode.GetTypeInfo()->IsKindOf(Graphics::Mesh::GetStaticTypeInfo()));
}

TEST(GraphNodeTest, TheWorldMatrixFollowsEveryParent)
{
    const Core::StrongPtr<GraphNode> pRoot(new GraphNode());
    GraphNode* pChild = new GraphNode();
    pChild->LinkToNode(pRoot.Get());
    GraphNode* pGrandChild = new GraphNode();
    pGrandChild->LinkToNode(pChild);
    // The child turns a quarter round Z: its X axis is the world's Y.
    pChild->SetLocalMatrix(Math::Matrix34(Math::Vector3(0.0f, 1.0f, 0.0f), Math::Vector3(-1.0f, 0.0f, 0.0f),
                                          Math::Vector3(0.0f, 0.0f, 1.0f), Math::Vector3(0.0f, 0.0f, 1.0f)));
    Math::Matrix34 oOffset;
    oOffset.SetTranslation(Math::Vector3(2.0f, 0.0f, 0.0f));
    pGrandChild->SetLocalMatrix(oOffset);

    Math::Matrix34 oRootMatrix;
    oRootMatrix.SetTranslation(Math::Vector3(10.0f, 0.0f, 0.0f));
    pRoot->SetLocalMatrix(oRootMatrix);
    // The offset (2, 0, 0) turned by the child becomes (0, 2, 0); the child's own translation adds
    // (0, 0, 1) and the root's adds (10, 0, 0), which gives (10, 2, 1).
    const Math::Vector3 vWorld = pGrandChild->GetWorldMatrix().GetTranslation();
    EXPECT_FLOAT_EQ(vWorld.x, 10.0f);
    EXPECT_FLOAT_EQ(vWorld.y, 2.0f);
    EXPECT_FLOAT_EQ(vWorld.z, 1.0f);

    // The grandchild's world matrix has already been read once, so a stored result must be renewed
    // when a node two levels up changes: 5 + 2 = 7.
    oRootMatrix.SetTranslation(Math::Vector3(0.0f, 5.0f, 0.0f));
    pRoot->SetLocalMatrix(oRootMatrix);
    EXPECT_FLOAT_EQ(pGrandChild->GetWorldMatrix().GetTranslation().y, 7.0f);
}

TEST(GraphNodeTest, SettingTheWorldMatrixAccountsForTheParent)
{
    const Core::StrongPtr<GraphNode> pRoot(new GraphNode());
    GraphNode* pChild = new GraphNode();
    pChild->LinkToNode(pRoot.Get());
    // The parent is both turned and moved, so merely storing the wanted matrix as the local one
    // would fail.
    pRoot->SetLocalMatrix(Math::Matrix34(Math::Quaternion(Math::V_VECTOR3_Z, 1.0f), {3.0f, 0.0f, 0.0f}));
    const Math::Matrix34 oWanted(Math::Quaternion(Math::V_VECTOR3_X, 0.5f), {1.0f, 2.0f, 3.0f});
    pChild->SetWorldMatrix(oWanted);
    const Math::Matrix34 oWorld = pChild->GetWorldMatrix();
    for (int iRow = 0; iRow < 3; ++iRow)
    {
        for (int iColumn = 0; iColumn < 4; ++iColumn)
        {
            // The parent's inverse followed by the product rounds, so the result is compared
            // within a tolerance.
            EXPECT_NEAR(oWorld.m[iRow][iColumn], oWanted.m[iRow][iColumn], 1e-5f) << iRow << iColumn;
        }
    }
}

// Under a root at the identity (a zero of either sign in it is no identity) or moved, the local matrix is
// the parent's inverse times the wanted one, bit for bit.
TEST(GraphNodeTest, TheLocalMatrixOfAWorldMatrixIsTheParentsInverseTimesItExactly)
{
    // Negative zero equals 0.0f under == but has different bits, so a shortcut that tests for the
    // identity by value would take this matrix for one.
    Math::Matrix34 oNegativeZero;
    oNegativeZero.m[0][1] = -0.0f;
    const Math::Matrix34 aParents[] = {
        Math::Matrix34(),
        oNegativeZero,
        Math::Matrix34(Math::Quaternion(Math::V_VECTOR3_Z, 1.0f), {3.0f, 0.0f, 0.0f}),
    };
    // The -0.0f matters under an identity parent: copying the matrix keeps the sign, while the
    // sums of a real product can turn it into +0.0.
    const Math::Matrix34 oWanted(Math::Quaternion(Math::V_VECTOR3_X, 0.5f), {1.0f, -0.0f, 3.0f});
    for (const Math::Matrix34& oParent : aParents)
    {
        const Core::StrongPtr<GraphNode> pRoot(new GraphNode());
        GraphNode* pChild = new GraphNode();
        pChild->LinkToNode(pRoot.Get());
        pRoot->SetLocalMatrix(oParent);
        pChild->SetWorldMatrix(oWanted);
        const Math::Matrix34 oExpected = oParent.GetInverse() * oWanted;
        const Math::Matrix34 oLocal = pChild->GetLocalMatrix();
        // Compares bytes, because == would accept zeros of opposite sign.
        EXPECT_EQ(std::memcmp(&oLocal, &oExpected, sizeof(Math::Matrix34)), 0) << oParent.m[0][1];
    }
}

TEST(GraphNodeTest, NodesAreNamedAndShownUntilHidden)
{
    const Core::StrongPtr<GraphNode> pNode(new GraphNode());
    EXPECT_TRUE(pNode->GetName().IsEmpty());
    EXPECT_TRUE(pNode->IsVisible());
    pNode->SetName("Dummy_Front");
    pNode->SetVisible(false);
    EXPECT_EQ(pNode->GetName(), Core::StringId("Dummy_Front"));
    EXPECT_FALSE(pNode->IsVisible());
}

TEST(GraphNodeTest, FindLooksAtTheNodeThenDepthFirstInChildOrder)
{
    const Core::StrongPtr<GraphNode> pRoot(new GraphNode());
    pRoot->SetName("Root");
    // Returns a raw pointer that stays valid because the parent holds the node once it is linked.
    auto Add = [](GraphNode* pParent, const char* szName)
    {
        GraphNode* pNode = new GraphNode();
        pNode->SetName(szName);
        pNode->LinkToNode(pParent);
        return pNode;
    };
    GraphNode* pDummy = Add(pRoot.Get(), "Dummy_Front");
    // Two nodes share this name. The deeper one sits under the first child, so a depth-first
    // search meets it before pLater, where a search level by level would return pLater.
    GraphNode* pDeep = Add(pDummy, "Front_Clean");
    GraphNode* pLater = Add(pRoot.Get(), "Front_Clean");
    EXPECT_EQ(pRoot->Find("Root"), pRoot.Get());
    EXPECT_EQ(pRoot->Find("Front_Clean"), pDeep) << "the first child's subtree comes first";
    EXPECT_EQ(pLater->Find("Front_Clean"), pLater);
    EXPECT_EQ(pDummy->Find("Dummy_Front"), pDummy);
    EXPECT_EQ(pDummy->Find("Root"), nullptr) << "never above the node";
    EXPECT_EQ(pRoot->Find("Front_Break"), nullptr);
}
