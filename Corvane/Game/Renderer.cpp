#include "Corvane/Game/Renderer.h"

#include "Corvane/Graphics/RendererDesc.h"

#include <cstdio>

namespace Corvane::Game
{

int Renderer::Create(const Graphics::RendererDesc& oDesc)
{
    Shutdown();
    m_pTreeManager = oDesc.m_pTreeManager;
    if (oDesc.m_sPostProcessFile.empty())
    {
        return 0;
    }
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
    if (m_pTreeManager)
    {
        m_pTreeManager->Destroy();
        m_pTreeManager = nullptr;
    }
    m_pPostProcessManager.reset();
    m_aViews = {};
}

const ViewContext* Renderer::GetViewContext(int iView) const
{
    return iView >= 0 && iView < static_cast<int>(m_aViews.size())
               ? &m_aViews[static_cast<std::size_t>(iView)]
               : nullptr;
}

void Renderer::SetView(int iView, const Math::Vector3& vPosition, float fFieldOfView)
{
    if (iView >= 0 && iView < static_cast<int>(m_aViews.size()))
    {
        m_aViews[static_cast<std::size_t>(iView)] = ViewContext{vPosition, fFieldOfView};
    }
}

} // namespace Corvane::Game
