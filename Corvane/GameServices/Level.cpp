/*
 * Owns a level's root actors and steers them and their components through creation,
 * initialisation, start, the callback slots and destruction. PostObjectInit comes first, then
 * StartActors; each moves m_ePhase on, and CatchUp uses that phase to bring an actor made later to
 * the same point. The slots hold plain pointers to components, so a component has to leave them
 * before it is destroyed. RunSlot marks the slot it runs, which tells RemoveFromSlots to leave a
 * hole there instead of shifting the entries.
 */
#include "Corvane/GameServices/Level.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Qel/QelGameContext.h"

#include <algorithm>

namespace Corvane::GameServices
{

namespace
{

// Depth first: an actor's components precede those of its children, and the PostObjectInit passes
// keep that order.
void CollectComponents(const Actor& oActor, std::vector<Component*>& oOut)
{
    for (const auto& pComponent : oActor.GetComponents())
    {
        oOut.push_back(pComponent.get());
    }
    for (const auto& pChild : oActor.GetChildren())
    {
        CollectComponents(*pChild, oOut);
    }
}

// The next call has already been made when its result arrives here, so a failure stops nothing:
// results 0, 3 and 5 in turn give 3.
int FirstFailure(int iResult, int iNext)
{
    return iResult ? iResult : iNext;
}

} // namespace

Level::Level(Core::VirtualPath oPath) : m_oPath(std::move(oPath)), m_pSceneRoot(new Graphics::GraphNode())
{
    m_oForest.m_pParent = m_pSceneRoot.Get();
}

Level::~Level()
{
    StopActors();
    // Destroy in reverse creation order; components leave the slots as they go.
    while (!m_oRootActors.empty())
    {
        m_oRootActors.pop_back();
    }
}

Actor* Level::CreateActor(Core::StringId oName, Actor* pParent, std::uint32_t uUID)
{
    // A requested id is replaced only when it is 0 or taken, so an actor may claim a reserved one.
    // With m_uNextUID at 7, 7 taken and 8 reserved, the search hands out 9 and leaves 10 as the
    // next.
    if (uUID == 0 || m_oTakenUIDs.count(uUID) != 0)
    {
        while (m_oTakenUIDs.count(m_uNextUID) != 0 || m_oReservedUIDs.count(m_uNextUID) != 0)
        {
            ++m_uNextUID;
        }
        uUID = m_uNextUID++;
    }
    m_oReservedUIDs.erase(uUID);
    m_oTakenUIDs.insert(uUID);
    auto pActor = std::make_unique<Actor>(oName, uUID, this);
    if (pParent)
    {
        return pParent->AddChild(std::move(pActor));
    }
    pActor->GetNode()->LinkToNode(m_pSceneRoot.Get());
    m_oRootActors.push_back(std::move(pActor));
    return m_oRootActors.back().get();
}

void Level::DestroyActor(Actor& oActor)
{
    // The actor is stopped while its components are still whole, and the slots are cleared before
    // it is freed, because their plain pointers to its subtree would otherwise dangle.
    oActor.Stop();
    std::vector<Component*> oComponents;
    CollectComponents(oActor, oComponents);
    for (Component* pComponent : oComponents)
    {
        RemoveFromSlots(*pComponent);
    }
    if (Actor* pParent = oActor.GetParent())
    {
        pParent->RemoveChild(&oActor);
        return;
    }
    auto it = std::find_if(m_oRootActors.begin(), m_oRootActors.end(),
                           [&oActor](const std::unique_ptr<Actor>& pRoot) { return pRoot.get() == &oActor; });
    if (it != m_oRootActors.end())
    {
        m_oRootActors.erase(it);
    }
}

// Passes ownership to the caller without stopping the actor or taking its components out of the
// slots; null when it is no root actor.
std::unique_ptr<Actor> Level::ReleaseRootActor(const Actor* pActor)
{
    auto it = std::find_if(m_oRootActors.begin(), m_oRootActors.end(),
                           [pActor](const std::unique_ptr<Actor>& pRoot) { return pRoot.get() == pActor; });
    if (it == m_oRootActors.end())
    {
        return nullptr;
    }
    std::unique_ptr<Actor> pReleased = std::move(*it);
    m_oRootActors.erase(it);
    return pReleased;
}

// Does nothing before the level is initialised; after that the whole subtree gets PostObjectInit,
// and only then, in a started level, comes Start.
int Level::CatchUp(Actor& oActor)
{
    int iResult = 0;
    if (m_ePhase >= E_PHASE_INITIALISED)
    {
        std::vector<Component*> oComponents;
        CollectComponents(oActor, oComponents);
        for (Component* pComponent : oComponents)
        {
            iResult = FirstFailure(iResult, pComponent->PostObjectInit(QelGameContext::GetInstance()));
        }
    }
    const bool bParentRunning = !oActor.GetParent() || oActor.GetParent()->IsRunning();
    if (m_ePhase == E_PHASE_STARTED && !oActor.IsInactive() && bParentRunning)
    {
        iResult = FirstFailure(iResult, oActor.Start());
    }
    return iResult;
}

// Components made during this pass (clones) get their PostObjectInit from CatchUp, not twice.
int Level::PostObjectInit(Game::GameContext& oContext)
{
    std::vector<Component*> oComponents;
    for (const auto& pActor : m_oRootActors)
    {
        CollectComponents(*pActor, oComponents);
    }
    // Set before the loop, so a clone made inside it finds the level initialised in CatchUp; the
    // list gathered above does not contain it.
    m_ePhase = E_PHASE_INITIALISED;
    int iResult = 0;
    for (Component* pComponent : oComponents)
    {
        iResult = FirstFailure(iResult, pComponent->PostObjectInit(oContext));
    }
    return iResult;
}

int Level::StartActors()
{
    m_ePhase = E_PHASE_STARTED;
    int iResult = 0;
    // An index rather than an iterator, because a root actor added from inside Start can
    // reallocate the vector; the size is read again each round, so the loop reaches the newcomer
    // too.
    for (std::size_t i = 0; i < m_oRootActors.size(); ++i)
    {
        Actor& oActor = *m_oRootActors[i];
        if (!oActor.IsInactive())
        {
            iResult = FirstFailure(iResult, oActor.Start());
        }
    }
    return iResult;
}

int Level::StopActors()
{
    int iResult = 0;
    for (auto it = m_oRootActors.rbegin(); it != m_oRootActors.rend(); ++it)
    {
        iResult = FirstFailure(iResult, (*it)->Stop());
    }
    return iResult;
}

void Level::AddToSlots(Component& oComponent)
{
    for (int iCallback = 0; iCallback < E_CALLBACK_COUNT; ++iCallback)
    {
        // The after-step slot is left out even when the component has that callback; it has to be
        // joined through AddToSlot directly.
        if (iCallback != E_CALLBACK_AFTER_PHYSICS_STEP && oComponent.HasCallback(iCallback))
        {
            AddToSlot(iCallback, oComponent);
        }
    }
}

void Level::AddToSlot(int iCallback, Component& oComponent)
{
    std::vector<Component*>& oSlot = m_aSlots[iCallback];
    if (std::find(oSlot.begin(), oSlot.end(), &oComponent) == oSlot.end())
    {
        oSlot.push_back(&oComponent);
    }
}

// Leaves a hole while the slot runs, so the pass in progress keeps its place.
void Level::RemoveFromSlots(Component& oComponent)
{
    for (int iCallback = 0; iCallback < E_CALLBACK_COUNT; ++iCallback)
    {
        std::vector<Component*>& oSlot = m_aSlots[iCallback];
        auto it = std::find(oSlot.begin(), oSlot.end(), &oComponent);
        if (it != oSlot.end())
        {
            *it = nullptr;
            m_aHoles[iCallback] = true;
        }
        // Closing the gap at once would move entries under RunEach: were the first of three
        // removed during its own call, the second would slide to index 0 and be passed over at
        // index 1.
        if (iCallback != m_iRunningSlot)
        {
            Compact(iCallback);
        }
    }
}

template <typename Run> void Level::RunEach(int iCallback, Run fnRun)
{
    const std::vector<Component*>& oSlot = m_aSlots[iCallback];
    // Entries are read by index, which stays valid when a component that joins during the pass
    // makes push_back reallocate the vector.
    const std::size_t uCount = oSlot.size();
    for (std::size_t i = 0; i < uCount; ++i)
    {
        if (Component* pComponent = oSlot[i])
        {
            fnRun(*pComponent);
        }
    }
}

// Components that join the slot during the pass run from the next pass. The slot is chosen once per pass,
// not once per component: a slot may hold hundreds of components that have little to do.
void Level::RunSlot(int iCallback, Game::GameContext& oContext, float fStep)
{
    const int iOuterSlot = m_iRunningSlot;
    m_iRunningSlot = iCallback;
    switch (iCallback)
    {
    case E_CALLBACK_MANAGE:
        RunEach(iCallback, [&oContext](Component& oComponent) { oComponent.Manage(oContext); });
        break;
    case E_CALLBACK_POST_MANAGE:
        RunEach(iCallback, [&oContext](Component& oComponent) { oComponent.PostManage(oContext); });
        break;
    case E_CALLBACK_POST_UPDATE:
        RunEach(iCallback, [&oContext](Component& oComponent) { oComponent.PostUpdate(oContext); });
        break;
    case E_CALLBACK_POST_STEP:
        RunEach(iCallback, [&oContext](Component& oComponent) { oComponent.PostStep(oContext); });
        break;
    case E_CALLBACK_DRAW_GIZMO:
        RunEach(iCallback, [&oContext](Component& oComponent) { oComponent.DrawGizmo(oContext); });
        break;
    case E_CALLBACK_BEFORE_PHYSICS_STEP:
        RunEach(iCallback,
                [&oContext, fStep](Component& oComponent) { oComponent.BeforePhysicsStep(oContext, fStep); });
        break;
    case E_CALLBACK_AFTER_PHYSICS_STEP:
        RunEach(iCallback,
                [&oContext, fStep](Component& oComponent) { oComponent.AfterPhysicsStep(oContext, fStep); });
        break;
    default:
        break;
    }
    m_iRunningSlot = iOuterSlot;
    Compact(iCallback);
}

std::size_t Level::GetSlotCount(int iCallback) const
{
    const std::vector<Component*>& oSlot = m_aSlots[iCallback];
    return static_cast<std::size_t>(
        std::count_if(oSlot.begin(), oSlot.end(), [](Component* p) { return p; }));
}

void Level::Compact(int iCallback)
{
    // The flag spares the scan when nothing was removed; std::remove keeps the remaining
    // components in their order.
    if (m_aHoles[iCallback])
    {
        std::vector<Component*>& oSlot = m_aSlots[iCallback];
        oSlot.erase(std::remove(oSlot.begin(), oSlot.end(), nullptr), oSlot.end());
        m_aHoles[iCallback] = false;
    }
}

} // namespace Corvane::GameServices
