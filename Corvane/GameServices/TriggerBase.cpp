#include "Corvane/GameServices/TriggerBase.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/GameServices/TriggerAction.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"

namespace Corvane::GameServices
{

namespace
{

constexpr Graphics::Color32 TRIGGER_COLOR(255, 160, 0, 96); // orange, mostly transparent

} // namespace

int TriggerBase::PostObjectInit(Game::GameContext& /*oContext*/)
{
    RegisterCallback(E_CALLBACK_POST_STEP);
    return 0;
}

// The physics manager keeps the list of the actors it moves. An action may make or destroy bodies while it
// is told: then the pass goes on over the bodies by index, after the body of the actor just told, as it
// would have gone had it walked the bodies from the start.
int TriggerBase::PostStep(Game::GameContext& /*oContext*/)
{
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    if (!pPhysics)
    {
        return 0;
    }
    m_vOffered.clear();
    const std::uint64_t uVersion = pPhysics->GetActorsVersion();
    const std::vector<Physics::PhysicsManager::MovedActor>& vMoved = pPhysics->GetMovedActors();
    for (std::size_t i = 0; i < vMoved.size(); ++i)
    {
        Actor& oActor = *vMoved[i].m_pActor;
        const std::size_t uBody = vMoved[i].m_uFirstBody;
        m_vOffered.push_back(&oActor);
        Offer(oActor);
        if (pPhysics->GetActorsVersion() != uVersion)
        {
            OfferBodiesFrom(*pPhysics, uBody + 1);
            return 0;
        }
    }
    return 0;
}

void TriggerBase::Offer(Actor& oActor)
{
    if (const int iCode = TestActor(oActor))
    {
        NotifyActions(oActor, iCode);
    }
}

// By index: an action may make or destroy bodies while it is told.
void TriggerBase::OfferBodiesFrom(const Physics::PhysicsManager& oPhysics, std::size_t uFirst)
{
    for (std::size_t i = uFirst; i < oPhysics.GetActorCount(); ++i)
    {
        const Physics::Actor* pBody = oPhysics.GetActor(i);
        Actor* pActor = pBody->GetUserActor();
        if (pActor && pBody->IsDynamic() && !pBody->IsKinematic() && !WasOffered(*pActor))
        {
            Offer(*pActor);
        }
    }
}

// An actor's bodies mostly follow one another: the last actor offered is the first one asked.
bool TriggerBase::WasOffered(const Actor& oActor)
{
    if (!m_vOffered.empty() && m_vOffered.back() == &oActor)
    {
        return true;
    }
    for (const Actor* pOffered : m_vOffered)
    {
        if (pOffered == &oActor)
        {
            return true;
        }
    }
    m_vOffered.push_back(&oActor);
    return false;
}

void TriggerBase::DrawGizmo(Game::GameContext& /*oContext*/)
{
    GizmoManager::AddBox(GetOwner().GetWorldMatrix(), GetOwner().GetWorldScale(), TRIGGER_COLOR);
}

void TriggerBase::NotifyActions(Actor& oActor, int iCode)
{
    const auto& vComponents = GetOwner().GetComponents();
    for (std::size_t i = 0; i < vComponents.size(); ++i)
    {
        if (auto* pAction = dynamic_cast<TriggerAction*>(vComponents[i].get()))
        {
            pAction->OnTrigger(&oActor, 0, iCode);
        }
    }
}

} // namespace Corvane::GameServices
