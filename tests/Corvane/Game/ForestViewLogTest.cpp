#include "Corvane/Game/ForestViewLog.h"

#include "Corvane/Core/GuiLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;

namespace
{

class ForestViewLogTest : public testing::Test
{
protected:
    void SetUp() override { Core::GuiLog::GetInstance().StartCapture(); }
    void TearDown() override { Core::GuiLog::GetInstance().StopCapture(); }

    std::vector<std::string> Frame(std::uint32_t uView, std::uint32_t uStamp,
                                   const std::vector<std::string>& vDrawn)
    {
        Core::GuiLog::GetInstance().StartCapture();
        m_oLog.WriteView(uView, uStamp, Math::Vector3(1.0f, 2.0f, 3.0f), m_oView, m_oProjection, vDrawn);
        return Core::GuiLog::GetInstance().GetLines();
    }

    Game::ForestViewLog m_oLog;
    Math::Matrix44 m_oView;
    Math::Matrix44 m_oProjection;
};

} // namespace

// A view writes its eye and clip matrix when they change and each instance whose drawing changed: a race's
// log holds what changed, not every tree of every frame. A new forest starts every view again.
TEST_F(ForestViewLogTest, AViewWritesItsEyeWhenItMovesAndTheInstancesWhoseDrawingChanged)
{
    m_oView.m[0][3] = -1.0f;
    m_oProjection.m[0][0] = 2.0f;
    const std::vector<std::string> vFirst = Frame(0, 5, {"nothing", "group1 0 cards 0", "billboard"});
    ASSERT_EQ(vFirst.size(), 3u);
    EXPECT_NE(vFirst[0].find(" trees view 0 eye 1 2 3 clip 2 0 0 -2 0 1 0 0 0 0 1 0 0 0 0 1"),
              std::string::npos)
        << vFirst[0];
    EXPECT_NE(vFirst[1].find(" trees view 0 tree 1 group1 0 cards 0"), std::string::npos) << vFirst[1];
    EXPECT_NE(vFirst[2].find(" trees view 0 tree 2 billboard"), std::string::npos) << vFirst[2];

    EXPECT_TRUE(Frame(0, 5, {"nothing", "group1 0 cards 0", "billboard"}).empty());
    const std::vector<std::string> vMoved = Frame(0, 6, {"nothing", "group1 1 cards 1", "billboard"});
    ASSERT_EQ(vMoved.size(), 2u);
    EXPECT_NE(vMoved[0].find(" trees view 0 eye "), std::string::npos) << vMoved[0];
    EXPECT_NE(vMoved[1].find(" trees view 0 tree 1 group1 1 cards 1"), std::string::npos) << vMoved[1];

    // Another view keeps its own record; a view past the last is not written.
    EXPECT_EQ(Frame(2, 6, {"nothing", "group1 1 cards 1", "nothing"}).size(), 2u);
    EXPECT_TRUE(Frame(Game::ForestViewLog::s_uViewCount, 1, {"mesh"}).empty());

    m_oLog.Reset();
    const std::vector<std::string> vAgain = Frame(0, 6, {"nothing", "group1 1 cards 1", "billboard"});
    EXPECT_EQ(vAgain.size(), 3u);
}
