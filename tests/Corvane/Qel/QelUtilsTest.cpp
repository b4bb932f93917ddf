/*
 * Checks three helpers: one collects the meshes of a node tree, one shows or hides a model, and
 * one writes a race time as text. Null nodes and negative times are among the inputs.
 */
#include "Corvane/Qel/QelUtils.h"

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/Mesh.h"

#include <gtest/gtest.h>

#include <utility>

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

    // The list starts with pLast to show that results are appended and repeats are kept.
    std::vector<Mesh*> vMeshes = {pLast};
    QelUtils::FindAllMeshes(pRoot.Get(), vMeshes);
    EXPECT_EQ(vMeshes, (std::vector<Mesh*>{pLast, pRoot.Get(), pInner, pLast}));
    QelUtils::FindAllMeshes(nullptr, vMeshes);
    // The group is no mesh itself, so it adds only pInner; the null call before it added nothing,
    // which makes 4 + 1 = 5.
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
    // A null model must be ignored.
    Corvane::QelUtils::SetModelVisible(nullptr, false);
}

// A race time as minutes, then seconds and hundredths of two digits each; the thousandths are dropped and a
// negative time (before the start) is written as 0.
TEST(QelUtilsTest, FormatTimeWritesMinutesSecondsAndHundredths)
{
    // 123456 ms is 2 minutes, 3 seconds and 456 ms, written as 2'03''45. Minutes have no upper
    // limit or padding, so the largest int gives 35791 of them.
    const std::pair<int, const char16_t*> aCases[] = {
        {0, u"0'00''00"},       {123456, u"2'03''45"},    {59999, u"0'59''99"},
        {60000, u"1'00''00"},   {9, u"0'00''00"},         {-1, u"0'00''00"},
        {-123456, u"0'00''00"}, {6000000, u"100'00''00"}, {2147483647, u"35791'23''64"},
    };
    for (const auto& [iTime, szText] : aCases)
    {
        SCOPED_TRACE(iTime);
        EXPECT_EQ(QelUtils::FormatTime(iTime), szText);
    }
}
