#include "Platform/SpeedTree/CForest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
    EXPECT_EQ(m_oForest.GetBaseTrees(), (CList<CTree*>{&m_oOak, &oBirch}));
}

// Rows follow y and columns x, rounded down; the cells come sorted by row, then column, and each cell
// lists its trees in the forest's order whatever order the population named them in.
TEST_F(CForestTest, PopulationFillsCellsSortedByRowThenColumn)
{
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
    EXPECT_EQ(oBox.Min(), Vec3(249.0f, 9.0f, 0.0f));
    EXPECT_EQ(oBox.Max(), Vec3(261.0f, 21.0f, 10.0f)); // the oak has no bounds of its own
}

TEST_F(CForestTest, RefusedPopulationsChangeNothing)
{
    ASSERT_TRUE(Populate({At(1.0f, 1.0f)}, {}));
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Populate({At(fNaN, 1.0f)}, {}));
    EXPECT_FALSE(Populate({At(1.0f, 1.0f, 0.0f)}, {}));
    EXPECT_FALSE(Populate({}, {At(std::numeric_limits<float>::infinity(), 1.0f)}));
    CTree oStranger;
    CTree* const apStranger[] = {&oStranger};
    const CList<CInstance> avOne[] = {{At(5.0f, 5.0f)}};
    EXPECT_FALSE(m_oForest.Populate(apStranger, avOne));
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
    const CInstance aUnknown[] = {At(1.0f, 1.0f), At(7.0f, 7.0f)};
    EXPECT_FALSE(m_oForest.DeleteInstances(&m_oPine, aUnknown));
    const CInstance aTwice[] = {At(1.0f, 1.0f), At(1.0f, 1.0f)};
    EXPECT_FALSE(m_oForest.DeleteInstances(&m_oPine, aTwice));
    EXPECT_FALSE(m_oForest.MoveInstance(&m_oPine, At(7.0f, 7.0f), At(8.0f, 8.0f)));
    EXPECT_FALSE(m_oForest.MoveInstance(&m_oPine, At(1.0f, 1.0f), At(8.0f, 8.0f, -1.0f)));
    EXPECT_FALSE(m_oForest.AddInstances(&m_oOak, aTwice) && m_oForest.AddInstances(nullptr, aTwice));
    EXPECT_EQ(m_oForest.GetInstances(&m_oPine)->size(), 2u);

    const CInstance aFirst[] = {At(1.0f, 1.0f)};
    EXPECT_TRUE(m_oForest.DeleteInstances(&m_oPine, aFirst));
    EXPECT_EQ(CellsOf(m_oForest), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}}));
    EXPECT_TRUE(m_oForest.MoveInstance(&m_oPine, At(150.0f, 1.0f), At(350.0f, 1.0f)));
    EXPECT_EQ(CellsOf(m_oForest), (std::vector<std::pair<int, int>>{{0, 0}, {0, 3}}));
    EXPECT_EQ(m_oForest.GetInstances(&m_oOak)->size(), 2u);

    m_oForest.DeleteAllInstances();
    EXPECT_TRUE(m_oForest.GetCells().empty());
    EXPECT_TRUE(m_oForest.GetInstances(&m_oPine)->empty());
}

TEST_F(CForestTest, FrameEndCountsFramesAndClearsTheFramesFlags)
{
    ASSERT_TRUE(Populate({At(1.0f, 1.0f)}, {}));
    m_oForest.AdvanceWind();
    EXPECT_TRUE(m_oForest.CellsChangedThisFrame());
    EXPECT_TRUE(m_oForest.WindAdvancedThisFrame());
    m_oForest.FrameEnd();
    EXPECT_EQ(m_oForest.GetFrameIndex(), 1);
    EXPECT_FALSE(m_oForest.CellsChangedThisFrame());
    EXPECT_FALSE(m_oForest.WindAdvancedThisFrame());
}

TEST_F(CForestTest, GlobalWindReachesEveryRegisteredTree)
{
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
