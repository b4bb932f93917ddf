#include "Common/SpeedTree/ForestState.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/Mesh.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Matrix44.h"
#include "Corvane/Physics/ShapeDesc.h"
#include "tests/Support/SpeedTree/TreeManagerFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr float s_fPi = 3.14159265f;

class ForestStateTest : public TreeManagerFixture
{
protected:
    std::vector<Physics::ShapeDesc> Shapes() const
    {
        std::vector<Physics::ShapeDesc> vShapes;
        Forest().GetCollisionShapes(vShapes, 7);
        return vShapes;
    }
    std::size_t InstancesOf(int iBaseTree) const
    {
        return Forest()
            .GetKitForest()
            .GetInstances(Forest().GetKitForest().GetBaseTrees()[iBaseTree])
            ->size();
    }
    void WriteModel(const char* szFile, const char* szText) const
    {
        m_oData.WriteFile(std::string("TREES/") + szFile, szText);
    }
};

} // namespace

// One tree file, three instances, one without collision: one base tree, three kit instances, and the
// capsules of the other two.
TEST_F(ForestStateTest, AForestOfOneTreeFileHasCapsulesForItsInstancesWithCollisionOnly)
{
    const std::string sPath = WriteTree("PINE.CST", TreeFileBuilder());
    ASSERT_EQ(
        m_pManager->LoadForest(0, Describe({{sPath, {At(0.0f, 0.0f), At(10.0f, 0.0f, 0), At(20.0f, 0.0f)}}})),
        CV_OK);
    EXPECT_TRUE(m_pManager->IsForestReady(0));
    ASSERT_EQ(Forest().GetKitForest().GetBaseTrees().size(), 1u);
    EXPECT_EQ(InstancesOf(0), 3u);
    EXPECT_EQ(m_pManager->FindBaseTree(0, sPath.c_str()), 0);
    EXPECT_EQ(m_pManager->FindBaseTree(0, "data:/trees/pine.cst"), -1) << "letter case counts";
    const std::vector<Physics::ShapeDesc> vShapes = Shapes();
    ASSERT_EQ(vShapes.size(), 2u);
    EXPECT_EQ(vShapes[0].m_eType, Physics::ShapeDesc::E_SHAPE_CAPSULE);
    EXPECT_EQ(vShapes[0].m_uTag, 7u);
    EXPECT_EQ(vShapes[1].m_oLocalPose.GetTranslation().x, 20.0f);
    for (const ForestState::Entity eEntity :
         {ForestState::E_ENTITY_MESH_MAIN_0, ForestState::E_ENTITY_BILLBOARDS_MAIN_1})
    {
        EXPECT_EQ(Forest().GetEntity(eEntity)->GetParent(), m_pParent.Get());
    }
    EXPECT_TRUE(Forest().IsViewDirty(3));
    Forest().Unload();
    EXPECT_FALSE(m_pManager->IsForestReady(0));
    EXPECT_EQ(Forest().GetEntity(ForestState::E_ENTITY_MESH_MAIN_0)->GetParent(), nullptr);
    EXPECT_TRUE(Forest().GetRecords().empty());
}

// The test compares places: an instance with collision at the place of one without gets none either.
TEST_F(ForestStateTest, TwoInstancesAtOnePlaceOneWithoutCollisionHaveNoCapsules)
{
    const std::string sPath = WriteTree("PINE.CST", TreeFileBuilder());
    ASSERT_EQ(m_pManager->LoadForest(
                  0, Describe({{sPath, {At(5.0f, 5.0f, 0), At(5.0f, 5.0f, 1), At(9.0f, 9.0f)}}})),
              CV_OK);
    const std::vector<Physics::ShapeDesc> vShapes = Shapes();
    ASSERT_EQ(vShapes.size(), 1u);
    EXPECT_EQ(vShapes[0].m_oLocalPose.GetTranslation().x, 9.0f);
}

// A capsule's centres turn with the instance's quantised rotation and grow with its scale; its length runs
// from tip to tip. Centres at one place give a capsule standing upright as the shape is made, not a NaN.
TEST_F(ForestStateTest, CapsulesTurnWithTheInstanceAndCentresAtOnePlaceGiveTheIdentity)
{
    TreeFileBuilder oTree;
    oTree.vCapsules = {{0.5f, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 4.0f}},
                       {0.25f, {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 2.0f}}};
    const std::string sPath = WriteTree("OAK.CST", oTree);
    ASSERT_EQ(m_pManager->LoadForest(0, Describe({{sPath, {At(100.0f, 50.0f, 1, 0.5f * s_fPi, 2.0f)}}})),
              CV_OK);
    const std::vector<Physics::ShapeDesc> vShapes = Shapes();
    ASSERT_EQ(vShapes.size(), 2u);
    // A quarter turn: (1, 0) goes to (cos, -sin) = (0, -1), scaled by 2.
    const Vector3 vMiddle = vShapes[0].m_oLocalPose.GetTranslation();
    EXPECT_NEAR(vMiddle.x, 100.0f, 1e-4f);
    EXPECT_NEAR(vMiddle.y, 48.0f, 1e-4f);
    EXPECT_NEAR(vMiddle.z, 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(vShapes[0].m_fLength, 8.0f + 2.0f * 0.5f * 2.0f);
    EXPECT_FLOAT_EQ(vShapes[0].m_fRadius, 1.0f);
    const Vector3 vAxis = vShapes[0].m_oLocalPose.TransformVector(Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(vAxis.z, 1.0f, 1e-5f) << "+Y onto the axis";
    EXPECT_EQ(vShapes[1].m_oLocalPose.TransformVector(Vector3(0.0f, 1.0f, 0.0f)), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(vShapes[1].m_fLength, 1.0f);
}

// The upper-cased extension chooses: a tree file, a model, or nothing.
TEST_F(ForestStateTest, TheExtensionChoosesTheKindOfTree)
{
    WriteTree("PINE.cst", TreeFileBuilder());
    WriteModel("BUSH.CSI",
               "-- a model with a mesh below its root\nBUSH\nTrunk 0 0 1\nLeaves 0 0 2 1 Trunk\n");
    WriteModel("POLE.CSI", "POLE\nTop 0 0 5\n");
    WriteModel("NAMELESS.CSI", "-- no root\n");
    WriteTree("SPRUCE.SRT", TreeFileBuilder());
    WriteTree("NOEXT", TreeFileBuilder());
    const Entries vEntries = {{"DATA:/TREES/BUSH.CSI", {At(0.0f, 0.0f)}},
                              {"DATA:/TREES/NAMELESS.CSI", {At(1.0f, 0.0f)}},
                              {"DATA:/TREES/NOEXT", {At(2.0f, 0.0f)}},
                              {"DATA:/TREES/PINE.cst", {At(3.0f, 0.0f)}},
                              {"DATA:/TREES/POLE.CSI", {At(4.0f, 0.0f)}},
                              {"DATA:/TREES/SPRUCE.SRT", {At(5.0f, 0.0f)}},
                              {"", {At(6.0f, 0.0f)}}};
    ASSERT_EQ(m_pManager->LoadForest(0, Describe(vEntries)), CV_OK);
    const auto& vTrees = Forest().GetKitForest().GetBaseTrees();
    ASSERT_EQ(vTrees.size(), 3u);
    EXPECT_STREQ(vTrees[0]->GetFilename(), "DATA:/TREES/BUSH.CSI");
    EXPECT_STREQ(vTrees[1]->GetFilename(), "DATA:/TREES/PINE.cst");
    EXPECT_STREQ(vTrees[2]->GetFilename(), "DATA:/TREES/POLE.CSI");
    const std::vector<BaseTreeRecord>& vRecords = Forest().GetRecords();
    ASSERT_EQ(vRecords.size(), 3u);
    ASSERT_NE(vRecords[0].m_pMeshNode, nullptr);
    EXPECT_EQ(vRecords[0].m_pMeshNode->GetName(), Core::StringId("Leaves")) << "the first mesh of the model";
    EXPECT_EQ(vRecords[2].m_pMeshNode, nullptr) << "a model without a mesh loads without one";
    EXPECT_EQ(vTrees[2]->GetGeometry().m_auLodCounts[0], 1u);
    EXPECT_TRUE(vTrees[2]->IsPresent(SpeedTree::CCore::PRESENCE_GROUP_1));
    EXPECT_EQ(vTrees[2]->GetExtents().Max(), SpeedTree::Vec3(10.0f, 10.0f, 20.0f));
    EXPECT_EQ(InstancesOf(1), 1u);
}

// The tree that moves slowest in the wind (the smallest third wind parameter) leads the forest's wind; a
// tie keeps the first, and the trees before the new lead follow the forest's wind.
TEST_F(ForestStateTest, TheWindReferenceMovesOnlyToATreeWithASmallerThirdParameter)
{
    struct Case
    {
        float fFirst;
        float fSecond;
        int iReference; // the base tree whose wind leads
    };
    for (const Case& oCase : {Case{2.0f, 1.0f, 1}, Case{1.0f, 1.0f, 0}, Case{1.0f, 3.0f, 0}})
    {
        SCOPED_TRACE(oCase.fSecond);
        TreeFileBuilder oFirst;
        oFirst.fWindFrequency = oCase.fFirst;
        TreeFileBuilder oSecond;
        oSecond.fWindFrequency = oCase.fSecond;
        m_pManager->UnloadAll();
        ASSERT_EQ(m_pManager->LoadForest(0, Describe({{WriteTree("A.CST", oFirst), {At(0.0f, 0.0f)}},
                                                      {WriteTree("B.CST", oSecond), {At(9.0f, 0.0f)}}})),
                  CV_OK);
        const auto& vTrees = Forest().GetKitForest().GetBaseTrees();
        EXPECT_EQ(Forest().GetReferenceWind(),
                  &vTrees[static_cast<std::size_t>(oCase.iReference)]->GetWind());
        EXPECT_EQ(Forest().GetKitForest().GetWind().GetFrequency(), std::min(oCase.fFirst, oCase.fSecond));
        EXPECT_TRUE(Forest().GetKitForest().IsWindEnabled());
        EXPECT_EQ(Forest().GetKitForest().GetGlobalWindStrength(), 0.5f);
        EXPECT_EQ(vTrees[0]->GetWind().GetLeader() != nullptr, oCase.iReference == 1);
    }
}

// A broken tree file gives no tree, the other files load; a refused level-of-detail profile gives no tree and
// takes no lead of the wind.
TEST_F(ForestStateTest, TreesThatDoNotLoadAreSkippedAndTheOthersLoad)
{
    TreeFileBuilder oBroken;
    oBroken.uImages = 65;
    oBroken.fWindFrequency = 0.1f;
    const std::string sBroken = WriteTree("BROKEN.CST", oBroken);
    const std::string sGood = WriteTree("GOOD.CST", TreeFileBuilder());
    ASSERT_EQ(m_pManager->LoadForest(
                  0, Describe({{sBroken, {At(0.0f, 0.0f)}}, {sGood, {At(9.0f, 0.0f), At(19.0f, 0.0f)}}})),
              CV_OK);
    EXPECT_FALSE(Core::DataCheck::GetReports().empty());
    ASSERT_EQ(Forest().GetKitForest().GetBaseTrees().size(), 1u);
    EXPECT_EQ(InstancesOf(0), 2u);
    EXPECT_EQ(m_pManager->FindBaseTree(0, sGood.c_str()), 0);

    m_pManager->SetLodRange(500.0f, 400.0f, 300.0f, 200.0f, 1.0f);
    ASSERT_EQ(m_pManager->LoadForest(0, Describe({{sGood, {At(0.0f, 0.0f)}}})), CV_OK);
    EXPECT_TRUE(Forest().GetKitForest().GetBaseTrees().empty());
    EXPECT_EQ(Forest().GetReferenceWind(), nullptr);
}

// Changes of instances need a base tree and instances the kit holds; added ones get capsules whatever flag
// they were given.
TEST_F(ForestStateTest, InstanceChangesMarkTheForestAndAddedInstancesGetCapsules)
{
    const std::string sPath = WriteTree("PINE.CST", TreeFileBuilder());
    ASSERT_EQ(m_pManager->LoadForest(0, Describe({{sPath, {At(0.0f, 0.0f, 0)}}})), CV_OK);
    EXPECT_FALSE(Forest().IsForestDirty());
    EXPECT_EQ(m_pManager->AddTreeInstances(0, 1, {At(5.0f, 5.0f)}), CV_E_FAILED);
    EXPECT_EQ(m_pManager->RemoveTreeInstances(0, 0, {At(7.0f, 7.0f)}), CV_E_FAILED);
    EXPECT_EQ(m_pManager->MoveTreeInstance(0, 0, At(7.0f, 7.0f), At(8.0f, 8.0f)), CV_E_FAILED);
    EXPECT_FALSE(Forest().IsForestDirty()) << "refusals change nothing";
    EXPECT_EQ(m_pManager->AddTreeInstances(0, 0, {At(5.0f, 5.0f, 0)}), CV_OK);
    EXPECT_TRUE(Forest().IsForestDirty());
    EXPECT_EQ(Shapes().size(), 1u);
    EXPECT_EQ(m_pManager->MoveTreeInstance(0, 0, At(5.0f, 5.0f), At(6.0f, 6.0f)), CV_OK);
    EXPECT_EQ(m_pManager->RemoveTreeInstances(0, 0, {At(0.0f, 0.0f)}), CV_OK);
    EXPECT_EQ(InstancesOf(0), 1u);
    EXPECT_EQ(Shapes().front().m_oLocalPose.GetTranslation().x, 6.0f);
}

TEST_F(ForestStateTest, EveryFrameEndsOnceForTheWindAndOnceForTheCulling)
{
    ASSERT_EQ(
        m_pManager->LoadForest(0, Describe({{WriteTree("PINE.CST", TreeFileBuilder()), {At(0.0f, 0.0f)}}})),
        CV_OK);
    const int iStart = Forest().GetKitForest().GetFrameIndex();
    m_pManager->AdvanceWind(0.5f);
    EXPECT_EQ(Forest().GetKitForest().GetWindTime(), 0.5f);
    m_pManager->InvalidateCulling();
    EXPECT_EQ(Forest().GetKitForest().GetFrameIndex(), iStart + 2);
    m_pManager->UnloadAll();
    m_pManager->InvalidateCulling();
    EXPECT_EQ(Forest().GetKitForest().GetFrameIndex(), iStart + 2) << "a forest not loaded has no frames";
}

namespace
{

// A camera at vEye looking along +x (its -Z), and what the engine's renderer hands the tree manager of it.
struct EngineView
{
    explicit EngineView(const Vector3& vEye)
        : m_vEye(vEye), m_oView(Math::Matrix34(Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f),
                                               Vector3(-1.0f, 0.0f, 0.0f), vEye)
                                    .GetRigidInverse()),
          m_oProjection(Math::Matrix44::Perspective(1.0f, 1.5f, 1.0f, 2000.0f))
    {
    }

    void Update(ForestState& oForest, std::uint32_t uView, std::uint32_t uLodView) const
    {
        oForest.UpdateView(uView, uLodView, m_vEye, m_oView, m_oProjection, 1.0f, 2000.0f);
    }

    Vector3 m_vEye;
    Math::Matrix44 m_oView;
    Math::Matrix44 m_oProjection;
};

std::vector<float> VisibleXs(const SpeedTree::CCullResults& oResults)
{
    std::vector<float> vXs;
    for (const SpeedTree::CCullResults::SInstance& oInstance : oResults.GetVisibleInstances()[0])
    {
        vXs.push_back(oInstance.m_oInstance.GetPos().x);
    }
    return vXs;
}

} // namespace

// A view is culled once after loading, then only when it changes or instances change; a shadow view takes
// the levels of detail of the view it follows. Before loading, nothing changes, not even the kit's view.
TEST_F(ForestStateTest, ViewsAreCulledWhenTheyOrTheInstancesChange)
{
    const EngineView oCamera(Vector3(0.0f, 0.0f, 2.0f));
    oCamera.Update(Forest(), 0, 0);
    EXPECT_EQ(Forest().GetView(0).GetCameraPos(), SpeedTree::Vec3());
    EXPECT_EQ(Forest().GetCullResults(0), nullptr);

    const std::string sPath = WriteTree("PINE.CST", TreeFileBuilder());
    ASSERT_EQ(m_pManager->LoadForest(0, Describe({{sPath, {At(100.0f, 0.0f), At(-100.0f, 0.0f)}}})), CV_OK);
    oCamera.Update(Forest(), 0, 0);
    const SpeedTree::CCullResults& oResults = *Forest().GetCullResults(0);
    EXPECT_EQ(VisibleXs(oResults), (std::vector<float>{100.0f}));
    EXPECT_EQ(oResults.GetCellsEntered().size(), 1u);
    EXPECT_FALSE(Forest().IsViewDirty(0));

    oCamera.Update(Forest(), 0, 0);
    EXPECT_EQ(oResults.GetCellsEntered().size(), 1u) << "an unchanged view is not culled again";

    ASSERT_EQ(m_pManager->MoveTreeInstance(0, 0, At(100.0f, 0.0f), At(200.0f, 0.0f)), CV_OK);
    oCamera.Update(Forest(), 0, 0);
    EXPECT_FALSE(Forest().IsForestDirty());
    EXPECT_TRUE(oResults.GetCellsEntered().empty()) << "culled again, the same cell in view";
    EXPECT_EQ(VisibleXs(*Forest().GetCullResults(0)), (std::vector<float>{200.0f}));

    // From 1,300 units behind, the trees are beyond the billboard start; measured from view 0's eye both
    // are in 3D, in the order of their cells.
    const EngineView oShadow(Vector3(-1300.0f, 0.0f, 2.0f));
    oShadow.Update(Forest(), 2, 2);
    EXPECT_TRUE(VisibleXs(*Forest().GetCullResults(2)).empty());
    const EngineView oShadowMoved(Vector3(-1300.0f, 0.0f, 3.0f));
    oShadowMoved.Update(Forest(), 2, 0);
    EXPECT_EQ(VisibleXs(*Forest().GetCullResults(2)), (std::vector<float>{-100.0f, 200.0f}));

    m_pManager->UnloadAll();
    EXPECT_EQ(Forest().GetCullResults(0), nullptr);
}

// The cells are found at the cull, the instances in 3D when first read: still those the view saw at its
// cull when the instances changed before the read.
TEST_F(ForestStateTest, ACullsInstancesAreThoseOfItsTimeWhenReadLater)
{
    const std::string sPath = WriteTree("PINE.CST", TreeFileBuilder());
    ASSERT_EQ(m_pManager->LoadForest(0, Describe({{sPath, {At(100.0f, 0.0f), At(-100.0f, 0.0f)}}})), CV_OK);
    const EngineView oCamera(Vector3(0.0f, 0.0f, 2.0f));
    oCamera.Update(Forest(), 0, 0);
    EXPECT_EQ(Forest().GetVisibleCells(0)->size(), 1u);
    ASSERT_EQ(m_pManager->MoveTreeInstance(0, 0, At(100.0f, 0.0f), At(200.0f, 0.0f)), CV_OK);
    ASSERT_EQ(m_pManager->AddTreeInstances(0, 0, {At(300.0f, 0.0f)}), CV_OK);
    EXPECT_EQ(VisibleXs(*Forest().GetCullResults(0)), (std::vector<float>{100.0f}));
    oCamera.Update(Forest(), 0, 0);
    EXPECT_EQ(VisibleXs(*Forest().GetCullResults(0)), (std::vector<float>{200.0f, 300.0f}));
    m_pManager->UnloadAll();
    EXPECT_EQ(Forest().GetVisibleCells(0), nullptr);
}

namespace
{

// A view without a projection from vEye: it culls by distance alone.
void UpdateByDistance(ForestState& oForest, const Vector3& vEye)
{
    Math::Matrix44 oNone;
    for (auto& afRow : oNone.m)
    {
        for (float& f : afRow)
        {
            f = 0.0f;
        }
    }
    oForest.UpdateView(0, 0, vEye, Math::Matrix44(), oNone, 1.0f, 1.0e6f);
}

const Graphics::RenderableGeometry* BillboardGeometry(const ForestState& oForest, int iView)
{
    return oForest.GetRecords()[0].m_oBillboards.m_apGeometries[static_cast<std::size_t>(iView)].Get();
}

// The five floats of billboard vertex i: position, code, scale.
std::array<float, 5> BillboardVertex(const Graphics::RenderableGeometry& oGeometry, std::size_t i)
{
    std::array<float, 5> afVertex{};
    std::memcpy(afVertex.data(), oGeometry.m_pVertices->GetBytes().data() + i * 20, sizeof(afVertex));
    return afVertex;
}

} // namespace

// Per base tree, the most instances in a cell over the density interval get billboards in each of the 100
// cell slots, both kinds taking a quad each; a tree whose cells hold none gets no buffers.
TEST_F(ForestStateTest, BillboardBuffersHoldTheSlotsOfAHundredCells)
{
    struct Case
    {
        const char* szName;
        float fDensity;
        int iInCell;            // instances in the fullest cell (another cell holds one)
        std::uint32_t uPerCell; // 0: no billboards
        bool bReported;
    };
    const Case aCases[] = {
        {"seven over two", 0.5f, 7, 3, false},
        {"one over two", 0.5f, 1, 0, false},
        {"an interval of 0", 0.0f, 7, 0, false},
        {"more than 65,536 vertices hold", 1.0f, 200, 81, true},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        testing::internal::CaptureStderr();
        m_pManager->SetLodRange(250.0f, 800.0f, 1000.0f, 1200.0f, oCase.fDensity);
        std::vector<Graphics::TreeInstanceDesc> vInstances{At(5000.0f, 10.0f)};
        for (int i = 0; i < oCase.iInCell; ++i)
        {
            vInstances.push_back(At(10.0f + static_cast<float>(i), 10.0f));
        }
        ASSERT_EQ(
            m_pManager->LoadForest(0, Describe({{WriteTree("PINE.CST", TreeFileBuilder()), vInstances}})),
            CV_OK);
        const BaseTreeRecord::BillboardSet& oSet = Forest().GetRecords()[0].m_oBillboards;
        EXPECT_EQ(oSet.m_uInstancesPerCell, oCase.uPerCell);
        EXPECT_EQ(oSet.m_uNoBillboards != 0, oCase.uPerCell == 0);
        const std::string sSaid = testing::internal::GetCapturedStderr();
        EXPECT_EQ(sSaid.find("PINE.CST has 200 instances in one cell; 81 of a cell get billboards") !=
                      std::string::npos,
                  oCase.bReported)
            << sSaid;
        EXPECT_TRUE(Core::DataCheck::GetReports().empty());
        if (oCase.uPerCell == 0)
        {
            EXPECT_EQ(BillboardGeometry(Forest(), 0), nullptr);
            continue;
        }
        EXPECT_EQ(oSet.m_uVerticesPerSlot, oCase.uPerCell * 8);
        for (int iView = 0; iView < 2; ++iView)
        {
            const Graphics::RenderableGeometry& oGeometry = *BillboardGeometry(Forest(), iView);
            EXPECT_EQ(oGeometry.m_pVertices, BillboardGeometry(Forest(), 0)->m_pVertices)
                << "one shared buffer";
            EXPECT_EQ(oGeometry.m_pVertices->GetVertexCount(), oCase.uPerCell * 800);
            EXPECT_LE(oGeometry.m_pVertices->GetVertexCount(), 65536u);
            EXPECT_EQ(oGeometry.m_pVertices->GetName(), "SpeedTree Billboard");
            EXPECT_TRUE(oGeometry.m_pVertices->IsDynamic());
            EXPECT_EQ(oGeometry.m_pIndices->GetIndexCount(), oCase.uPerCell * 1200);
            EXPECT_TRUE(oGeometry.m_pIndices->IsDynamic());
            EXPECT_EQ(oGeometry.m_oDrawCommand.m_uCount, 0u);
        }
    }
}

// A cell's billboards are written when it comes into view and once more in the next frame, not while it
// stays in view. Each instance has its vertical quad, then its horizontal one raised by the file's height
// times its scale; the fraction of the code is its turn.
TEST_F(ForestStateTest, ACellsBillboardsAreWrittenAsItComesIntoViewAndInTheNextFrame)
{
    m_pManager->SetLodRange(10.0f, 20.0f, 30.0f, 5000.0f, 1.0f);
    ASSERT_EQ(
        m_pManager->LoadForest(0, Describe({{WriteTree("PINE.CST", TreeFileBuilder()),
                                             {At(10.0f, 20.0f, 1, 0.5f * s_fPi, 2.0f), At(30.0f, 20.0f)}}})),
        CV_OK);
    const Graphics::RenderableGeometry& oGeometry = *BillboardGeometry(Forest(), 0);
    const auto Frame = [this](float fEyeX)
    {
        UpdateByDistance(Forest(), Vector3(fEyeX, 0.0f, 0.0f));
        m_pManager->UpdateBillboards(0);
        m_pManager->InvalidateCulling();
    };
    const auto Wipe = [&oGeometry]
    {
        void* pBytes = oGeometry.m_pVertices->Lock();
        std::memset(pBytes, 0, oGeometry.m_pVertices->GetBytes().size());
        oGeometry.m_pVertices->Unlock();
    };
    Frame(-100.0f);
    const float fTurn = 0.95f *
                        static_cast<float>(Forest()
                                               .GetKitForest()
                                               .GetInstances(Forest().GetKitForest().GetBaseTrees()[0])
                                               ->front()
                                               .GetRotationByte()) /
                        255.0f;
    for (int iCorner = 0; iCorner < 8; ++iCorner)
    {
        SCOPED_TRACE(iCorner);
        const std::array<float, 5> afVertex = BillboardVertex(oGeometry, static_cast<std::size_t>(iCorner));
        EXPECT_EQ(afVertex[0], 10.0f);
        EXPECT_EQ(afVertex[1], 20.0f);
        EXPECT_EQ(afVertex[2], iCorner < 4 ? 0.0f : 9.0f);
        EXPECT_FLOAT_EQ(afVertex[3], static_cast<float>(iCorner) + fTurn);
        EXPECT_EQ(afVertex[4], 2.0f);
    }
    EXPECT_EQ(BillboardVertex(oGeometry, 8)[0], 30.0f);
    EXPECT_EQ(oGeometry.m_oDrawCommand.m_uCount, 8u);
    EXPECT_EQ(oGeometry.m_oDrawCommand.m_uFirstVertex, 0u);
    EXPECT_EQ(oGeometry.m_oDrawCommand.m_uVertexCount, 16u);
    const std::vector<std::uint16_t>& vIndices = oGeometry.m_pIndices->GetIndices();
    EXPECT_EQ(std::vector<std::uint16_t>(vIndices.begin(), vIndices.begin() + 12),
              (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));

    Wipe();
    Frame(-101.0f);
    EXPECT_EQ(BillboardVertex(oGeometry, 0)[0], 10.0f) << "filled again in the next frame";
    Wipe();
    Frame(-102.0f);
    EXPECT_EQ(BillboardVertex(oGeometry, 0)[0], 0.0f) << "not while it stays in view";

    // With an interval of 0 a cell coming into view takes no instance.
    m_pManager->SetLodRange(10.0f, 20.0f, 30.0f, 5000.0f, 0.0f);
    Frame(-9000.0f);
    Frame(-100.0f);
    Frame(-101.0f);
    EXPECT_EQ(BillboardVertex(oGeometry, 0)[0], 0.0f);
    EXPECT_EQ(oGeometry.m_oDrawCommand.m_uCount, 0u);
}

// With all 100 slots held, a cell that comes into view has no billboards until it comes into view again
// after a slot was freed; a view without slotted cells draws none.
TEST_F(ForestStateTest, TheHundredAndFirstCellWaitsUntilItComesIntoViewAgain)
{
    m_pManager->SetLodRange(100.0f, 200.0f, 300.0f, 100000.0f, 1.0f);
    std::vector<Graphics::TreeInstanceDesc> vRow;
    for (int i = 0; i < 101; ++i)
    {
        vRow.push_back(At(600.0f + 1200.0f * static_cast<float>(i), 600.0f));
    }
    ASSERT_EQ(m_pManager->LoadForest(0, Describe({{WriteTree("PINE.CST", TreeFileBuilder()), vRow}})), CV_OK);
    SpeedTree::CForest& oKit = const_cast<SpeedTree::CForest&>(Forest().GetKitForest());
    const auto Frame = [&](float fEyeX)
    {
        UpdateByDistance(Forest(), Vector3(fEyeX, 600.0f, 0.0f));
        m_pManager->UpdateBillboards(0);
        m_pManager->InvalidateCulling();
    };
    const auto Slot = [&oKit](int iCol) { return oKit.FindCell(0, iCol)->GetBillboardSlot(); };
    Frame(60000.0f);
    EXPECT_EQ(Slot(0), 0);
    EXPECT_EQ(Slot(99), 99);
    EXPECT_EQ(Slot(100), -1);
    EXPECT_EQ(BillboardGeometry(Forest(), 0)->m_oDrawCommand.m_uCount, 400u);

    Frame(101200.0f); // cell 0 leaves
    EXPECT_EQ(Slot(0), -1);
    EXPECT_EQ(oKit.GetFreeSlotCount(), 1u);
    EXPECT_EQ(Slot(100), -1) << "still in view, it did not come into view";
    Frame(20000.0f); // cell 0 back, cell 100 leaves
    EXPECT_EQ(Slot(0), 0);
    Frame(101200.0f); // cell 0 leaves, cell 100 comes into view
    EXPECT_EQ(Slot(100), 0);
    EXPECT_EQ(BillboardGeometry(Forest(), 0)->m_oDrawCommand.m_uFirstVertex, 0u);

    Frame(400000.0f);
    EXPECT_EQ(oKit.GetFreeSlotCount(), 100u);
    EXPECT_EQ(BillboardGeometry(Forest(), 0)->m_oDrawCommand.m_uCount, 0u);
    EXPECT_EQ(BillboardGeometry(Forest(), 0)->m_oDrawCommand.m_uVertexCount, 0u);
}
