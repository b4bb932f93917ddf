// The renderer's forest views as a frame culls them: camera 0's view, the cascaded shadow view looking down
// over its eye, and camera 1's view only in split screen, over a forest of the sample pine loaded by the
// renderer's tree manager.

#include "Common/SpeedTree/SpeedTreeManager.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/Graphics/Camera.h"
#include "Corvane/Graphics/ForestDescription.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Game/TruckTemplateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Corvane;

namespace
{

class ForestViewsTest : public TruckTemplateFixture
{
protected:
    // Pines along +X at 50, 300 and 900 m and one 50 m behind the origin along -X.
    void SetUp() override
    {
        TruckTemplateFixture::SetUp();
        Graphics::ForestDescription oForest;
        oForest.m_xEntries["DATA:/TREES/PINE.CST"].m_vInstances = {{50.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1},
                                                                   {300.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1},
                                                                   {900.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1},
                                                                   {-50.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1}};
        oForest.m_pParent = m_pEngine->GetLevel()->GetSceneRoot();
        Game::Renderer::ForestFigures oFigures;
        ASSERT_EQ(Renderer().LoadForest(oForest, oFigures), 0);
    }

    static Game::Renderer& Renderer() { return *QelGameContext::GetInstance().GetRenderer(); }

    // A camera 2 m above the origin looking along +X (its -Z axis), clipping at 1 and 2000 m.
    static Graphics::Camera AlongX()
    {
        Graphics::Camera oCamera;
        oCamera.SetMatrix(Math::Matrix34(Math::Vector3(0.0f, -1.0f, 0.0f), Math::Vector3(0.0f, 0.0f, 1.0f),
                                         Math::Vector3(-1.0f, 0.0f, 0.0f), Math::Vector3(0.0f, 0.0f, 2.0f)));
        oCamera.SetPlanes(1.0f, 2000.0f);
        return oCamera;
    }

    // The x of view iView's trees in 3D, in order.
    static std::vector<float> InView(int iView)
    {
        const auto& oManager = static_cast<const SpeedTreeManager&>(*Renderer().GetTreeManager());
        std::vector<float> vXs;
        for (const auto& vTree : oManager.GetForest(0)->GetCullResults(iView)->GetVisibleInstances())
        {
            for (const auto& oInstance : vTree)
            {
                vXs.push_back(oInstance.m_oInstance.GetPos().x);
            }
        }
        std::sort(vXs.begin(), vXs.end());
        return vXs;
    }
};

} // namespace

TEST_F(ForestViewsTest, EachFrameCullsTheShownViewsAndTheCascadeOverViewZerosEye)
{
    // The renderer outlives the tests of the binary: a split screen left on by an earlier one must not count.
    Renderer().SetSplitScreen(false);
    Renderer().SetView(0, AlongX());
    Renderer().SetView(1, AlongX());
    Renderer().UpdateForest(1.0f / 60.0f);
    EXPECT_EQ(InView(0), (std::vector<float>{50.0f, 300.0f, 900.0f})) << "ahead, within the billboard start";
    EXPECT_EQ(InView(2), (std::vector<float>{-50.0f, 50.0f})) << "within the cascade's square";
    EXPECT_TRUE(InView(1).empty()) << "one view shown";

    Renderer().SetSplitScreen(true);
    Renderer().UpdateForest(1.0f / 60.0f);
    EXPECT_EQ(InView(1), InView(0));
    Renderer().SetSplitScreen(false);
}
