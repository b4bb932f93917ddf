/*
 * Exercises a forest that sorts tree instances into square cells, and the cull that picks what a
 * view sees of them. The first fixture covers the bookkeeping: registration, population, instance
 * changes, frame flags, wind and free slots. The second adds a level-of-detail profile and a
 * camera; its tests populate, aim the view, cull, and compare the results. Trees have to be
 * registered before they are populated, and the cells' bounds worked out before a cull sees
 * changed instances. The cull results are kept between culls, because the lists of cells entered
 * and left are relative to the cull before.
 */
#include "Platform/SpeedTree/CForest.h"

#include "tests/Support/SpeedTree/KitCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <utility>
#include <vector>

using namespace SpeedTree;

namespace
{

CInstance At(float fX, float fY, float fScale = 1.0f)
{
    CInstance oInstance;
    oInstance.SetPos(Vec3(fX, fY, 0.0f));
    oInstance.SetScale(fScale);
    return oInstance;
}

std::vector<std::pair<int, int>> CellsOf(const CForest& oForest)
{
    std::vector<std::pair<int, int>> vCells;
    for (const CCell& oCell : oForest.GetCells())
    {
        vCells.emplace_back(oCell.Row(), oCell.Col());
    }
    return vCells;
}

// Two trees, the pine registered first and the only one with bounds, in cells 100 units wide.
class CForestTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_oPine.SetExtents(CExtents(Vec3(-1.0f, -1.0f, 0.0f), Vec3(1.0f, 1.0f, 10.0f)));
        ASSERT_TRUE(m_oForest.RegisterTree(&m_oPine));
        ASSERT_TRUE(m_oForest.RegisterTree(&m_oOak));
        m_oForest.SetCellSize(100.0f);
    }

    // The oak is named first, the reverse of the registration order, so that a test can tell the
    // forest's order from the caller's. List i belongs to tree i.
    bool Populate(CList<CInstance> vPines, CList<CInstance> vOaks)
    {
        CTree* const apOrder[] = {&m_oOak, &m_oPine};
        const CList<CInstance> avLists[] = {std::move(vOaks), std::move(vPines)};
        return m_oForest.Populate(apOrder, avLists);
    }

    CTree m_oPine;
    CTree m_oOak;
    CForest m_oForest;
};

} // namespace

TEST_F(CForestTest, RegistersEachTreeOnceInOrder)
{
    CTree oBirch;
    EXPECT_FALSE(m_oForest.RegisterTree(&m_oPine));
    EXPECT_FALSE(m_oForest.RegisterTree(nullptr));
    EXPECT_TRUE(m_oForest.RegisterTree(&oBirch));
    EXPECT_EQ(m_oForest.GetBaseTrees(), (CList<CTree*>{&m_oPine, &m_oOak, &oBirch}));
    EXPECT_TRUE(m_oForest.UnregisterTree(&m_oPine));
    EXPECT_FALSE(m_oForest.UnregisterTree(&m_oPine));
    // The trees that remain keep their order.
    EXPECT_EQ(m_oForest.GetBaseTrees(), (CList<CTree*>{&m_oOak, &oBirch}));
}

// Rows follow y and columns x, rounded down; the cells come sorted by row, then column, and each cell
// lists its trees in the forest's order whatever order the population named them in.
TEST_F(CForestTest, PopulationFillsCellsSortedByRowThenColumn)
{
    // With cells of 100, the pines at x = 250 and 260 and the oak at 255 share row 0, column 2.
    // The pine at (-5, -5) goes to row -1, column -1, where rounding towards zero would put it in
    // (0, 0); the oak at (10, 150) goes to row 1, column 0.
    ASSERT_TRUE(Populate({At(250.0f, 10.0f), At(-5.0f, -5.0f), At(260.0f, 20.0f)},
                         {At(10.0f, 150.0f), At(255.0f, 5.0f)}));
    EXPECT_EQ(CellsOf(m_oForest), (std::vector<std::pair<int, int>>{{-1, -1}, {0, 2}, {1, 0}}));
    const CCell& oShared = m_oForest.GetCells()[1];
    ASSERT_EQ(oShared.GetTreeInstances().size(), 2u);
    EXPECT_EQ(oShared.GetTreeInstances()[0].m_pTree, &m_oPine);
    EXPECT_EQ(oShared.GetTreeInstances()[0].m_vInstances.size(), 2u);
    EXPECT_EQ(oShared.GetTreeInstances()[1].m_pTree, &m_oOak);
    EXPECT_EQ(m_oForest.GetMostInstancesInCell(&m_oPine), 2u);
    EXPECT_EQ(m_oForest.GetMostInstancesInCell(&m_oOak), 1u);
    ASSERT_NE(m_oForest.GetInstances(&m_oPine), nullptr);
    EXPECT_EQ(m_oForest.GetInstances(&m_oPine)->size(), 3u);

    m_oForest.RecomputeCellExtents();
    const CExtents& oBox = oShared.GetExtents();
    // The pine reaches 1 to each side and 10 up, so positions from (250, 10) to (260, 20) give a
    // box from (249, 9, 0) to (261, 21, 10).
    EXPECT_EQ(oBox.Min(), Vec3(249.0f, 9.0f, 0.0f));
    EXPECT_EQ(oBox.Max(), Vec3(261.0f, 21.0f, 10.0f)); // the oak has no bounds of its own
}

TEST_F(CForestTest, RefusedPopulationsChangeNothing)
{
    // One pine in one cell is the state every refusal below has to leave alone; the last two
    // checks look for it.
    ASSERT_TRUE(Populate({At(1.0f, 1.0f)}, {}));
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Populate({At(fNaN, 1.0f)}, {}));
    EXPECT_FALSE(Populate({At(1.0f, 1.0f, 0.0f)}, {}));
    EXPECT_FALSE(Populate({}, {At(std::numeric_limits<float>::infinity(), 1.0f)}));
    CTree oStranger;
    CTree* const apStranger[] = {&oStranger};
    const CList<CInstance> avOne[] = {{At(5.0f, 5.0f)}};
    EXPECT_FALSE(m_oForest.Populate(apStranger, avOne));
    // A tree may be named only once in a population, even when both of its lists are empty.
    CTree* const apTwice[] = {&m_oPine, &m_oPine};
    const CList<CInstance> avTwo[] = {{}, {}};
    EXPECT_FALSE(m_oForest.Populate(apTwice, avTwo));
    EXPECT_FALSE(m_oForest.Populate(apStranger, avTwo));
    EXPECT_EQ(m_oForest.GetInstances(&m_oPine)->size(), 1u);
    EXPECT_EQ(m_oForest.GetCells().size(), 1u);
}

TEST_F(CForestTest, InstanceChangesRefuseWhatTheForestDoesNotHold)
{
    ASSERT_TRUE(Populate({At(1.0f, 1.0f), At(150.0f, 1.0f)}, {}));
    // The first instance is held and the second is not. The whole deletion is refused, so the
    // first stays too.
    const CInstance aUnknown[] = {At(1.0f, 1.0f), At(7.0f, 7.0f)};
    EXPECT_FALSE(m_oForest.DeleteInstances(&m_oPine, aUnknown));
    // Only one instance is held at (1, 1), so naming it twice asks for one more than there is.
    const CInstance aTwice[] = {At(1.0f, 1.0f), At(1.0f, 1.0f)};
    EXPECT_FALSE(m_oForest.DeleteInstances(&m_oPine, aTwice));
    EXPECT_FALSE(m_oForest.MoveInstance(&m_oPine, At(7.0f, 7.0f), At(8.0f, 8.0f)));
    // The instance to move is held, but its new scale is negative, so the old one has to stay in
    // place.
    EXPECT_FALSE(m_oForest.MoveInstance(&m_oPine, At(1.0f, 1.0f), At(8.0f, 8.0f, -1.0f)));
    // The oak's addition does take effect, as the count of 2 further down shows, and equal
    // instances are both kept. It is the null tree that makes the whole expression false.
    EXPECT_FALSE(m_oForest.AddInstances(&m_oOak, aTwice) && m_oForest.AddInstances(nullptr, aTwice));
    EXPECT_EQ(m_oForest.GetInstances(&m_oPine)->size(), 2u);

    const CInstance aFirst[] = {At(1.0f, 1.0f)};
    EXPECT_TRUE(m_oForest.DeleteInstances(&m_oPine, aFirst));
    // Cell (0, 0) outlives its pine because the two oaks added above stand there too.
    EXPECT_EQ(CellsOf(m_oForest), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}}));
    // From column 1 to column 3: the cell left empty goes away and a new one is made.
    EXPECT_TRUE(m_oForest.MoveInstance(&m_oPine, At(150.0f, 1.0f), At(350.0f, 1.0f)));
    EXPECT_EQ(CellsOf(m_oForest), (std::vector<std::pair<int, int>>{{0, 0}, {0, 3}}));
    EXPECT_EQ(m_oForest.GetInstances(&m_oOak)->size(), 2u);

    m_oForest.DeleteAllInstances();
    EXPECT_TRUE(m_oForest.GetCells().empty());
    // The list is empty but not null, since the tree itself stays registered.
    EXPECT_TRUE(m_oForest.GetInstances(&m_oPine)->empty());
}

TEST_F(CForestTest, FrameEndCountsFramesAndClearsTheFramesFlags)
{
    ASSERT_TRUE(Populate({At(1.0f, 1.0f)}, {}));
    m_oForest.AdvanceWind();
    EXPECT_TRUE(m_oForest.CellsChangedThisFrame());
    EXPECT_TRUE(m_oForest.WindAdvancedThisFrame());
    // Both flags hold until this call; reading them above did not clear them.
    m_oForest.FrameEnd();
    EXPECT_EQ(m_oForest.GetFrameIndex(), 1);
    EXPECT_FALSE(m_oForest.CellsChangedThisFrame());
    EXPECT_FALSE(m_oForest.WindAdvancedThisFrame());
}

TEST_F(CForestTest, GlobalWindReachesEveryRegisteredTree)
{
    // The strength is capped, 3 becoming 1, and the direction below is brought to unit length, (0,
    // 2, 0) becoming (0, 1, 0).
    m_oForest.SetGlobalWindStrength(3.0f);
    m_oForest.SetGlobalWindDirection(Vec3(0.0f, 2.0f, 0.0f));
    for (const CTree* pTree : {&m_oPine, &m_oOak})
    {
        EXPECT_EQ(pTree->GetWind().GetStrength(), 1.0f);
        EXPECT_EQ(pTree->GetWind().GetDirection(), Vec3(0.0f, 1.0f, 0.0f));
    }
    EXPECT_EQ(m_oForest.GetGlobalWindStrength(), 1.0f);
}

TEST_F(CForestTest, FreeSlotsComeBackLastInFirstOut)
{
    // Pushed as 2, 1, 0, so 0 is on top and comes back first, leaving two.
    for (int i = 2; i >= 0; --i)
    {
        m_oForest.PushFreeSlot(i);
    }
    int nSlot = -1;
    ASSERT_TRUE(m_oForest.PopFreeSlot(nSlot));
    EXPECT_EQ(nSlot, 0);
    EXPECT_EQ(m_oForest.GetFreeSlotCount(), 2u);
    m_oForest.ClearFreeSlots();
    EXPECT_FALSE(m_oForest.PopFreeSlot(nSlot));
}

namespace
{

// One tree of two levels of detail in group 1 and one each in group 2 and the leaf cards, none in group
// 3, with the distances 250, 800, 1000 and 1200; the camera at the origin looks along +x.
class CForestCullTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_oTree.SetExtents(CExtents(Vec3(-2.0f, -2.0f, 0.0f), Vec3(2.0f, 2.0f, 20.0f)));
        m_oTree.GetGeometry().m_auLodCounts = {2, 1, 0, 1};
        for (const CCore::EPresence ePresence :
             {CCore::PRESENCE_GROUP_1, CCore::PRESENCE_GROUP_2, CCore::PRESENCE_GROUP_4})
        {
            m_oTree.SetPresent(ePresence, true);
        }
        CCore::SLodProfile oProfile;
        oProfile.m_fHighDetail = 250.0f;
        oProfile.m_f3dEnd = 800.0f;
        oProfile.m_fBillboardStart = 1000.0f;
        oProfile.m_fBillboardEnd = 1200.0f;
        oProfile.m_bPresent = true;
        ASSERT_TRUE(m_oTree.SetLodRange(oProfile));
        ASSERT_TRUE(m_oForest.RegisterTree(&m_oTree));
        // Registered second and given no profile or bounds, so a test can see what the lack of
        // either does.
        ASSERT_TRUE(m_oForest.RegisterTree(&m_oUnprofiled));
        Look(Vec3(), Vec3(1.0f, 0.0f, 0.0f));
    }

    // Works out the cells' bounds at once, so a test can cull straight after it. A test that
    // changes instances later has to do that itself.
    void Populate(const CList<CInstance>& vTrees, const CList<CInstance>& vUnprofiled = {})
    {
        CTree* const apOrder[] = {&m_oTree, &m_oUnprofiled};
        const CList<CInstance> avLists[] = {vTrees, vUnprofiled};
        ASSERT_TRUE(m_oForest.Populate(apOrder, avLists));
        m_oForest.RecomputeCellExtents();
    }

    // A default matrix in place of the projection stands for a view without a frustum. The
    // reference point follows the eye, so level-of-detail distances are measured from the camera.
    void Look(const Vec3& vEye, const Vec3& vTarget, bool bProjection = true)
    {
        const Mat4 mProjection = bProjection ? Testing::Perspective(1.0f, 1.5f, 1.0f, 2000.0f) : Mat4{};
        m_oView.Set(vEye, mProjection, Testing::LookAt(vEye, vTarget), 1.0f, 2000.0f);
        m_oView.SetLodRefPoint(vEye);
    }

    // The x positions in the order the cull gave them, which need not be the order of population.
    // Index 0 is m_oTree and 1 is m_oUnprofiled.
    std::vector<float> VisibleXs(std::size_t uTree = 0) const
    {
        std::vector<float> vXs;
        for (const CCullResults::SInstance& oInstance : m_oResults.GetVisibleInstances()[uTree])
        {
            vXs.push_back(oInstance.m_oInstance.GetPos().x);
        }
        return vXs;
    }

    CTree m_oTree;
    CTree m_oUnprofiled;
    CForest m_oForest;
    CView m_oView;
    CCullResults m_oResults;
};

using Cells = CList<CCullResults::SCellKey>;

} // namespace

// Up to the 3D end an instance is drawn in full with its levels spread from the high-detail distance; to
// the billboard start at its lowest level, fading out; beyond, and outside the frustum, not in 3D.
TEST_F(CForestCullTest, DistanceChoosesLevelOfDetailAndFade)
{
    // The trees at 1100 and 1300 lie past the billboard start of 1000, and the one at (100, 300)
    // is well to the side of the view along +x, so four of the seven are expected in 3D.
    Populate({At(100.0f, 0.0f), At(700.0f, 0.0f), At(900.0f, 0.0f), At(950.0f, 0.0f), At(1100.0f, 0.0f),
              At(1300.0f, 0.0f), At(100.0f, 300.0f)});
    m_oForest.CullAndComputeLOD(m_oView, m_oResults);
    struct Case
    {
        float m_fFade;
        std::array<int, 4> m_aiIndices;
        float m_fGroup1Value;
    };
    // The last value falls from 1 at 250 to 0 at 800: at 700 it is 1 - 450 / 550, about 0.18. The
    // fade then runs from 1 at 800 to -1 at 1000, so 900 gives 1 - 2 * 100 / 200 = 0 and 950 gives
    // -0.5.
    const std::vector<Case> vCases = {
        {1.0f, {0, 0, 0, -1}, 1.0f},
        {1.0f, {1, 0, 0, -1}, 1.0f - 450.0f / 550.0f},
        {0.0f, {1, 0, 0, -1}, 0.0f},
        {-0.5f, {1, 0, 0, -1}, 0.0f},
    };
    // Has to stop the test on a mismatch, since the loop below indexes the results by case.
    ASSERT_EQ(VisibleXs(), (std::vector<float>{100.0f, 700.0f, 900.0f, 950.0f}));
    for (std::size_t i = 0; i < vCases.size(); ++i)
    {
        SCOPED_TRACE(VisibleXs()[i]);
        const CCullResults::SInstance& oInstance = m_oResults.GetVisibleInstances()[0][i];
        EXPECT_NEAR(oInstance.m_fFade, vCases[i].m_fFade, 1e-4f);
        for (std::size_t uKind = 0; uKind < 4; ++uKind)
        {
            EXPECT_EQ(oInstance.m_aiLodIndices[uKind], vCases[i].m_aiIndices[uKind]) << "kind " << uKind;
        }
        EXPECT_NEAR(oInstance.m_afLodValues[0], vCases[i].m_fGroup1Value, 1e-4f);
    }
    // The tree at x = 1300 is in another cell, and that cell is past the billboard end of 1200, so
    // it is not listed.
    EXPECT_EQ(m_oResults.GetVisibleCells(), (Cells{{0, 0}}));
    EXPECT_TRUE(m_oResults.GetVisibleInstances()[1].empty());
}

// Each cull lists the cells that came into view and those that left since the one before, and stamps the
// cells it sees with the frame.
TEST_F(CForestCullTest, CellsEnterAndLeaveTheViewBetweenCulls)
{
    // No cell size is set in this fixture, so the default holds; it puts these three trees in
    // columns 0, 1 and 2 of row 0, as the checks below rely on.
    Populate({At(100.0f, 0.0f), At(1400.0f, 0.0f), At(2450.0f, 0.0f)});
    m_oForest.CullAndComputeLOD(m_oView, m_oResults);
    EXPECT_EQ(m_oResults.GetCellsEntered(), (Cells{{0, 0}}));
    EXPECT_TRUE(m_oResults.GetCellsLeft().empty());

    // Moves the frame index from 0 to 1, which is the stamp the seen cell gets in the next cull.
    // The cell not yet seen keeps -1.
    m_oForest.FrameEnd();
    m_oForest.CullAndComputeLOD(m_oView, m_oResults);
    EXPECT_TRUE(m_oResults.GetCellsEntered().empty());
    EXPECT_TRUE(m_oResults.GetCellsLeft().empty());
    EXPECT_EQ(m_oForest.FindCell(0, 0)->GetFrameStamp(), 1);
    EXPECT_EQ(m_oForest.FindCell(0, 1)->GetFrameStamp(), -1);

    // From x = 1350 the tree at 1400 is 50 away. The one at 2450 is 1100 away, between the
    // billboard start and end, so its cell is visible while the tree is not in 3D. The tree at 100
    // is now behind the camera and its cell leaves.
    Look(Vec3(1350.0f, 0.0f, 0.0f), Vec3(2450.0f, 0.0f, 0.0f));
    m_oForest.CullAndComputeLOD(m_oView, m_oResults);
    EXPECT_EQ(m_oResults.GetVisibleCells(), (Cells{{0, 1}, {0, 2}}));
    EXPECT_EQ(m_oResults.GetCellsEntered(), (Cells{{0, 1}, {0, 2}}));
    EXPECT_EQ(m_oResults.GetCellsLeft(), (Cells{{0, 0}}));
    EXPECT_EQ(VisibleXs(), (std::vector<float>{1400.0f}));
}

// A projection keeps what lies behind the camera out; without one the distance alone decides. A tree whose
// profile was never set has nothing in 3D.
TEST_F(CForestCullTest, FrustumAndProfileDecideWhatIsIn3D)
{
    Populate({At(100.0f, 0.0f), At(-100.0f, 0.0f)}, {At(50.0f, 0.0f)});
    m_oForest.CullAndComputeLOD(m_oView, m_oResults);
    EXPECT_EQ(VisibleXs(), (std::vector<float>{100.0f}));
    EXPECT_EQ(m_oResults.GetVisibleCells(), (Cells{{0, 0}}));

    Look(Vec3(), Vec3(1.0f, 0.0f, 0.0f), false);
    m_oForest.CullAndComputeLOD(m_oView, m_oResults);
    // The tree at -100 was populated second but comes first, because its cell in column -1 sorts
    // before column 0.
    EXPECT_EQ(VisibleXs(), (std::vector<float>{-100.0f, 100.0f}));
    EXPECT_TRUE(VisibleXs(1).empty());

    Look(Vec3(), Vec3(-1.0f, 0.0f, 0.0f));
    m_oForest.CullAndComputeLOD(m_oView, m_oResults);
    EXPECT_EQ(VisibleXs(), (std::vector<float>{-100.0f}));
}

// A cull that skips blocks of instances whole sees what testing every instance would: each instance within
// the billboard start whose bounding sphere crosses the frustum, from eyes inside, between and outside the
// cells, looking every way, with and without a projection.
TEST_F(CForestCullTest, BlocksSeeWhatEachInstanceWouldSee)
{
    CList<CInstance> vTrees;
    for (int i = 0; i < 60; ++i)
    {
        for (int j = 0; j < 60; ++j)
        {
            // A grid 60 apart, shifted by up to 22 in x and 18 in y and scaled by 1, 2 or 3. The
            // shifts come from fixed formulas, so the layout is irregular but the same on every
            // run.
            vTrees.push_back(At(-1200.0f + 60.0f * i + static_cast<float>((i * 37 + j * 11) % 23),
                                -1200.0f + 60.0f * j + static_cast<float>((i * 13 + j * 29) % 19),
                                1.0f + static_cast<float>((i + j) % 3)));
        }
    }
    Populate(vTrees);
    // The last eye, at x = 5000, is more than 2600 from the nearest tree and looks away, so there
    // both sides have to come out empty.
    const std::vector<std::pair<Vec3, Vec3>> vLooks = {
        {Vec3(0.0f, 0.0f, 2.0f), Vec3(1.0f, 0.2f, 2.0f)},
        {Vec3(1190.0f, 10.0f, 5.0f), Vec3(0.0f, 900.0f, 0.0f)},
        {Vec3(-2000.0f, 300.0f, 50.0f), Vec3(0.0f, 0.0f, 0.0f)},
        {Vec3(600.0f, 600.0f, 300.0f), Vec3(650.0f, 620.0f, 0.0f)},
        {Vec3(5000.0f, 0.0f, 2.0f), Vec3(6000.0f, 0.0f, 2.0f)},
    };
    std::size_t uSeen = 0;
    for (const bool bProjection : {true, false})
    {
        for (const auto& [vEye, vTarget] : vLooks)
        {
            SCOPED_TRACE(testing::Message()
                         << vEye.x << ", " << vEye.y << (bProjection ? "" : " no projection"));
            Look(vEye, vTarget, bProjection);
            m_oForest.CullAndComputeLOD(m_oView, m_oResults);
            std::vector<std::pair<float, float>> vSeen;
            for (const CCullResults::SInstance& oInstance : m_oResults.GetVisibleInstances()[0])
            {
                vSeen.emplace_back(oInstance.m_oInstance.GetPos().x, oInstance.m_oInstance.GetPos().y);
            }
            std::vector<std::pair<float, float>> vExpected;
            for (const CInstance& oInstance : vTrees)
            {
                const Vec3 vOffset = oInstance.GetPos() - vEye;
                const float fScale = oInstance.GetScale();
                // The bounds run from (-2, -2, 0) to (2, 2, 20), so the sphere's centre is 10 up
                // and its radius is the square root of 2² + 2² + 10² = 108, both times the scale.
                // The distance, though, is taken from the instance's position and not from this
                // centre.
                const Vec3 vCentre = oInstance.GetPos() + Vec3(0.0f, 0.0f, 10.0f * fScale);
                if (vOffset.x * vOffset.x + vOffset.y * vOffset.y + vOffset.z * vOffset.z <
                        1000.0f * 1000.0f &&
                    m_oView.ClassifySphere(vCentre, std::sqrt(108.0f) * fScale) != CView::EFrustum::Outside)
                {
                    vExpected.emplace_back(oInstance.GetPos().x, oInstance.GetPos().y);
                }
            }
            // The cull lists by cell and the loop above by grid position, so both are sorted
            // before they are compared.
            std::sort(vSeen.begin(), vSeen.end());
            std::sort(vExpected.begin(), vExpected.end());
            EXPECT_EQ(vSeen, vExpected);
            uSeen += vSeen.size();
        }
    }
    // Guards against comparisons that match only because both sides are empty.
    EXPECT_GT(uSeen, 1000u);
}

// The instances of a tree that changed in a cell wait for the cells' bounds to be worked out again.
TEST_F(CForestCullTest, ChangedInstancesAreSeenOnceTheBoundsAreWorkedOutAgain)
{
    Populate({At(100.0f, 0.0f)});
    const CInstance oAdded = At(200.0f, 0.0f);
    ASSERT_TRUE(m_oForest.AddInstances(&m_oTree, std::span(&oAdded, 1)));
    m_oForest.CullAndComputeLOD(m_oView, m_oResults);
    // The tree at 100, there from the start, is missing as well: the addition holds back all of
    // that tree's instances in the cell, not just the new one.
    EXPECT_TRUE(VisibleXs().empty());
    m_oForest.RecomputeCellExtents();
    m_oForest.CullAndComputeLOD(m_oView, m_oResults);
    EXPECT_EQ(VisibleXs(), (std::vector<float>{100.0f, 200.0f}));
}

// A tree without bounds is in no frustum, even in a cell wholly inside one; without a projection the
// distance alone decides for it too.
TEST_F(CForestCullTest, ATreeWithoutBoundsIsInNoFrustum)
{
    // Takes over the other tree's distances, so that the lack of bounds is the one thing left to
    // keep this tree out.
    ASSERT_TRUE(m_oUnprofiled.SetLodRange(m_oTree.GetLodProfile()));
    // Both trees share a cell, and the bounds of that cell come from the first one alone.
    Populate({At(100.0f, 0.0f)}, {At(100.0f, 1.0f)});
    m_oForest.CullAndComputeLOD(m_oView, m_oResults);
    EXPECT_EQ(VisibleXs(), (std::vector<float>{100.0f}));
    EXPECT_TRUE(VisibleXs(1).empty());

    Look(Vec3(), Vec3(1.0f, 0.0f, 0.0f), false);
    m_oForest.CullAndComputeLOD(m_oView, m_oResults);
    EXPECT_EQ(VisibleXs(1), (std::vector<float>{100.0f}));
}
