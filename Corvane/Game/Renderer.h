#pragma once
// The engine's renderer, headless: it draws nothing and keeps the systems the game reaches through it:
// the particle effects, the lens flares, the textures, the post processes read from the description the game
// names, the tree manager the game hands over, and the view contexts the cameras were last shown from. Owned
// by the game context; the engine starts it after the game's renderer configuration and shuts it down before
// the context goes. Main thread only.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Game/ViewContext.h"
#include "Corvane/Graphics/HHParticlesManager.h"
#include "Corvane/Graphics/LensFlareManager.h"
#include "Corvane/Graphics/PostProcessManager.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Graphics/TreeManager.h"

#include <array>
#include <memory>

namespace Corvane::Graphics
{
struct RendererDesc;
}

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
    const Graphics::LensFlareManager* GetLensFlareManager() const { return &m_oLensFlareManager; }
    // Null until a Create found the description, and after Shutdown.
    Graphics::PostProcessManager* GetPostProcessManager() const { return m_pPostProcessManager.get(); }
    Graphics::TreeManager* GetTreeManager() const { return m_pTreeManager.Get(); }

    // The view of engine camera iView (0 or 1) as it was last shown; null for any other view. Before any
    // frame its eye is the origin.
    const ViewContext* GetViewContext(int iView) const;
    // Called when camera iView has shown its frame from that eye (world) with that field of view (radians);
    // other views are ignored.
    void SetView(int iView, const Math::Vector3& vPosition, float fFieldOfView);

private:
    Graphics::HHParticlesManager m_oHHFxManager;
    Graphics::TextureManager m_oTextureManager;
    Graphics::LensFlareManager m_oLensFlareManager;
    std::unique_ptr<Graphics::PostProcessManager> m_pPostProcessManager;
    Core::StrongPtr<Graphics::TreeManager> m_pTreeManager;
    std::array<ViewContext, 2> m_aViews;
};

} // namespace Corvane::Game
