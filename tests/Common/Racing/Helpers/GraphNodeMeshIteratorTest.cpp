/*
 * Builds a small scene graph and compares the meshes the iterator visits from various start nodes
 * with the expected order. A mesh can have children of its own, so the walk must go below meshes
 * as well as plain nodes.
 */
#include "Common/Racing/Helpers/GraphNodeMeshIterator.h"

#include "Corvane/Core/StrongPtr.h"

#include <gtest/gtest.h>

#include <vector>

using Corvane::Graphics::GraphNode;
using Corvane::Graphics::Mesh;

namespace
{

template <class T> T* AddNode(GraphNode* pParent)
{
    T* pNode = new T();
    pNode->LinkToNode(pParent);
    return pNode;
}

// The iterator already stands on its first mesh when constructed, so the current one is read
// before Next is called. A null root gives an empty list.
std::vector<Mesh*> Walk(GraphNode* pRoot)
{
    std::vector<Mesh*> vMeshes;
    for (GraphNodeMeshIterator it(pRoot); it.GetCurrent(); it.Next())
    {
        vMeshes.push_back(it.GetCurrent());
    }
    return vMeshes;
}

} // namespace

TEST(GraphNodeMeshIteratorTest, WalksTheMeshesOfTheSubtreeDepthFirstAndNeverLeavesIt)
{
    // scene: outer { root { a { m1 { m2 } b { } } m3 c { m4 } } m5 }
    const Corvane::Core::StrongPtr<GraphNode> pScene(new GraphNode());
    GraphNode* pRoot = AddNode<GraphNode>(pScene.Get());
    GraphNode* pA = AddNode<GraphNode>(pRoot);
    Mesh* pM1 = AddNode<Mesh>(pA);
    Mesh* pM2 = AddNode<Mesh>(pM1);
    GraphNode* pB = AddNode<GraphNode>(pA);
    Mesh* pM3 = AddNode<Mesh>(pRoot);
    GraphNode* pC = AddNode<GraphNode>(pRoot);
    Mesh* pM4 = AddNode<Mesh>(pC);
    Mesh* pM5 = AddNode<Mesh>(pScene.Get());

    struct Case
    {
        GraphNode* pStart;
        std::vector<Mesh*> vMeshes;
    };
    // Starting at a must not run on to m3, which follows a under the same parent.
    const Case aCases[] = {{pRoot, {pM1, pM2, pM3, pM4}},
                           {pA, {pM1, pM2}},
                           {pM1, {pM1, pM2}}, // a mesh root is visited, its siblings are not
                           {pC, {pM4}},
                           {pB, {}},
                           {pM5, {pM5}},
                           {pScene.Get(), {pM1, pM2, pM3, pM4, pM5}},
                           {nullptr, {}}};
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(Walk(oCase.pStart), oCase.vMeshes);
    }
    // With no mesh below b the iterator starts at its end, and a further Next must leave it there.
    GraphNodeMeshIterator it(pB);
    EXPECT_EQ(it.GetRoot(), pB);
    it.Next();
    EXPECT_EQ(it.GetCurrent(), nullptr);
}
