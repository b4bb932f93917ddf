/*
 * Tests binding a keyframed animation resource to a scene node and evaluating it at given times.
 * Each test writes small animation files into the fixture's data folder, loads them through the
 * Resource helper and hands the result to Bind together with a node. Evaluate then moves the node,
 * and its local translation is what the checks read.
 */
#include "Corvane/Graphics/MultiAnimation.h"

#include "Corvane/Core/ResultCode.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Graphics::MultiAnimation;

namespace
{

class MultiAnimationTest : public Core::Testing::EngineFixture
{
protected:
    Graphics::AnimationResource Resource(const char* szPath)
    {
        Graphics::AnimationResource oResource;
        // The result of the load is not looked at here, so a bad path still gives a resource and
        // the failure shows up as the result of Bind.
        oResource.Load(Core::VirtualPath(szPath));
        return oResource;
    }
};

} // namespace

// A bound animation moves its node at any time, held within its length, and keeps the node alive.
TEST_F(MultiAnimationTest, ABoundAnimationMovesItsNode)
{
    m_oData.WriteFile("Door.anm",
                      "Length = 2\nKeys = { { Time = 0 }, { Time = 2, Position = {0, 4, 0} } }\n");
    Core::StrongPtr<Graphics::GraphNode> pDoor(new Graphics::GraphNode());
    MultiAnimation oAnimation;
    EXPECT_EQ(oAnimation.GetLength(), 0.0f);
    ASSERT_EQ(oAnimation.Bind(Resource("DATA:/Door.anm"), pDoor.Get()), CV_OK);
    EXPECT_TRUE(oAnimation.IsBound());
    EXPECT_FLOAT_EQ(oAnimation.GetLength(), 2.0f);

    // The raw pointer stays usable after the reset below only because the bound animation holds a
    // reference of its own.
    Graphics::GraphNode* pKept = pDoor.Get();
    pDoor.Reset();
    // Pairs of time and expected height: the keys go from 0 at time 0 to 4 at time 2, so 0.5 gives
    // 0.5 / 2 * 4 = 1.
    const float afTimes[][2] = {{0.5f, 1.0f}, {2.0f, 4.0f}, {3.0f, 4.0f}, {-1.0f, 0.0f}};
    for (const auto& afCase : afTimes)
    {
        oAnimation.Evaluate(afCase[0]);
        EXPECT_FLOAT_EQ(pKept->GetLocalMatrix().GetTranslation().y, afCase[1]) << afCase[0];
    }
}

// No file, an empty property, a damaged file or no node: the bind fails and the object stays unbound.
TEST_F(MultiAnimationTest, AFailedBindLeavesTheObjectUnbound)
{
    m_oData.WriteFile("Bad.anm", "Length = 2\n");
    m_oData.WriteFile("Good.anm", "Length = 2\nKeys = { { Time = 0 } }\n");
    Core::StrongPtr<Graphics::GraphNode> pNode(new Graphics::GraphNode());
    struct Case
    {
        const char* szPath;
        bool bNode;
        int iResult;
    };
    const Case aCases[] = {{"DATA:/None.anm", true, CV_E_MISSING},
                           {"", true, CV_E_FAILED},
                           {"DATA:/Bad.anm", true, CV_E_FAILED},
                           {"DATA:/Good.anm", false, CV_E_FAILED}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szPath);
        MultiAnimation oAnimation;
        EXPECT_EQ(oAnimation.Bind(Resource(oCase.szPath), oCase.bNode ? pNode.Get() : nullptr),
                  oCase.iResult);
        EXPECT_FALSE(oAnimation.IsBound());
        oAnimation.Evaluate(1.0f);
        EXPECT_EQ(pNode->GetLocalMatrix().GetTranslation(), Math::Vector3());
    }
}
