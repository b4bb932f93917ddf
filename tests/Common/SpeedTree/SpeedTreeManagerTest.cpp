/*
 * Drives a tree manager holding one forest and checks what can be read back from it. Most tests
 * write a sample tree file, hand its path to LoadForest or LoadTreeFile, and then look at the
 * result through the forest, the reader found for that path, or the output arguments. The path
 * string links those calls, so a test keeps using the one that WriteTree returned. The fixture
 * supplies the manager, except in the block-counting test, which makes its own so that it can
 * destroy it.
 */
#include "Common/SpeedTree/SpeedTreeManager.h"

#include "Corvane/Core/Memory.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Math/Matrix44.h"
#include "Corvane/Physics/ShapeDesc.h"
#include "tests/Support/SpeedTree/TreeManagerFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Corvane;

namespace
{

class SpeedTreeManagerTest : public TreeManagerFixture
{
};

const Math::Vector4 s_vNoAmbient(0.0f, 0.0f, 0.0f, 0.0f);

Math::Vector4 AmbientOf(const Graphics::MaterialManager::MaterialHolder& pMaterial)
{
    // The holder is followed without a null test, so pass only filled entries; an empty entry has
    // to be compared with nullptr instead.
    return pMaterial->GetResource()->GetDefinition().GetVector(Core::StringId("ForestAmbient"));
}

} // namespace

TEST_F(SpeedTreeManagerTest, CreateMakesTheFourDeclarationsTheProfileAndOneForestNotLoaded)
{
    struct Row
    {
        SpeedTreeManager::Declaration eDeclaration;
        std::uint32_t uSize;
        std::uint32_t uCount;
        std::size_t uElements;
    };
    // Columns are the size, the count and the number of elements. The sizes 48 and 52 also fix how
    // many bytes the vertex buffers of a tree file take per vertex, so a change here has to agree
    // with the stored files.
    const Row aRows[] = {{SpeedTreeManager::E_DECLARATION_TREE_GEOMETRY_A, 48, 1, 6},
                         {SpeedTreeManager::E_DECLARATION_TREE_GEOMETRY_B, 52, 2, 6},
                         {SpeedTreeManager::E_DECLARATION_LEAF_CARDS, 48, 1, 6},
                         {SpeedTreeManager::E_DECLARATION_BILLBOARDS, 20, 1, 3}};
    for (const Row& oRow : aRows)
    {
        SCOPED_TRACE(oRow.eDeclaration);
        const Graphics::VertexDeclaration& oDeclaration = *m_pManager->GetDeclaration(oRow.eDeclaration);
        EXPECT_EQ(oDeclaration.GetSize(), oRow.uSize);
        EXPECT_EQ(oDeclaration.GetCount(), oRow.uCount);
        EXPECT_EQ(oDeclaration.GetElements().size(), oRow.uElements);
        EXPECT_NE(oDeclaration.GetId(), 0u);
    }
    const SpeedTree::CCore::SLodProfile& oProfile = m_pManager->GetLodProfile();
    EXPECT_EQ(oProfile.m_fHighDetail, 250.0f);
    EXPECT_EQ(oProfile.m_fBillboardEnd, 1200.0f);
    // The spans are differences between neighbouring distances: with 3D ending at 800 and
    // billboards starting at 1000, 800 - 250 = 550 and 1200 - 1000 = 200.
    EXPECT_EQ(oProfile.m_f3dSpan, 550.0f);
    EXPECT_EQ(oProfile.m_fBillboardSpan, 200.0f);
    EXPECT_EQ(m_pManager->GetForestCount(), 1u);
    EXPECT_FALSE(m_pManager->IsForestReady(0));
    // Number 1 is already past the only forest, and the answer is a plain false, the same as for a
    // forest not yet loaded.
    EXPECT_FALSE(m_pManager->IsForestReady(1));
    // A manager that was never created still answers with a default profile, whose billboard start
    // of 1300 lies past even the billboard end of 1200 checked above.
    EXPECT_EQ(SpeedTreeManager().GetLodProfile().m_fBillboardStart, 1300.0f) << "before Create";
    EXPECT_NE(SpeedTreeManager().Create(0), CV_OK);
}

TEST_F(SpeedTreeManagerTest, SetLodRangeKeepsTheDistancesAndTurnsTheDensityIntoAnInterval)
{
    m_pManager->SetLodRange(100.0f, 200.0f, 300.0f, 400.0f, 0.25f);
    EXPECT_EQ(m_pManager->GetLodProfile().m_f3dSpan, 100.0f);
    EXPECT_EQ(m_pManager->GetLodProfile().m_fBillboardSpan, 100.0f);
    // The interval is 1 / density cut to a whole number: 0.25 gives 4 and 0.3 gives 3.33, so 3. A
    // density of 2 would give 0.5 but is held at 1, 1e-30 is held at the largest 32-bit value, and
    // zero, negative and NaN densities give 0.
    const std::pair<float, std::uint32_t> aDensities[] = {
        {0.25f, 4}, {2.0f, 1}, {-1.0f, 0},           {0.0f, 0},
        {0.3f, 3},  {0.5f, 2}, {1e-30f, UINT32_MAX}, {std::nanf(""), 0}};
    for (const auto& [fDensity, uInterval] : aDensities)
    {
        SCOPED_TRACE(fDensity);
        m_pManager->SetLodRange(100.0f, 200.0f, 300.0f, 400.0f, fDensity);
        EXPECT_EQ(m_pManager->GetBillboardDensityInterval(), uInterval);
    }
}

// A forest number past the forests is answered as each operation says, and nothing is touched.
TEST_F(SpeedTreeManagerTest, ABadForestNumberIsAnsweredWithoutTouchingAnything)
{
    const std::string sPath = WriteTree("PINE.CST", TreeFileBuilder());
    const Graphics::ForestDescription oForest = Describe({{sPath, {At(0.0f, 0.0f)}}});
    EXPECT_EQ(m_pManager->LoadForest(1, oForest), CV_E_FAILED);
    // Forest 0 is loaded with one tree so that the calls below, all made with number 1, have
    // something they could wrongly change.
    EXPECT_EQ(m_pManager->LoadForest(0, oForest), CV_OK);
    EXPECT_EQ(m_pManager->FindBaseTree(1, sPath.c_str()), -1);
    EXPECT_EQ(m_pManager->AddTreeInstances(1, 0, {At(5.0f, 5.0f)}), CV_E_FAILED);
    EXPECT_EQ(m_pManager->RemoveTreeInstances(1, 0, {At(0.0f, 0.0f)}), CV_E_FAILED);
    EXPECT_EQ(m_pManager->MoveTreeInstance(1, 0, At(0.0f, 0.0f), At(1.0f, 1.0f)), CV_E_FAILED);
    std::vector<Physics::ShapeDesc> vShapes;
    m_pManager->GetCollisionShapes(1, vShapes, 0);
    EXPECT_TRUE(vShapes.empty());
    m_pManager->UpdateView(1, 0, 0, Math::Matrix44(), Math::Matrix44(), 1.0f, 100.0f);
    // Forest 0 has not been culled yet at this point, so an empty list shows that the call for
    // number 1 did not fall through to it.
    EXPECT_TRUE(m_pManager->GetForest(0)->GetCullResults(0)->GetVisibleCells().empty()) << "no view culled";
    m_pManager->UpdateBillboards(1);
    m_pManager->GetCollisionShapes(0, vShapes, 0);
    EXPECT_EQ(vShapes.size(), 1u) << "forest 0 as it was";

    // A good number: the view is set from the camera position the engine gave and culled.
    m_pManager->SetCameraPosition(Math::Vector3(0.0f, 0.0f, 2.0f));
    // Both matrices are left at their defaults; the position expected below can only come from
    // SetCameraPosition, which therefore has to be called before the view is updated.
    m_pManager->UpdateView(0, 0, 0, Math::Matrix44(), Math::Matrix44(), 1.0f, 100.0f);
    EXPECT_EQ(m_pManager->GetForest(0)->GetView(0).GetCameraPos(), SpeedTree::Vec3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(m_pManager->GetForest(0)->GetCullResults(0)->GetVisibleCells().size(), 1u);
}

// The table holds one reader per path, compared byte for byte.
TEST_F(SpeedTreeManagerTest, TheTreeFileTableKeepsTheFirstReaderOfAPath)
{
    const std::string sPath = WriteTree("PINE.CST", TreeFileBuilder());
    ASSERT_EQ(m_pManager->LoadTreeFile(Core::VirtualPath(sPath), nullptr), CV_OK);
    TreeFileReader* pFirst = m_pManager->FindTreeFile(sPath);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(m_pManager->LoadTreeFile(Core::VirtualPath(sPath), nullptr), CV_OK);
    // The same pointer after a second successful load means that the reader was kept, so pointers
    // obtained earlier still match the table.
    EXPECT_EQ(m_pManager->FindTreeFile(sPath), pFirst);
    EXPECT_TRUE(m_pManager->HasTreeFile(Core::VirtualPath(sPath)));
    EXPECT_FALSE(m_pManager->HasTreeFile("data:/trees/pine.cst")) << "letter case counts";
    EXPECT_NE(m_pManager->LoadTreeFile("DATA:/TREES/NONE.CST", nullptr), CV_OK);
    m_pManager->UnloadAll();
    EXPECT_FALSE(m_pManager->HasTreeFile(Core::VirtualPath(sPath)));
}

TEST_F(SpeedTreeManagerTest, TreeAmbientGoesIntoTheFilledMaterialsOfListsTwoAndThree)
{
    const std::string sPath = WriteTree("PINE.CST", TreeFileBuilder());
    // Set before the file is loaded, this has no later effect: the manager does not remember it
    // for the load that follows, and the check for no ambient below depends on that.
    m_pManager->SetTreeAmbient(Core::VirtualPath(sPath), 0.1f, 0.2f, 0.3f, 0.4f);
    ASSERT_EQ(m_pManager->LoadTreeFile(Core::VirtualPath(sPath), nullptr), CV_OK);
    m_pManager->SetTreeAmbient("DATA:/TREES/OTHER.CST", 1.0f, 1.0f, 1.0f, 1.0f);
    m_pManager->SetTreeAmbient("DATA:/TREES/BUSH.CSI", 1.0f, 1.0f, 1.0f, 1.0f);
    const BaseTreeRecord& oRecord = m_pManager->FindTreeFile(sPath)->GetRecord();
    EXPECT_EQ(AmbientOf(oRecord.m_avMaterials[1][0]), s_vNoAmbient) << "only a loaded path's";
    m_pManager->SetTreeAmbient(Core::VirtualPath(sPath), 0.1f, 0.2f, 0.3f, 0.4f);
    // The lists are counted from 1 in the test name but from 0 in the array, so lists two and
    // three are indices 1 and 2.
    EXPECT_EQ(AmbientOf(oRecord.m_avMaterials[0][0]), s_vNoAmbient) << "list 1 is left alone";
    EXPECT_EQ(AmbientOf(oRecord.m_avMaterials[1][0]), Math::Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    // The second entry of list two has no material, so setting the ambient has to step over it.
    EXPECT_EQ(oRecord.m_avMaterials[1][1], nullptr);
    EXPECT_EQ(AmbientOf(oRecord.m_avMaterials[2][0]), Math::Vector4(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(SpeedTreeManagerTest, TheWindStateIsTheFirstLoadedForestsOwnWind)
{
    Graphics::TreeManager::WindState oState;
    // Both fields start at values the call would not leave by accident: 7 shows whether the array
    // was written, and a valid flag of 1 shows that it is actively cleared when no forest is
    // loaded.
    oState.m_afValues.fill(7.0f);
    oState.m_uValid = 1;
    m_pManager->GetWindState(oState);
    EXPECT_EQ(oState.m_uValid, 0);
    EXPECT_EQ(oState.m_afValues[11], 7.0f) << "the values stay as they were";

    ASSERT_EQ(
        m_pManager->LoadForest(0, Describe({{WriteTree("PINE.CST", TreeFileBuilder()), {At(0.0f, 0.0f)}}})),
        CV_OK);
    // The direction is set before time advances, so that the advance computes the table from it.
    m_pManager->SetWindDirection(0.0f, 1.0f, 0.0f);
    m_pManager->AdvanceWind(2.0f);
    m_pManager->GetWindState(oState);
    EXPECT_EQ(oState.m_uValid, 1);
    const SpeedTree::CWind::SShaderTable& afTable = Forest().GetKitForest().GetWind().GetShaderTable();
    // Maps the twelve values handed out to entries of the wind's larger shader table, which are
    // not contiguous: value 2 comes from entry 3 and value 11 from entry 21.
    const int aiEntries[] = {0, 1, 3, 4, 7, 8, 9, 10, 17, 18, 20, 21};
    for (std::size_t i = 0; i < 12; ++i)
    {
        EXPECT_EQ(oState.m_afValues[i], afTable[static_cast<std::size_t>(aiEntries[i])]) << i;
    }
    // Without this, a table left entirely at zero would satisfy the comparisons above.
    EXPECT_NE(oState.m_afValues[1], 0.0f) << "the wind blows along y at time 2";
}

// The kit takes its blocks from the engine's allocator: a second round of loading and unloading ends with
// as many out as the first, and destroying the forests gives the rest back.
TEST_F(SpeedTreeManagerTest, TwoLoadAndUnloadRoundsLeaveTheKitsBlocksAsOneDoes)
{
    const int iCategory = SpeedTreeManager::s_iKitMemoryCategory;
    Core::StrongPtr<SpeedTreeManager> pManager(new SpeedTreeManager());
    // Counted after the constructor but before Create, so the blocks Create takes must also be
    // returned by Destroy. Blocks held by the fixture's own manager are part of this figure and
    // cancel out.
    const std::size_t uBefore = Core::Memory::GetLiveBlocks(iCategory);
    ASSERT_EQ(pManager->Create(1), CV_OK);
    const Graphics::ForestDescription oForest =
        Describe({{WriteTree("PINE.CST", TreeFileBuilder()), {At(0.0f, 0.0f), At(2000.0f, 0.0f)}}});
    std::size_t auAfter[2] = {0, 0};
    for (std::size_t& uAfter : auAfter)
    {
        ASSERT_EQ(pManager->LoadForest(0, oForest), CV_OK);
        // Proves that loading really draws on this category; otherwise the equal counts below
        // would hold trivially.
        EXPECT_GT(Core::Memory::GetLiveBlocks(iCategory), uBefore);
        pManager->UnloadAll();
        uAfter = Core::Memory::GetLiveBlocks(iCategory);
    }
    // Blocks may remain after the first unload, so the count is compared with the previous round
    // and not with uBefore; only growth from round to round would be a leak.
    EXPECT_EQ(auAfter[1], auAfter[0]);
    pManager->Destroy();
    EXPECT_EQ(Core::Memory::GetLiveBlocks(iCategory), uBefore);
}
