// The vegetation benchmark: forests of 1,000, 10,000 and 100,000 trees of the sample tree files (the oak,
// the pine and the model bush in turn) scattered at the sample circuit's density (5,000 trees a square km)
// over a square, and the engine's renderer flying camera 0 across it at tree height (10 m) at 30 m/s for
// 600 frames: each frame the forest's wind, its culls (view 0 and the cascade), its billboards and its
// draws. One line per size: its trees and cells, the microseconds a frame (median and least of 5 runs),
// the trees culled a microsecond (at the median), and per frame on average the instances drawn in 3D in
// view 0 and those drawn as billboards; the machine's load with them. Exit status 0, or 1 when a forest
// did not load. Options: --runs N, --frames N.

#include "Common/SpeedTree/ForestState.h"
#include "Common/SpeedTree/SpeedTreeManager.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/Graphics/Camera.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/RendererDesc.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Platform/SpeedTree/CCore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr float s_fTreesPerSquareMetre = 5000.0f / 1.0e6f;
constexpr float s_fSpeed = 30.0f;  // m/s
constexpr float s_fHeight = 10.0f; // m above the ground
constexpr float s_fFrameTime = 1.0f / 60.0f;
const char* const s_aszTrees[] = {"DATA:/TREES/OAK.CST", "DATA:/TREES/PINE.CST", "DATA:/TREES/BUSH.CSI"};

// N trees at random places (a fixed seed) over a square of the density's side, turned and scaled a little.
Graphics::ForestDescription Scatter(std::size_t uTrees, float fSide, Graphics::GraphNode* pParent)
{
    Graphics::ForestDescription oForest;
    oForest.m_pParent = pParent;
    std::mt19937 oRandom(53);
    std::uniform_real_distribution<float> oPlace(0.0f, fSide);
    std::uniform_real_distribution<float> oTurn(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> oScale(0.8f, 1.2f);
    for (std::size_t i = 0; i < uTrees; ++i)
    {
        const float fX = oPlace(oRandom);
        const float fY = oPlace(oRandom);
        const float fTurn = oTurn(oRandom);
        oForest.m_xEntries[s_aszTrees[i % 3]].m_vInstances.push_back(
            {fX, fY, 0.0f, oScale(oRandom), fTurn, 1});
    }
    return oForest;
}

// Camera 0 looking along +x, at tree height over the middle row of the square, fX along its side.
Graphics::Camera CameraAt(float fX, float fSide)
{
    Graphics::Camera oCamera;
    oCamera.SetMatrix(Math::Matrix34(Math::Vector3(0.0f, -1.0f, 0.0f), Math::Vector3(0.0f, 0.0f, 1.0f),
                                     Math::Vector3(-1.0f, 0.0f, 0.0f),
                                     Math::Vector3(fX, 0.5f * fSide, s_fHeight)));
    oCamera.SetPlanes(0.5f, 2000.0f);
    return oCamera;
}

struct RunFigures
{
    double fUsPerFrame = 0.0;
    double fDrawn3d = 0.0;     // per frame, view 0
    double fBillboarded = 0.0; // per frame, view 0
    std::size_t uCells = 0;
};

// The instances view 0 draws as billboards: its billboard triangles over two a quad and the quads of each.
double Billboarded(const ForestState& oForest)
{
    double fInstances = 0.0;
    const SpeedTree::CList<SpeedTree::CTree*>& vTrees = oForest.GetKitForest().GetBaseTrees();
    for (std::size_t i = 0; i < vTrees.size(); ++i)
    {
        const Graphics::RenderableGeometry* pGeometry =
            oForest.GetRecords()[i].m_oBillboards.m_apGeometries[0].Get();
        const int iKinds = (vTrees[i]->IsPresent(SpeedTree::CCore::PRESENCE_VERTICAL_BILLBOARDS) ? 1 : 0) +
                           (vTrees[i]->IsPresent(SpeedTree::CCore::PRESENCE_HORIZONTAL_BILLBOARD) ? 1 : 0);
        if (pGeometry && iKinds > 0)
        {
            fInstances += pGeometry->m_oDrawCommand.m_uCount / (2.0 * iKinds);
        }
    }
    return fInstances;
}

double Drawn3d(ForestState& oForest)
{
    double fInstances = 0.0;
    for (const auto& vInstances : oForest.GetCullResults(0)->GetVisibleInstances())
    {
        fInstances += static_cast<double>(vInstances.size());
    }
    return fInstances;
}

// One flight over a freshly loaded forest; false when it did not load.
bool Fly(std::size_t uTrees, int iFrames, RunFigures& oFigures)
{
    Game::Renderer& oRenderer = *QelGameContext::GetInstance().GetRenderer();
    Core::StrongPtr<SpeedTreeManager> pManager(new SpeedTreeManager());
    if (pManager->Create(1) != 0)
    {
        return false;
    }
    Graphics::RendererDesc oDesc;
    oDesc.m_pTreeManager = pManager;
    oRenderer.Create(oDesc);
    const float fSide = std::sqrt(static_cast<float>(uTrees) / s_fTreesPerSquareMetre);
    Core::StrongPtr<Graphics::GraphNode> pParent(new Graphics::GraphNode());
    Game::Renderer::ForestFigures oLoaded;
    if (oRenderer.LoadForest(Scatter(uTrees, fSide, pParent.Get()), oLoaded) != 0 ||
        oLoaded.m_uTrees != uTrees)
    {
        oRenderer.Shutdown();
        return false;
    }
    ForestState& oForest = *pManager->GetForest(0);
    oFigures = RunFigures();
    oFigures.uCells = oForest.GetKitForest().GetCells().size();
    double fSeconds = 0.0;
    for (int iFrame = 0; iFrame < iFrames; ++iFrame)
    {
        const auto tStart = std::chrono::steady_clock::now();
        oRenderer.SetView(0, CameraAt(s_fSpeed * s_fFrameTime * static_cast<float>(iFrame), fSide));
        oRenderer.UpdateForest(s_fFrameTime);
        // A drawn frame reads the instances of its cull, found only then.
        oForest.GetCullResults(0);
        fSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
        oFigures.fDrawn3d += Drawn3d(oForest);
        oFigures.fBillboarded += Billboarded(oForest);
    }
    oFigures.fUsPerFrame = fSeconds * 1.0e6 / iFrames;
    oFigures.fDrawn3d /= iFrames;
    oFigures.fBillboarded /= iFrames;
    oRenderer.Shutdown();
    return true;
}

int ReadOption(int iArgc, char** aszArgv, const char* szName, int iDefault)
{
    for (int i = 1; i + 1 < iArgc; ++i)
    {
        if (std::strcmp(aszArgv[i], szName) == 0)
        {
            return std::max(1, std::atoi(aszArgv[i + 1]));
        }
    }
    return iDefault;
}

} // namespace

int main(int iArgc, char** aszArgv)
{
    const int iRuns = ReadOption(iArgc, aszArgv, "--runs", 5);
    const int iFrames = ReadOption(iArgc, aszArgv, "--frames", 600);
    Core::DataCheck::SetLogToStderr(false);
    Core::FileSystemController::GetInstance().SetDataFolder(GW_SAMPLE_DATA);
    Core::LuaScript::CreateInstance();
    int iStatus = 0;
    for (const std::size_t uTrees : {std::size_t{1000}, std::size_t{10000}, std::size_t{100000}})
    {
        std::vector<RunFigures> vRuns(static_cast<std::size_t>(iRuns));
        bool bLoaded = true;
        for (RunFigures& oRun : vRuns)
        {
            bLoaded = bLoaded && Fly(uTrees, iFrames, oRun);
        }
        if (!bLoaded)
        {
            std::fprintf(stderr, "vegetation: the forest of %zu trees did not load\n", uTrees);
            iStatus = 1;
            continue;
        }
        std::vector<double> vTimes;
        for (const RunFigures& oRun : vRuns)
        {
            vTimes.push_back(oRun.fUsPerFrame);
        }
        std::sort(vTimes.begin(), vTimes.end());
        const double fMedian = vTimes[vTimes.size() / 2];
        double afLoad[1] = {0.0};
        getloadavg(afLoad, 1);
        std::printf(
            "vegetation trees=%zu cells=%zu us_per_frame=%.1f us_per_frame_min=%.1f trees_per_us=%.1f "
            "drawn_3d=%.0f billboarded=%.0f load=%.1f\n",
            uTrees, vRuns[0].uCells, fMedian, vTimes.front(), static_cast<double>(uTrees) / fMedian,
            vRuns[0].fDrawn3d, vRuns[0].fBillboarded, afLoad[0]);
        std::fflush(stdout);
    }
    Core::LuaScript::DestroyInstance();
    return iStatus;
}
