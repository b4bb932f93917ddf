/*
 * Turns the cameras' last shown positions into culled and rendered views of one forest, and passes
 * display settings on to the video device. SetView stores a camera's matrices and raises that
 * view's stamp when they change; UpdateForest then works from those stored views, so a frame's
 * cameras have to be set before it to count in it. The stamps tie the pieces together: they tell
 * renders and waiting fills whether a view is still the one they were made for. LoadForest and
 * UnloadForest bracket the frames, and UpdateForest does nothing outside that span.
 */
#include "Corvane/Game/Renderer.h"

#include "Corvane/Core/GuiLog.h"
#include "Corvane/Graphics/Camera.h"
#include "Corvane/Graphics/EntityVertexShaderSetter.h"
#include "Corvane/Graphics/ForestDescription.h"
#include "Corvane/Graphics/RenderContext.h"
#include "Corvane/Graphics/RenderEntity.h"
#include "Corvane/Graphics/RendererDesc.h"
#include "Corvane/Graphics/VideoDevice.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Corvane::Game
{

namespace
{

// Width over height of every view.
constexpr float s_fAspect = 16.0f / 9.0f;

// The engine's render-pass bits of a main view's render and of the cascade's.
constexpr std::uint32_t s_uMainPasses = 1 | 2;
constexpr std::uint32_t s_uCascadePass = 4;

// The tree manager's setters, by the kind of the render data whose entries they set up.
void MakeSetters(std::array<std::unique_ptr<Graphics::VertexShaderSetter>, 8>& apSetters)
{
    // Only kinds 5, 6 and 7 get a setter. The other slots stay null, as does one whose hook is not
    // set.
    const std::pair<std::size_t, Graphics::TreeManager::ShaderSetterCreator> aHooks[] = {
        {5, Graphics::TreeManager::s_pTreeGeomShaderSetterCreator},
        {6, Graphics::TreeManager::s_pLeafCardShaderSetterCreator},
        {7, Graphics::TreeManager::s_pBillboardShaderSetterCreator}};
    for (const auto& [uKind, pfnCreate] : aHooks)
    {
        apSetters[uKind].reset(pfnCreate ? pfnCreate() : nullptr);
    }
}

bool SameMatrix(const Math::Matrix44& a, const Math::Matrix44& b)
{
    // Compares bytes, not values: 0.0 and -0.0 count as different, which at worst costs a view a
    // new stamp it did not need.
    return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
}

// The camera's axes in the world without its place: the view's turn undone.
Math::Matrix44 CameraFacing(const Math::Matrix44& oView)
{
    Math::Matrix44 oFacing;
    for (std::size_t uRow = 0; uRow < 3; ++uRow)
    {
        for (std::size_t uCol = 0; uCol < 3; ++uCol)
        {
            // Swapping rows and columns inverts a pure rotation, so this holds only while the view
            // matrix carries no scale. The view's translation is left out.
            oFacing.m[uRow][uCol] = oView.m[uCol][uRow];
        }
    }
    return oFacing;
}

Graphics::RenderContext MakeContext(std::uint32_t uView, const Math::Vector3& vEye,
                                    const Math::Matrix44& oView, const Math::Matrix44& oProjection)
{
    Graphics::RenderContext oContext;
    oContext.m_uView = uView;
    oContext.m_vCameraPosition = vEye;
    oContext.m_oTransforms.Set(Graphics::TransformMatrix::E_TYPE_VIEW, oView);
    oContext.m_oTransforms.Set(Graphics::TransformMatrix::E_TYPE_CAMERA_FACING, CameraFacing(oView));
    oContext.m_oTransforms.Set(Graphics::TransformMatrix::E_TYPE_PROJECTION, oProjection);
    return oContext;
}

// The figures of the entries the tree manager made base trees of.
Renderer::ForestFigures CountTrees(const Graphics::TreeManager& oTrees,
                                   const Graphics::ForestDescription& oForest)
{
    Renderer::ForestFigures oFigures;
    for (const auto& [sPath, oEntry] : oForest.m_xEntries)
    {
        // An entry without a base tree adds nothing. With entries of 10 and 5 instances where only
        // the first has a base tree, the result is 1 base tree and 10 trees.
        if (oTrees.FindBaseTree(0, sPath.c_str()) >= 0)
        {
            ++oFigures.m_uBaseTrees;
            oFigures.m_uTrees += oEntry.m_vInstances.size();
        }
    }
    return oFigures;
}

} // namespace

int Renderer::Create(const Graphics::RendererDesc& oDesc)
{
    Shutdown();
    m_pTreeManager = oDesc.m_pTreeManager;
    if (m_pTreeManager)
    {
        MakeSetters(m_apSetters);
    }
    // Naming no description is a success: the renderer runs with a null post-process manager.
    if (oDesc.m_sPostProcessFile.empty())
    {
        return 0;
    }
    // Built in a local and moved into the member only after it has loaded, so a failure leaves
    // GetPostProcessManager null. The tree manager and setters taken above stay in use even then.
    auto pPostProcesses = std::make_unique<Graphics::PostProcessManager>();
    if (const int iResult = pPostProcesses->Create(Core::VirtualPath(oDesc.m_sPostProcessFile)))
    {
        std::fprintf(stderr, "renderer: no post processes from %s\n", oDesc.m_sPostProcessFile.c_str());
        return iResult;
    }
    m_pPostProcessManager = std::move(pPostProcesses);
    return 0;
}

void Renderer::Shutdown()
{
    // Has to come first, since unloading still goes through the tree manager that is destroyed and
    // dropped below.
    UnloadForest();
    if (m_pTreeManager)
    {
        m_pTreeManager->Destroy();
        m_pTreeManager = nullptr;
    }
    m_pPostProcessManager.reset();
    // The view stamps are not reset along with the views; they keep counting up across a Shutdown
    // and a new Create.
    m_aViews = {};
    for (std::unique_ptr<Graphics::VertexShaderSetter>& pSetter : m_apSetters)
    {
        pSetter.reset();
    }
}

int Renderer::LoadForest(const Graphics::ForestDescription& oForest, ForestFigures& oFigures)
{
    // Cleared before any return, so a failed or skipped load reports zeros. The previous forest is
    // unloaded on those paths as well.
    oFigures = ForestFigures();
    UnloadForest();
    if (!m_pTreeManager || oForest.m_xEntries.empty())
    {
        return 0;
    }
    if (const int iResult = m_pTreeManager->LoadForest(0, oForest))
    {
        std::fprintf(stderr, "renderer: the level's forest did not load (%#x)\n",
                     static_cast<unsigned>(iResult));
        return iResult;
    }
    // Set only after the tree manager has succeeded; UpdateForest relies on it to know that the
    // manager and its forest are there.
    m_bForestLoaded = true;
    m_fWindTime = 0.0f;
    m_oForestLog.Reset();
    oFigures = CountTrees(*m_pTreeManager, oForest);
    Physics::ActorDesc oDesc;
    // The filter that follows tests for not greater than zero, so it drops negative and NaN radii
    // along with zero ones.
    m_pTreeManager->GetCollisionShapes(0, oDesc.m_vShapes, 0);
    // A capsule of no radius touches nothing.
    std::erase_if(oDesc.m_vShapes,
                  [](const Physics::ShapeDesc& oShape) { return !(oShape.m_fRadius > 0.0f); });
    m_pForestPhysics = Physics::PhysicsManager::GetInstance();
    if (!oDesc.m_vShapes.empty() && m_pForestPhysics)
    {
        m_pForestActor = Physics::PhysicsFactory::CreateActor(oDesc);
        // A failed actor does not fail the load: the forest stays, with no collision and a capsule
        // count of 0.
        oFigures.m_uCapsules = m_pForestActor ? oDesc.m_vShapes.size() : 0;
    }
    return 0;
}

// The order of the steps matters. Waiting fills run while the old wind and culls still stand,
// culling comes before the render that uses it, and the log reads the draws before the culling is
// invalidated.
void Renderer::UpdateForest(float fFrameTime)
{
    if (!m_bForestLoaded)
    {
        return;
    }
    FillUnreadViews();
    m_fWindTime += fFrameTime;
    // Takes the total time, not the step: two frames of 0.5 s pass 0.5 and then 1.0.
    m_pTreeManager->AdvanceWind(m_fWindTime);
    UpdateForestViews();
    m_pTreeManager->UpdateBillboards(0);
    RenderForestViews();
    if (Core::GuiLog::IsOn())
    {
        LogForestViews();
    }
    m_pTreeManager->InvalidateCulling();
}

// Reading a view's draws fills and draws it: only a run that logs pays for it.
void Renderer::LogForestViews()
{
    Graphics::RenderLayer& oLayer = Graphics::VideoDevice::GetInstance().GetRenderLayer();
    for (std::uint32_t uView = 0; uView < 2; ++uView)
    {
        if (uView == 0 || m_bSplitScreen)
        {
            const ViewContext& oView = m_aViews[uView];
            m_pTreeManager->DescribeDraws(0, uView, oLayer.GetDraws(uView), m_vDrawnTrees);
            m_oForestLog.WriteView(uView, m_auViewStamps[uView], oView.m_vPosition, oView.m_oView,
                                   oView.m_oProjection, m_vDrawnTrees);
        }
    }
    m_pTreeManager->DescribeDraws(0, 2, oLayer.GetDraws(2), m_vDrawnTrees);
    m_oForestLog.WriteView(2, m_auViewStamps[2], GetCascadeEye(), GetCascadeView(), GetCascadeProjection(),
                           m_vDrawnTrees);
}

void Renderer::RenderForestViews()
{
    // Plain pointers for the render calls; m_apSetters keeps the ownership.
    Graphics::VertexShaderSetter* apSetters[8] = {};
    for (std::size_t i = 0; i < m_apSetters.size(); ++i)
    {
        apSetters[i] = m_apSetters[i].get();
    }
    Graphics::RenderLayer& oLayer = Graphics::VideoDevice::GetInstance().GetRenderLayer();
    const int iShown = m_bSplitScreen ? 2 : 1;
    for (int iView = 0; iView < 2; ++iView)
    {
        const ViewContext& oView = m_aViews[static_cast<std::size_t>(iView)];
        const auto uView = static_cast<std::uint32_t>(iView);
        // Without split screen view 1 is still begun in the layer, but nothing is rendered into
        // it.
        if (iView >= iShown)
        {
            oLayer.BeginView(uView);
            continue;
        }
        Graphics::RenderEntity::RenderView(
            MakeContext(uView, oView.m_vPosition, oView.m_oView, oView.m_oProjection), m_auViewStamps[uView],
            0, false, s_uMainPasses, oLayer, apSetters);
    }
    // The cascade follows view 0's eye and has a fixed projection and no turn of its own, so only
    // a move changes its stamp. Turning camera 0 on the spot raises stamp 0 and leaves stamp 2
    // alone. This must precede the render below, which uses the new stamp.
    if (!(GetCascadeEye() == m_vCascadeEye))
    {
        m_vCascadeEye = GetCascadeEye();
        ++m_auViewStamps[2];
    }
    Graphics::RenderEntity::RenderView(
        MakeContext(2, GetCascadeEye(), GetCascadeView(), GetCascadeProjection()), m_auViewStamps[2], 0, true,
        s_uCascadePass, oLayer, apSetters);
}

// The forest's fills wait until a view's draws are read. A view that stays where it was may keep its lists
// in this frame's render: those nobody read are filled now, before the wind and the culls move on, so that
// they hold what the last frame would have drawn. A view that moved refills them in this render anyway.
void Renderer::FillUnreadViews() const
{
    for (std::uint32_t uView = 0; uView < 2; ++uView)
    {
        Graphics::RenderEntity::RunPendingFills(uView, m_auViewStamps[uView], 0);
    }
    // Views 0 and 1 had their stamps raised in SetView if they moved, but the cascade's is raised
    // only later, in RenderForestViews. Its stamp is therefore still the old one here, and the eye
    // has to be compared instead.
    if (GetCascadeEye() == m_vCascadeEye)
    {
        Graphics::RenderEntity::RunPendingFills(2, m_auViewStamps[2], 0);
    }
}

Math::Vector3 Renderer::GetCascadeEye() const
{
    // With view 0's eye at (10, 20, 30) the cascade's eye is (10, 20, 530).
    return m_aViews[0].m_vPosition + Math::Vector3(0.0f, 0.0f, s_fCascadeHeight);
}

Math::Matrix44 Renderer::GetCascadeProjection()
{
    // The depth range of 0 to 1000 m reaches from the cascade's eye to 500 m below view 0's eye.
    return Math::Matrix44::Orthographic(s_fCascadeHalfWidth, 0.0f, 2.0f * s_fCascadeHeight);
}

Math::Matrix44 Renderer::GetCascadeView() const
{
    const Math::Vector3 vEye = GetCascadeEye();
    Math::Matrix44 oCascade;
    // Moves the world by the negated eye. For a cascade eye at (10, 20, 530), the point (10, 20,
    // 30) lands at (0, 0, -500), halfway through the depth range.
    oCascade.m[0][3] = -vEye.x;
    oCascade.m[1][3] = -vEye.y;
    oCascade.m[2][3] = -vEye.z;
    return oCascade;
}

// An index out of range gives 0, which is also the stamp of a view that has never changed, so 0
// alone does not tell the two apart.
std::uint32_t Renderer::GetViewStamp(int iView) const
{
    return iView >= 0 && iView < static_cast<int>(m_auViewStamps.size())
               ? m_auViewStamps[static_cast<std::size_t>(iView)]
               : 0;
}

void Renderer::UpdateForestViews()
{
    const int iShown = m_bSplitScreen ? 2 : 1;
    for (int iView = 0; iView < iShown; ++iView)
    {
        const ViewContext& oView = m_aViews[static_cast<std::size_t>(iView)];
        const auto uView = static_cast<std::uint32_t>(iView);
        // The tree manager is given one camera position at a time, so it has to be set again
        // before each view's update.
        m_pTreeManager->SetCameraPosition(oView.m_vPosition);
        m_pTreeManager->UpdateView(0, uView, uView, oView.m_oView, oView.m_oProjection, oView.m_fNear,
                                   oView.m_fFar);
    }
    m_pTreeManager->SetCameraPosition(GetCascadeEye());
    // The third argument is 0 rather than 2, so the shadow view takes its levels of detail from
    // view 0.
    m_pTreeManager->UpdateView(0, 2, 0, GetCascadeView(), GetCascadeProjection(), 0.0f,
                               2.0f * s_fCascadeHeight);
}

// The physics may have gone before the forest (a test that ends its world first): the actor went with it.
void Renderer::UnloadForest()
{
    if (m_pForestActor && Physics::PhysicsManager::GetInstance() == m_pForestPhysics)
    {
        Physics::PhysicsFactory::DestroyActor(m_pForestActor);
    }
    // Clearing both pointers lets this run again without harm, as happens when a level's unload is
    // followed by LoadForest or Shutdown.
    m_pForestActor = nullptr;
    m_pForestPhysics = nullptr;
    if (m_pTreeManager)
    {
        m_pTreeManager->UnloadAll();
    }
    m_bForestLoaded = false;
}

const ViewContext* Renderer::GetViewContext(int iView) const
{
    return iView >= 0 && iView < static_cast<int>(m_aViews.size())
               ? &m_aViews[static_cast<std::size_t>(iView)]
               : nullptr;
}

void Renderer::SetView(int iView, const Graphics::Camera& oCamera)
{
    if (iView < 0 || iView >= static_cast<int>(m_aViews.size()))
    {
        return;
    }
    ViewContext& oView = m_aViews[static_cast<std::size_t>(iView)];
    // Kept to compare against once the new values are in.
    const ViewContext oBefore = oView;
    oView.m_vPosition = oCamera.GetMatrix().GetTranslation();
    oView.m_fFieldOfView = oCamera.GetFov();
    oView.m_oView = Math::Matrix44(oCamera.GetMatrix().GetInverse());
    oView.m_fNear = oCamera.GetNearPlane();
    oView.m_fFar = oCamera.GetFarPlane();
    oView.m_oProjection =
        Math::Matrix44::Perspective(oView.m_fFieldOfView, s_fAspect, oView.m_fNear, oView.m_fFar);
    // Field of view and clip planes need no test of their own, because a change in them shows up
    // in the projection. A camera that stands still keeps its stamp.
    if (!(oView.m_vPosition == oBefore.m_vPosition) || !SameMatrix(oView.m_oView, oBefore.m_oView) ||
        !SameMatrix(oView.m_oProjection, oBefore.m_oProjection))
    {
        ++m_auViewStamps[static_cast<std::size_t>(iView)];
    }
}

int Renderer::GetWidth() const
{
    return Graphics::VideoDevice::GetInstance().GetCurrentMode().m_iWidth;
}

int Renderer::GetHeight() const
{
    return Graphics::VideoDevice::GetInstance().GetCurrentMode().m_iHeight;
}

int Renderer::GetRefreshRate() const
{
    return Graphics::VideoDevice::GetInstance().GetCurrentMode().m_iRefreshRate;
}

void Renderer::SetDisplayMode(int iWidth, int iHeight, int iFormat, int iRefreshRate, bool bFullscreen)
{
    // Replaces any mode still waiting: of two calls before an Apply, only the second is shown.
    m_oPending = {iWidth, iHeight, iRefreshRate, bFullscreen, true};
    m_iFormat = iFormat;
}

int Renderer::Apply()
{
    // Checked before the device is touched. The kept mode survives, so an Apply after the failure
    // code is set back to 0 shows it.
    if (m_iApplyFailure != 0)
    {
        return m_iApplyFailure;
    }
    // The mode stays kept after it is shown, so a further Apply sets it again. If none was ever
    // kept, Apply succeeds and changes nothing.
    if (m_oPending.m_bSet)
    {
        Graphics::VideoDevice::GetInstance().SetDisplay(
            {m_oPending.m_iWidth, m_oPending.m_iHeight, 32, m_oPending.m_iRefreshRate},
            m_oPending.m_bFullscreen);
    }
    return 0;
}

void Renderer::ResetDisplay()
{
    Graphics::VideoDevice::GetInstance().ResetDisplay();
    // Drops the waiting mode too; otherwise the next Apply would undo the reset.
    m_oPending = {};
    m_iFormat = s_iDefaultFormat;
    m_iApplyFailure = 0;
    m_oSSAO.SetEnabled(true);
    m_oDeferred.SetShadowQuality(Graphics::DeferredRenderer::s_iDefaultShadowQuality);
}

} // namespace Corvane::Game
