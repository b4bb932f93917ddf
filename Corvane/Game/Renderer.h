#pragma once
// The engine's renderer, headless: it draws nothing and keeps the systems the game reaches through it:
// the particle effects, the lens flares, the textures, the materials, the post processes read from the
// description the game names, the tree manager the game hands over, and the view contexts the cameras were
// last shown from. Owned by the game context; the engine starts it after the game's renderer configuration
// and shuts it down before the context goes. It loads each level's forest into the tree manager's forest 0
// when the level's actors exist (with one static physics actor of the forest's capsules), runs the
// forest's wind and culls its views each frame and unloads it with the level. It sets the display (the
// video device's mode and fullscreen flag) and keeps the SSAO and deferred passes' settings. Main thread
// only.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Game/ForestViewLog.h"
#include "Corvane/Game/ViewContext.h"
#include "Corvane/Graphics/DeferredRenderer.h"
#include "Corvane/Graphics/HHParticlesManager.h"
#include "Corvane/Graphics/LensFlareManager.h"
#include "Corvane/Graphics/MaterialManager.h"
#include "Corvane/Graphics/PostProcessManager.h"
#include "Corvane/Graphics/SSAORenderer.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Graphics/TreeManager.h"
#include "Corvane/Graphics/VertexShaderSetter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Corvane::Graphics
{
class Camera;
struct ForestDescription;
struct RendererDesc;
} // namespace Corvane::Graphics

namespace Corvane::Physics
{
class Actor;
class PhysicsManager;
} // namespace Corvane::Physics

namespace Corvane::Game
{

class Renderer
{
public:
    // Takes the description's tree manager and reads its post-process description: 0, or the post-process
    // manager's failure code (the renderer then runs without post processes). A second Create shuts the
    // first down.
    int Create(const Graphics::RendererDesc& oDesc);
    // Destroys the tree manager and drops it and the post processes; the views go back to the origin.
    void Shutdown();

    Graphics::HHParticlesManager* GetHHFxManager() { return &m_oHHFxManager; }
    Graphics::TextureManager* GetTextureManager() { return &m_oTextureManager; }
    Graphics::MaterialManager* GetMaterialManager() { return &m_oMaterialManager; }
    const Graphics::LensFlareManager* GetLensFlareManager() const { return &m_oLensFlareManager; }
    // Null until a Create found the description, and after Shutdown.
    Graphics::PostProcessManager* GetPostProcessManager() const { return m_pPostProcessManager.get(); }
    Graphics::TreeManager* GetTreeManager() const { return m_pTreeManager.Get(); }

    // What a loaded forest holds: its trees (those of its base trees), its base trees and the collision
    // capsules of its physics actor.
    struct ForestFigures
    {
        std::size_t m_uTrees = 0;
        std::size_t m_uBaseTrees = 0;
        std::size_t m_uCapsules = 0;
    };
    // Loads the forest into forest 0 and makes its physics actor (in the running physics, collision group 0,
    // the tree manager's collision material): 0, or the tree manager's failure code (reported; the level
    // then has no trees). Nothing without a tree manager or for a forest without entries.
    int LoadForest(const Graphics::ForestDescription& oForest, ForestFigures& oFigures);
    // A loaded forest's frame: its wind advanced by fFrameTime (s of game time); the views culled: view 0
    // from camera 0, view 1 from camera 1 in split screen, and the cascaded shadow view 2 looking straight
    // down over view 0's eye (a square of 2 x s_fCascadeHalfWidth, from s_fCascadeHeight above the eye to as
    // far below it) with view 0's levels of detail; its billboards; the same views rendered (the main views
    // in the main and Z pre-pass passes, view 2 in the cascaded shadow pass with the depth offset), their
    // draws recorded in the video device's render layer; the frame's end.
    void UpdateForest(float fFrameTime);
    static constexpr float s_fCascadeHalfWidth = 100.0f; // m
    static constexpr float s_fCascadeHeight = 500.0f;    // m
    // Destroys the forest's physics actor and has the tree manager unload everything.
    void UnloadForest();
    // The forest's physics actor; null without one.
    Physics::Actor* GetForestActor() const { return m_pForestActor; }

    // The view of engine camera iView (0 or 1) as it was last shown; null for any other view. Before any
    // frame its eye is the origin.
    const ViewContext* GetViewContext(int iView) const;
    // Called when camera iView has shown its frame from the graphics camera (its eye, view, field of view and
    // clip planes); other views are ignored.
    void SetView(int iView, const Graphics::Camera& oCamera);
    // Changes each time view iView (0 to 2) is shown from another place or through other matrices: the
    // first stamp of its renders.
    std::uint32_t GetViewStamp(int iView) const;
    // Whether the cameras show two views (view 1 is then drawn too).
    void SetSplitScreen(bool bSplitScreen) { m_bSplitScreen = bSplitScreen; }

    // The display shown: the video device's mode (pixels, Hz) and the format value it was set with.
    int GetWidth() const;
    int GetHeight() const;
    int GetRefreshRate() const;
    int GetFormat() const { return m_iFormat; }
    // Keeps the mode the next Apply shows; the display stays as it is until then.
    void SetDisplayMode(int iWidth, int iHeight, int iFormat, int iRefreshRate, bool bFullscreen);
    // Shows the kept mode: 0; or the failure set for tests, the display then unchanged.
    int Apply();
    void SetApplyFailure(int iCode) { m_iApplyFailure = iCode; }
    Graphics::SSAORenderer* GetSSAORenderer() { return &m_oSSAO; }
    Graphics::DeferredRenderer* GetDeferredRenderer() { return &m_oDeferred; }
    // The display of the video device's start, SSAO on, the deferred pass's first shadow quality.
    void ResetDisplay();

private:
    Graphics::HHParticlesManager m_oHHFxManager;
    Graphics::TextureManager m_oTextureManager;
    Graphics::LensFlareManager m_oLensFlareManager;
    Graphics::MaterialManager m_oMaterialManager;
    std::unique_ptr<Graphics::PostProcessManager> m_pPostProcessManager;
    Core::StrongPtr<Graphics::TreeManager> m_pTreeManager;
    // The tree manager's views of forest 0 culled from the view contexts.
    void UpdateForestViews();
    void RenderForestViews();
    // Runs the waiting fills of the last render's views that have not moved since.
    void FillUnreadViews() const;
    // What each view drew of the forest, into the GUI log.
    void LogForestViews();
    // The cascade's eye and view (a translation alone: its camera keeps the world's axes).
    Math::Vector3 GetCascadeEye() const;
    Math::Matrix44 GetCascadeView() const;
    static Math::Matrix44 GetCascadeProjection();

    // By render data kind; made from the tree manager's hooks.
    std::array<std::unique_ptr<Graphics::VertexShaderSetter>, 8> m_apSetters;
    std::array<std::uint32_t, 3> m_auViewStamps{};
    Math::Vector3 m_vCascadeEye; // at the cascade's last stamp
    ForestViewLog m_oForestLog;
    std::vector<std::string> m_vDrawnTrees; // kept to reuse its storage

    Graphics::SSAORenderer m_oSSAO;
    Graphics::DeferredRenderer m_oDeferred;
    // The mode SetDisplayMode kept for Apply.
    struct PendingMode
    {
        int m_iWidth = 0;
        int m_iHeight = 0;
        int m_iRefreshRate = 0;
        bool m_bFullscreen = false;
        bool m_bSet = false;
    } m_oPending;
    int m_iFormat = s_iDefaultFormat;
    int m_iApplyFailure = 0;
    static constexpr int s_iDefaultFormat = 21; // 32-bit colour with alpha

    std::array<ViewContext, 2> m_aViews;
    bool m_bSplitScreen = false;
    bool m_bForestLoaded = false;
    float m_fWindTime = 0.0f; // s of game time since the forest loaded
    Physics::Actor* m_pForestActor = nullptr;
    Physics::PhysicsManager* m_pForestPhysics = nullptr; // the world that holds m_pForestActor
};

} // namespace Corvane::Game
