#include "Corvane/Game/Renderer.h"

#include "Corvane/Graphics/ForestDescription.h"
#include "Corvane/Graphics/RendererDesc.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManager.h"

#include <algorithm>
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
    UnloadForest();
    if (m_pTreeManager)
    {
        m_pTreeManager->Destroy();
        m_pTreeManager = nullptr;
    }
    m_pPostProcessManager.reset();
    m_aViews = {};
}

namespace
{

// The figures of the entries the tree manager made base trees of.
Renderer::ForestFigures CountTrees(const Graphics::TreeManager& oTrees,
                                   const Graphics::ForestDescription& oForest)
{
    Renderer::ForestFigures oFigures;
    for (const auto& [sPath, oEntry] : oForest.m_xEntries)
    {
        if (oTrees.FindBaseTree(0, sPath.c_str()) >= 0)
        {
            ++oFigures.m_uBaseTrees;
            oFigures.m_uTrees += oEntry.m_vInstances.size();
        }
    }
    return oFigures;
}

} // namespace

int Renderer::LoadForest(const Graphics::ForestDescription& oForest, ForestFigures& oFigures)
{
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
    m_bForestLoaded = true;
    m_fWindTime = 0.0f;
    oFigures = CountTrees(*m_pTreeManager, oForest);
    Physics::ActorDesc oDesc;
    m_pTreeManager->GetCollisionShapes(0, oDesc.m_vShapes, 0);
    // A capsule of no radius touches nothing.
    std::erase_if(oDesc.m_vShapes,
                  [](const Physics::ShapeDesc& oShape) { return !(oShape.m_fRadius > 0.0f); });
    m_pForestPhysics = Physics::PhysicsManager::GetInstance();
    if (!oDesc.m_vShapes.empty() && m_pForestPhysics)
    {
        m_pForestActor = Physics::PhysicsFactory::CreateActor(oDesc);
        oFigures.m_uCapsules = m_pForestActor ? oDesc.m_vShapes.size() : 0;
    }
    return 0;
}

void Renderer::UpdateForest(float fFrameTime)
{
    if (!m_bForestLoaded)
    {
        return;
    }
    m_fWindTime += fFrameTime;
    m_pTreeManager->AdvanceWind(m_fWindTime);
    m_pTreeManager->InvalidateCulling();
}

// The physics may have gone before the forest (a test that ends its world first): the actor went with it.
void Renderer::UnloadForest()
{
    if (m_pForestActor && Physics::PhysicsManager::GetInstance() == m_pForestPhysics)
    {
        Physics::PhysicsFactory::DestroyActor(m_pForestActor);
    }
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

void Renderer::SetViewPosition(int iView, const Math::Vector3& vPosition)
{
    if (iView >= 0 && iView < static_cast<int>(m_aViews.size()))
    {
        m_aViews[static_cast<std::size_t>(iView)].m_vPosition = vPosition;
    }
}

} // namespace Corvane::Game
