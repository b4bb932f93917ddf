// The renderer's forest views as a frame culls them: camera 0's view, the cascaded shadow view looking down
// over its eye, and camera 1's view only in split screen, over a forest of the sample pine loaded by the
// renderer's tree manager; and what the circuit's race draws of its forest, from the game's GUI log.

#include "Common/SpeedTree/SpeedTreeManager.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/Graphics/Camera.h"
#include "Corvane/Graphics/ForestDescription.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Game/GameProcess.h"
#include "tests/Support/Game/TruckTemplateFixture.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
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

namespace
{

// The circuit's quick race as the game runs it, with its GUI log: the trees' record against the level's own
// forest.
class ForestRaceLogTest : public Core::Testing::EngineFixture
{
protected:
    // The places of the circuit's trees in the record's order: tree file after tree file by path, each
    // file's trees in the level's order.
    std::vector<Math::Vector3> ReadCircuitTrees()
    {
        const std::string sLevel =
            Core::Testing::TempFolder::ReadFile(GetSampleData() / "LEVELS" / "CIRCUIT_A" / "CIRCUIT_A.CLM");
        const std::size_t uForest = sLevel.find("\nForest = {");
        EXPECT_NE(uForest, std::string::npos);
        m_oData.WriteFile("Levels/Forest.clm", "Actors = {}\n" + sLevel.substr(uForest + 1));
        GameServices::Level oLevel("DATA:/LEVELS/FOREST.CLM");
        EXPECT_EQ(GameServices::LevelLoader::Load("DATA:/LEVELS/FOREST.CLM", oLevel), 0);
        std::vector<Math::Vector3> vTrees;
        for (const auto& [sFile, oEntry] : oLevel.GetForest().m_xEntries)
        {
            for (const Graphics::TreeInstanceDesc& oTree : oEntry.m_vInstances)
            {
                vTrees.emplace_back(oTree.m_fX, oTree.m_fY, oTree.m_fZ);
            }
        }
        return vTrees;
    }
};

// Camera 0's view as the log last gave it, and what each tree is drawn as in it.
struct LoggedView
{
    Math::Vector3 vEye;
    float afClip[16] = {};
    std::vector<std::string> vDrawn;

    bool IsInFrustum(const Math::Vector3& vPoint) const
    {
        float afOut[4] = {};
        for (int iRow = 0; iRow < 4; ++iRow)
        {
            const float* pRow = afClip + 4 * iRow;
            afOut[iRow] = pRow[0] * vPoint.x + pRow[1] * vPoint.y + pRow[2] * vPoint.z + pRow[3];
        }
        const float fW = afOut[3];
        return fW > 0.0f && std::abs(afOut[0]) < fW && std::abs(afOut[1]) < fW && afOut[2] > 0.0f &&
               afOut[2] < fW;
    }
};

// Checks view 0 of one frame of the log: each tree within 800 m of the eye and inside the frustum drawn in
// 3D, none beyond 1,200 m drawn. Counts the trees of the first kind.
void CheckView(const LoggedView& oView, const std::vector<Math::Vector3>& vTrees, long long iFrame,
               std::size_t& uNear)
{
    for (std::size_t i = 0; i < vTrees.size(); ++i)
    {
        const std::string& sDrawn = oView.vDrawn[i];
        const float fDistance = vTrees[i].Distance(oView.vEye);
        if (fDistance <= 800.0f && oView.IsInFrustum(vTrees[i]))
        {
            ++uNear;
            EXPECT_TRUE(sDrawn.starts_with("mesh") || sDrawn.starts_with("group") ||
                        sDrawn.starts_with("cards"))
                << "frame " << iFrame << ", tree " << i << " at " << fDistance << " m: " << sDrawn;
        }
        if (fDistance > 1200.0f)
        {
            EXPECT_EQ(sDrawn, "nothing")
                << "frame " << iFrame << ", tree " << i << " at " << fDistance << " m";
        }
    }
}

} // namespace

// In every frame of a minute of the circuit's race, every tree within 800 m of camera 0 and inside its
// frustum is drawn in 3D and none beyond 1,200 m is drawn at all; two runs write the same log.
TEST_F(ForestRaceLogTest, NearTreesInViewAreDrawnInThreeDimensionsAndFarOnesNotAtAll)
{
    const std::vector<Math::Vector3> vTrees = ReadCircuitTrees();
    ASSERT_GT(vTrees.size(), 1000u);
    std::string asLogs[2];
    for (std::string& sLog : asLogs)
    {
        Core::Testing::TempFolder oProfile;
        const std::string sLogPath = (oProfile.GetPath() / "gui.log").string();
        const GameRun oRun = RunGameProcess(
            "--quiet --data " + GetSampleData().string() + " --profile " + oProfile.GetPath().string() +
            " --frames 3600 --race CIRCUIT_A --input DATA:/INPUT/QUICKRACE.LUA --gui-log " + sLogPath);
        // The script's player only holds the throttle: on the circuit it never finishes, so the run is capped
        // (exit 4, the race not over) after a minute of racing.
        ASSERT_EQ(oRun.m_iExitStatus, 4) << oRun.m_sErrors;
        sLog = Core::Testing::TempFolder::ReadFile(sLogPath);
    }
    EXPECT_TRUE(asLogs[0] == asLogs[1]);

    LoggedView oView;
    oView.vDrawn.assign(vTrees.size(), "nothing");
    std::istringstream oLines(asLogs[0]);
    std::string sLine;
    long long iChecked = -1;
    long long iFrame = -1;
    std::size_t uFrames = 0;
    std::size_t uNear = 0;
    bool bEye = false;
    while (std::getline(oLines, sLine))
    {
        std::istringstream oLine(sLine);
        std::string sKind;
        std::string sView;
        std::uint32_t uView = 0;
        std::string sWhat;
        if (!(oLine >> iFrame >> sKind >> sView >> uView >> sWhat) || sKind != "trees" || uView != 0)
        {
            continue;
        }
        if (bEye && iFrame != iChecked)
        {
            CheckView(oView, vTrees, iChecked, uNear);
            ++uFrames;
        }
        iChecked = iFrame;
        if (sWhat == "eye")
        {
            std::string sClip;
            oLine >> oView.vEye.x >> oView.vEye.y >> oView.vEye.z >> sClip;
            for (float& fValue : oView.afClip)
            {
                oLine >> fValue;
            }
            ASSERT_TRUE(oLine && sClip == "clip") << sLine;
            bEye = true;
            continue;
        }
        std::size_t uTree = 0;
        ASSERT_TRUE(sWhat == "tree" && (oLine >> uTree) && uTree < vTrees.size()) << sLine;
        std::string sDrawn;
        std::getline(oLine >> std::ws, sDrawn);
        oView.vDrawn[uTree] = sDrawn;
    }
    ASSERT_TRUE(bEye);
    CheckView(oView, vTrees, iChecked, uNear);
    // The record is not empty: the camera moved through the race and saw trees near it (the circuit is
    // compact: from its road hardly a tree is far enough for a billboard).
    EXPECT_GT(uFrames, 1000u);
    EXPECT_GT(uNear, 0u);
}
