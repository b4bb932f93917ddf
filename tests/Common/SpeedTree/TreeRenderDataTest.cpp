#include "Common/SpeedTree/TreeRenderData.h"

#include "Common/SpeedTree/ForestState.h"
#include "Common/SpeedTree/TreeRenderEntity.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/Graphics/Camera.h"
#include "Corvane/Graphics/Mesh.h"
#include "Corvane/Graphics/RenderLayer.h"
#include "Corvane/Graphics/RendererDesc.h"
#include "Corvane/Graphics/VideoDevice.h"
#include "tests/Support/SpeedTree/TreeManagerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace Corvane;
using Graphics::RenderLayer;
using Math::Vector3;

namespace
{

// The forest drawn by the engine's renderer: camera 0 at 2 m above the origin looking along +x, one frame
// at a time.
class TreeRenderDataTest : public TreeManagerFixture
{
protected:
    void SetUp() override
    {
        TreeManagerFixture::SetUp();
        Graphics::RendererDesc oDesc;
        oDesc.m_pTreeManager = m_pManager;
        ASSERT_EQ(m_oRenderer.Create(oDesc), CV_OK);
    }
    void TearDown() override
    {
        m_oRenderer.Shutdown();
        TreeManagerFixture::TearDown();
    }
    void Load(const Graphics::ForestDescription& oForest)
    {
        Game::Renderer::ForestFigures oFigures;
        ASSERT_EQ(m_oRenderer.LoadForest(oForest, oFigures), CV_OK);
    }
    void Frame()
    {
        Graphics::Camera oCamera;
        oCamera.SetMatrix(Math::Matrix34(Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f),
                                         Vector3(-1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 2.0f)));
        oCamera.SetPlanes(1.0f, 2000.0f);
        m_oRenderer.SetView(0, oCamera);
        m_oRenderer.UpdateForest(1.0f / 60.0f);
    }
    static const std::vector<RenderLayer::Draw>& Draws(std::uint32_t uView)
    {
        return Graphics::VideoDevice::GetInstance().GetRenderLayer().GetDraws(uView);
    }
    static std::uint32_t KindOf(const RenderLayer::Draw& oDraw)
    {
        return static_cast<const TreeRenderEntity*>(oDraw.m_pInstance->m_pEntity)->GetKind();
    }
    // The registers uploaded from register uStart for the draw; none when it uploaded none there.
    static std::optional<std::vector<float>> Registers(const RenderLayer::Draw& oDraw, std::uint32_t uStart)
    {
        for (const RenderLayer::ConstantUpload& oUpload : oDraw.m_vConstants)
        {
            if (oUpload.m_uStart == uStart)
            {
                return oUpload.m_vValues;
            }
        }
        return std::nullopt;
    }
    // The draws of that kind in the view whose instance stands at x (c37).
    static std::vector<const RenderLayer::Draw*> DrawsAt(std::uint32_t uView, std::uint32_t uKind, float fX)
    {
        std::vector<const RenderLayer::Draw*> vFound;
        for (const RenderLayer::Draw& oDraw : Draws(uView))
        {
            const std::optional<std::vector<float>> vC37 = Registers(oDraw, 37);
            if (KindOf(oDraw) == uKind && vC37 && (*vC37)[0] == fX)
            {
                vFound.push_back(&oDraw);
            }
        }
        return vFound;
    }
    static std::size_t CountKind(std::uint32_t uView, std::uint32_t uKind)
    {
        std::size_t uCount = 0;
        for (const RenderLayer::Draw& oDraw : Draws(uView))
        {
            uCount += KindOf(oDraw) == uKind ? 1 : 0;
        }
        return uCount;
    }

    Game::Renderer m_oRenderer;
};

constexpr std::uint32_t s_uTreeGeometry = TreeRenderEntity::E_KIND_TREE_GEOMETRY;
constexpr std::uint32_t s_uLeafCards = TreeRenderEntity::E_KIND_LEAF_CARDS;
constexpr std::uint32_t s_uBillboards = TreeRenderEntity::E_KIND_BILLBOARDS;

} // namespace

// The sample tree in front of camera 0 at six distances, against the profile 250 / 800 / 1000 / 1200 and an
// interval of 1: its level of detail, its fade (the Z pre-pass left when below 0), its leaf cards; the
// billboards of the cell in view; nothing past the billboard end.
TEST_F(TreeRenderDataTest, TheSampleTreeIsDrawnByItsDistanceFromCameraZero)
{
    Load(Describe({{WriteTree("PINE.CST", TreeFileBuilder()),
                    {At(100.0f, 0.0f, 1, 0.5f), At(700.0f, 0.0f), At(900.0f, 0.0f), At(950.0f, 0.0f),
                     At(1100.0f, 0.0f), At(1300.0f, 0.0f)}}}));
    Frame();
    const BaseTreeRecord& oRecord = Forest().GetRecords()[0];
    struct Case
    {
        float fX;
        int iLod;            // -1: not in 3D
        std::uint32_t uMask; // 0: either (a fade of 0 within rounding)
    };
    for (const Case& oCase : {Case{100.0f, 0, 3}, Case{700.0f, 1, 3}, Case{900.0f, 1, 0}, Case{950.0f, 1, 1},
                              Case{1100.0f, -1, 0}, Case{1300.0f, -1, 0}})
    {
        SCOPED_TRACE(oCase.fX);
        const std::vector<const RenderLayer::Draw*> vGeometry = DrawsAt(0, s_uTreeGeometry, oCase.fX);
        const std::vector<const RenderLayer::Draw*> vLeaves = DrawsAt(0, s_uLeafCards, oCase.fX);
        if (oCase.iLod < 0)
        {
            EXPECT_TRUE(vGeometry.empty());
            EXPECT_TRUE(vLeaves.empty());
            continue;
        }
        ASSERT_EQ(vGeometry.size(), 1u) << "group 1 only: the sample has no groups 2 and 3";
        EXPECT_EQ(vGeometry[0]->m_pGeometry,
                  oRecord.m_avGroups[0][static_cast<std::size_t>(oCase.iLod)].m_pGeometry.Get());
        if (oCase.uMask)
        {
            EXPECT_EQ(vGeometry[0]->m_pInstance->m_uPassMask, oCase.uMask);
        }
        EXPECT_EQ(vGeometry[0]->m_pInstance->m_fSortKey, oCase.fX * oCase.fX + 4.0f);
        ASSERT_EQ(vLeaves.size(), 1u);
        EXPECT_EQ(vLeaves[0]->m_pInstance->m_uPassMask, 1u);
    }
    const SpeedTree::CCullResults& oResults = *Forest().GetCullResults(0);
    ASSERT_EQ(oResults.GetVisibleInstances()[0].size(), 4u);
    EXPECT_NEAR(oResults.GetVisibleInstances()[0][2].m_fFade, 0.0f, 0.01f);
    EXPECT_NEAR(oResults.GetVisibleInstances()[0][3].m_fFade, -0.5f, 0.01f);

    // The registers of the nearest tree's geometry: the profile and its turn, its place, its scale and level.
    const SpeedTree::CInstance& oKit =
        Forest().GetKitForest().GetInstances(Forest().GetKitForest().GetBaseTrees()[0])->front();
    const RenderLayer::Draw& oNear = *DrawsAt(0, s_uTreeGeometry, 100.0f)[0];
    EXPECT_EQ(*Registers(oNear, 38), (std::vector<float>{250.0f, 800.0f, 1000.0f, 1200.0f, oKit.GetSin(),
                                                         oKit.GetCos(), -oKit.GetSin(), 0.0f}));
    EXPECT_GT(oKit.GetSin(), 0.4f);
    EXPECT_EQ(*Registers(oNear, 37), (std::vector<float>{100.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ((*Registers(oNear, 35))[0], 1.0f);
    EXPECT_EQ((*Registers(oNear, 6)), (std::vector<float>{0.0f, 0.0f, 2.0f, 1.0f}));
    EXPECT_EQ(Registers(oNear, 30)->size(), 20u);

    // One billboard entry: the cell in view, five instances with both kinds of quads; sorted last.
    ASSERT_EQ(CountKind(0, s_uBillboards), 1u);
    for (const RenderLayer::Draw& oDraw : Draws(0))
    {
        if (KindOf(oDraw) == s_uBillboards)
        {
            EXPECT_EQ(oDraw.m_uPrimitives, 20u);
            EXPECT_EQ(oDraw.m_pInstance->m_fSortKey, std::numeric_limits<float>::infinity());
            EXPECT_EQ((*Registers(oDraw, 40))[17], 8.0f) << "c44: the image count";
            ASSERT_TRUE(Registers(oDraw, 45));
            EXPECT_EQ(Registers(oDraw, 45)->size(), 32u) << "a register per image";
            EXPECT_EQ((*Registers(oDraw, 45))[4], 0.125f);
        }
    }

    // The record of the view: the levels drawn, the billboard from the 3D end to the billboard end, nothing
    // past it.
    std::vector<std::string> vDrawn;
    m_pManager->DescribeDraws(0, 0, Draws(0), vDrawn);
    EXPECT_EQ(vDrawn,
              (std::vector<std::string>{"group1 0 cards 0", "group1 1 cards 0", "group1 1 cards 0 billboard",
                                        "group1 1 cards 0 billboard", "billboard", "nothing"}));
}

// The cascaded shadow view draws the trees near camera 0 with their geometry and leaf cards, never their
// billboards; a tree's options take it out or keep only its branches there.
TEST_F(TreeRenderDataTest, TheCascadedViewFollowsTheTreesShadowOptions)
{
    struct Case
    {
        const char* szName;
        std::uint8_t uCascaded;
        std::uint8_t uLeaves;
        std::size_t uGeometry;
        std::size_t uLeafCards;
    };
    for (const Case& oCase : {Case{"both on", 1, 1, 1, 1}, Case{"no cascaded shadows", 0, 1, 0, 0},
                              Case{"no leaf shadows", 1, 0, 1, 0}})
    {
        SCOPED_TRACE(oCase.szName);
        Graphics::ForestDescription oForest =
            Describe({{WriteTree("PINE.CST", TreeFileBuilder()), {At(30.0f, 10.0f), At(700.0f, 0.0f)}}});
        auto& auOptions = oForest.m_xEntries.begin()->second.m_auOptions;
        auOptions[Graphics::ForestDescription::E_OPTION_CASCADED_SHADOWS] = oCase.uCascaded;
        auOptions[Graphics::ForestDescription::E_OPTION_LEAF_SHADOWS] = oCase.uLeaves;
        Load(oForest);
        Frame();
        EXPECT_EQ(CountKind(2, s_uTreeGeometry), oCase.uGeometry);
        EXPECT_EQ(CountKind(2, s_uLeafCards), oCase.uLeafCards);
        EXPECT_EQ(CountKind(2, s_uBillboards), 0u);
        EXPECT_EQ(CountKind(0, s_uTreeGeometry), 2u) << "the main view draws them all";
        for (const RenderLayer::Draw& oDraw : Draws(2))
        {
            EXPECT_EQ(oDraw.m_pInstance->m_uPassMask, TreeRenderEntity::E_PASS_CASCADED_SHADOW);
        }
    }
}

// The leaf cards' shadow parameter is the "Z offset factor" where the view asks for the depth offset (the
// cascade), 0 elsewhere and 0 once the factor is 0; the camera-facing matrix is the view's.
TEST_F(TreeRenderDataTest, LeafCardsTakeTheDepthOffsetTimesTheZOffsetFactor)
{
    Load(Describe({{WriteTree("PINE.CST", TreeFileBuilder()), {At(30.0f, 10.0f)}}}));
    const auto ShadowParam = [](std::uint32_t uView)
    {
        for (const RenderLayer::Draw& oDraw : Draws(uView))
        {
            for (const RenderLayer::ParamValue& oParam : oDraw.m_vParams)
            {
                if (Graphics::VideoDevice::GetInstance()
                        .GetRenderLayer()
                        .GetShaderParamHandleFactory()
                        .GetName(oParam.m_uHandle) == Core::StringId("g_vShadowParams"))
                {
                    return oParam.m_vValues[0];
                }
            }
        }
        return -1.0f;
    };
    Frame();
    EXPECT_FLOAT_EQ(ShadowParam(2), 1.4f);
    EXPECT_EQ(ShadowParam(0), 0.0f);
    const float fFactor = TreeRenderEntity::s_fZOffsetFactor;
    TreeRenderEntity::s_fZOffsetFactor = 0.0f;
    Frame();
    EXPECT_EQ(ShadowParam(2), 0.0f);
    TreeRenderEntity::s_fZOffsetFactor = fFactor;
    const RenderLayer::Draw& oLeaves = *DrawsAt(0, s_uLeafCards, 30.0f)[0];
    ASSERT_EQ(oLeaves.m_vParams.size(), 2u);
    EXPECT_EQ(oLeaves.m_vParams[0].m_vValues[2], -1.0f)
        << "the camera looks along +x: its back axis is column 2";
}

// A model tree is one mesh entry per instance in view, placed as the instance; an unchanged view keeps its
// tree-geometry list until an instance moves.
TEST_F(TreeRenderDataTest, AModelTreeIsAMeshEntryAndAnUnchangedViewKeepsItsList)
{
    m_oData.WriteFile("TREES/BUSH.CSI", "BUSH\nTrunk 0 0 1\nLeaves 0 0 2 1 Trunk\n");
    const std::string sPine = WriteTree("PINE.CST", TreeFileBuilder());
    Load(Describe({{"DATA:/TREES/BUSH.CSI", {At(100.0f, 5.0f)}}, {sPine, {At(50.0f, 0.0f)}}}));
    Frame();
    std::size_t uMeshes = 0;
    for (const RenderLayer::Draw& oDraw : Draws(0))
    {
        if (KindOf(oDraw) == TreeRenderEntity::E_KIND_MESH)
        {
            ++uMeshes;
            ASSERT_NE(oDraw.m_pMesh, nullptr);
            EXPECT_EQ(oDraw.m_oWorld.GetTranslation(), Vector3(100.0f, 5.0f, 0.0f));
        }
    }
    EXPECT_EQ(uMeshes, 1u);

    const std::uint32_t uCulls = Forest().GetCullCount(0);
    Frame();
    EXPECT_EQ(Forest().GetCullCount(0), uCulls) << "an unchanged view is not culled again";
    ASSERT_EQ(m_pManager->MoveTreeInstance(0, 1, At(50.0f, 0.0f), At(60.0f, 0.0f)), CV_OK);
    Frame();
    EXPECT_EQ(Forest().GetCullCount(0), uCulls + 1);
    EXPECT_EQ(DrawsAt(0, s_uTreeGeometry, 60.0f).size(), 1u) << "the list follows the moved instance";
    EXPECT_TRUE(DrawsAt(0, s_uTreeGeometry, 50.0f).empty());
}

// A render's fills wait until its draws are read: the draws read after frames that nobody read are those
// that reading every frame gives, whether the camera moved (the lists refilled) or stood (kept lists hold
// the wind of the frame they were filled in).
TEST_F(TreeRenderDataTest, DrawsReadLateAreThoseOfTheirOwnFrame)
{
    TreeFileBuilder oTree;
    oTree.fWindFrequency = 2.0f;
    const Graphics::ForestDescription oForest = Describe(
        {{WriteTree("PINE.CST", oTree), {At(40.0f, 0.0f), At(300.0f, 20.0f, 1, 0.5f), At(900.0f, -30.0f)}}});
    // The camera's distance along +x at each frame: two stands and two moves.
    const std::vector<float> vSteps = {0.0f, 5.0f, 5.0f, 5.0f, 90.0f, 90.0f, 130.0f, 130.0f, 130.0f};
    // Every register, parameter and primitive count drawn in views 0 and 2.
    const auto Drawn = []
    {
        std::vector<float> vDrawn;
        for (const std::uint32_t uView : {0u, 2u})
        {
            for (const RenderLayer::Draw& oDraw : Draws(uView))
            {
                vDrawn.push_back(static_cast<float>(KindOf(oDraw)));
                vDrawn.push_back(static_cast<float>(oDraw.m_uPrimitives));
                for (const RenderLayer::ConstantUpload& oUpload : oDraw.m_vConstants)
                {
                    vDrawn.push_back(static_cast<float>(oUpload.m_uStart));
                    vDrawn.insert(vDrawn.end(), oUpload.m_vValues.begin(), oUpload.m_vValues.end());
                }
                for (const RenderLayer::ParamValue& oParam : oDraw.m_vParams)
                {
                    vDrawn.insert(vDrawn.end(), oParam.m_vValues.begin(), oParam.m_vValues.end());
                }
            }
        }
        return vDrawn;
    };
    // The draws read at frames 3, 6 and 9 (counted from 1), and at every frame when asked.
    const auto Run = [&](bool bReadEveryFrame)
    {
        Load(oForest);
        std::vector<std::vector<float>> vRead;
        for (std::size_t i = 0; i < vSteps.size(); ++i)
        {
            Graphics::Camera oCamera;
            oCamera.SetMatrix(Math::Matrix34(Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f),
                                             Vector3(-1.0f, 0.0f, 0.0f), Vector3(vSteps[i], 0.0f, 2.0f)));
            oCamera.SetPlanes(1.0f, 2000.0f);
            m_oRenderer.SetView(0, oCamera);
            m_oRenderer.UpdateForest(1.0f / 60.0f);
            if (bReadEveryFrame || i % 3 == 2)
            {
                std::vector<float> vDrawn = Drawn();
                if (i % 3 == 2)
                {
                    vRead.push_back(std::move(vDrawn));
                }
            }
        }
        return vRead;
    };
    const std::vector<std::vector<float>> vEveryFrame = Run(true);
    const std::vector<std::vector<float>> vLate = Run(false);
    ASSERT_EQ(vEveryFrame.size(), 3u);
    EXPECT_FALSE(vEveryFrame[0].empty());
    EXPECT_NE(vEveryFrame[0], vEveryFrame[1]);
    for (std::size_t i = 0; i < vEveryFrame.size(); ++i)
    {
        EXPECT_EQ(vLate[i], vEveryFrame[i]) << "read at frame " << 3 * i + 3;
    }
}
