// The border generator on the sample circuit's own road mesh, in the editor: the generated borders of the
// first driver line run along the two road edges, where the level's hand-made borders lie, and a second
// generation replaces the side paths of the first.

#include "Common/Racing/Path/PathGeometry.h"
#include "Common/Racing/Path/RcBorderGenerator.h"
#include "Common/Racing/Path/RcFastPathComp.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr float EDGE_TOLERANCE = 1.0f; // m from the road edge

// The distance from the point to the closed polyline.
float DistanceToLoop(const Vector3& vPoint, const std::vector<Vector3>& vLoop)
{
    // An empty loop never enters the for, so the result is the root of this start value, about
    // 1e15 m, which fails the tolerance instead of passing as a distance of 0.
    float fBest = 1e30f;
    for (std::size_t i = 0; i < vLoop.size(); ++i)
    {
        // The modulo closes the loop: with 4 points, i = 3 measures the segment from point 3 back
        // to point 0. Squares are compared, and the root is taken once at the end.
        fBest = std::min(fBest, PointSegmentDistanceSquared(vLoop[i], vLoop[(i + 1) % vLoop.size()], vPoint));
    }
    return std::sqrt(fBest);
}

// Goes through every live actor, because a lookup by name hands back a single actor and would not
// show a duplicate.
int CountActorsNamed(const char* szName)
{
    int iCount = 0;
    for (const GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        iCount += pActor->GetName() == Core::StringId(szName) ? 1 : 0;
    }
    return iCount;
}

class SampleCircuitBordersTest : public RaceLevelRun
{
protected:
    void SetUp() override
    {
        RaceLevelRun::SetUp();
        QelGameContext::GetInstance().SetEditorMode(true);
        ASSERT_EQ(m_pEngine->LoadLevel("DATA:/LEVELS/CIRCUIT_A/CIRCUIT_A.CLM"), 0);
        GameServices::Actor* pLine = GameServices::ObjectFactory::GetActorByName("AIPath1");
        ASSERT_NE(pLine, nullptr);
        m_pGenerator = pLine->GetComponent<RcBorderGenerator>();
        ASSERT_NE(m_pGenerator, nullptr);
    }
    void TearDown() override
    {
        // The level leaves in the editor mode it came in with.
        m_pEngine->UnloadLevel();
        // The game context is a singleton that outlives the fixture, so the mode set in SetUp has
        // to be put back for the tests that follow.
        QelGameContext::GetInstance().SetEditorMode(false);
        RaceLevelRun::TearDown();
    }

    // The flag only requests the generation; the Manage call carries it out, with no frame run.
    void Regenerate()
    {
        m_pGenerator->SetRegenerate(true);
        m_pGenerator->Manage(QelGameContext::GetInstance());
    }

    // A missing actor gives an empty list, which the callers' size checks then report.
    static std::vector<Vector3> SidePoints(const char* szName)
    {
        const GameServices::Actor* pSide = GameServices::ObjectFactory::GetActorByName(szName);
        return pSide ? PointsOf(*pSide) : std::vector<Vector3>();
    }

    // Belongs to the line's actor in the loaded level, so it must not be used after UnloadLevel.
    RcBorderGenerator* m_pGenerator = nullptr;
};

TEST_F(SampleCircuitBordersTest, RegenerateLaysBothBordersOnTheRoadEdgesAndReplacesThemTheSecondTime)
{
    // Copied before the first generation, which replaces the side paths under these same names.
    const std::vector<Vector3> vHandLeft = SidePoints("AIPath1_Left");
    const std::vector<Vector3> vHandRight = SidePoints("AIPath1_Right");
    ASSERT_GT(vHandLeft.size(), 10u);
    ASSERT_GT(vHandRight.size(), 10u);

    Regenerate();
    EXPECT_FALSE(m_pGenerator->IsRegenerateSet());
    // Pass 0 checks the generation made above, pass 1 the one made at the end of pass 0. The one
    // ending pass 1 is seen only by the count after the loop.
    for (int iRun = 0; iRun < 2; ++iRun)
    {
        SCOPED_TRACE(iRun);
        for (const char* szSide : {"AIPath1_Left", "AIPath1_Right"})
        {
            EXPECT_EQ(CountActorsNamed(szSide), 1) << szSide;
            const GameServices::Actor* pSide = GameServices::ObjectFactory::GetActorByName(szSide);
            ASSERT_NE(pSide, nullptr);
            const RcFastPathComp* pPath = pSide->GetComponent<RcFastPathComp>();
            ASSERT_NE(pPath, nullptr);
            EXPECT_TRUE(pPath->IsLoop());
            const std::vector<Vector3> vPoints = PointsOf(*pSide);
            const std::vector<Vector3>& vEdge =
                std::string(szSide).find("Left") != std::string::npos ? vHandLeft : vHandRight;
            EXPECT_GT(vPoints.size(), 10u) << szSide;
            // Keeps the largest distance, so one stray point fails the side. With no points it
            // would stay 0 and pass, hence the size check before it.
            float fWorst = 0.0f;
            for (const Vector3& vPoint : vPoints)
            {
                fWorst = std::max(fWorst, DistanceToLoop(vPoint, vEdge));
            }
            EXPECT_LE(fWorst, EDGE_TOLERANCE) << szSide;
        }
        Regenerate();
    }
    EXPECT_EQ(CountActorsNamed("AIPath1_Left_0"), 1);
}

} // namespace
