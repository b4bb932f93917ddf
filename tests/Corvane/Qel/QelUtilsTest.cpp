#include "Corvane/Qel/QelUtils.h"

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/Mesh.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Graphics::GraphNode;
using Graphics::Mesh;

TEST(QelUtilsTest, FindAllMeshesAppendsTheSubtreesMeshesDepthFirst)
{
    const Core::StrongPtr<Mesh> pRoot(new Mesh());
    GraphNode* pGroup = new GraphNode();
    pGroup->LinkToNode(pRoot.Get());
    Mesh* pInner = new Mesh();
    pInner->LinkToNode(pGroup);
    Mesh* pLast = new Mesh();
    pLast->LinkToNode(pRoot.Get());

    std::vector<Mesh*> vMeshes = {pLast};
    QelUtils::FindAllMeshes(pRoot.Get(), vMeshes);
    EXPECT_EQ(vMeshes, (std::vector<Mesh*>{pLast, pRoot.Get(), pInner, pLast}));
    QelUtils::FindAllMeshes(nullptr, vMeshes);
    QelUtils::FindAllMeshes(pGroup, vMeshes);
    EXPECT_EQ(vMeshes.size(), 5u);
}

TEST(QelUtilsTest, SetModelVisibleShowsOrHidesTheModelsRoot)
{
    const Corvane::Core::StrongPtr<Corvane::Graphics::GraphNode> pModel(new Corvane::Graphics::GraphNode());
    Corvane::QelUtils::SetModelVisible(pModel.Get(), false);
    EXPECT_FALSE(pModel->IsVisible());
    Corvane::QelUtils::SetModelVisible(pModel.Get(), true);
    EXPECT_TRUE(pModel->IsVisible());
    Corvane::QelUtils::SetModelVisible(nullptr, false);
}
