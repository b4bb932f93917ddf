/*
 * Keeps component creators by class name and makes, moves, copies and removes components and
 * actors with them. A creator has to be registered before CreateComponent can find it. Cloning
 * runs from CloneActor through CopyActor and CopyComponents to CreateComponent, and the level's
 * CatchUp comes last, on the finished copy. The look-ups by name and by id need no factory state:
 * they walk the shared list Actor::s_lActors.
 */
#include "Corvane/GameServices/ObjectFactory.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/CreationDesc.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/Graphics/GraphNode.h"

namespace Corvane::GameServices
{

ObjectFactory& ObjectFactory::GetInstance()
{
    static ObjectFactory s_oFactory;
    return s_oFactory;
}

int ObjectFactory::RegisterComponentIntern(GenericComponentCreator* pCreator, Core::StringId oName)
{
    // Owned before the checks, so an early return deletes the creator.
    std::unique_ptr<GenericComponentCreator> pOwned(pCreator);
    if (!CV_TEST(pOwned != nullptr) || !CV_TEST(m_oCreators.count(oName) == 0))
    {
        return CV_E_FAILED;
    }
    // The map serves look-ups but has no order of its own; the vector keeps the order of
    // registration. Both change together here and in UnregisterAll.
    m_oCreators.emplace(oName, std::move(pOwned));
    m_oOrder.push_back(oName);
    return 0;
}

const GenericComponentCreator* ObjectFactory::FindCreator(Core::StringId oName) const
{
    auto it = m_oCreators.find(oName);
    return it == m_oCreators.end() ? nullptr : it->second.get();
}

void ObjectFactory::UnregisterAll()
{
    m_oCreators.clear();
    m_oOrder.clear();
}

// Null comes back before the actor is touched, either for a name without a creator or when the
// creator makes nothing.
Component* ObjectFactory::CreateComponent(Core::StringId oTypeName, Actor& oActor) const
{
    const GenericComponentCreator* pCreator = FindCreator(oTypeName);
    if (!pCreator)
    {
        return nullptr;
    }
    CreationDesc oDesc;
    Component* pNew = pCreator->Create(oActor, oDesc);
    if (!pNew)
    {
        return nullptr;
    }
    // Ownership passes to the actor here; the pointer that AddComponent returns is the one to use
    // from now on.
    Component* pComponent = oActor.AddComponent(std::unique_ptr<Component>(pNew));
    pComponent->RegisterMyStaticMember();
    return pComponent;
}

// A linear walk: when several actors share the name, the first in the list wins.
Actor* ObjectFactory::GetActorByName(Core::StringId oName)
{
    for (Actor* pActor : Actor::s_lActors)
    {
        if (pActor->GetName() == oName)
        {
            return pActor;
        }
    }
    return nullptr;
}

int ObjectFactory::LinkActorTo(Actor* pActor, Actor* pParent, Graphics::GraphNode* pNode,
                               bool bKeepWorldTransform)
{
    if (!CV_TEST(pActor && pParent && pActor->GetLevel() && pActor->GetLevel() == pParent->GetLevel()))
    {
        return CV_E_FAILED;
    }
    // Starts at the new parent itself, so linking an actor to itself is refused too. With B under
    // A and C under B, linking A under C visits C, B, then A, and fails. A loop in the tree would
    // leave it cut off from the level. The check comes before the release, so a refusal changes
    // nothing.
    for (const Actor* pAbove = pParent; pAbove; pAbove = pAbove->GetParent())
    {
        if (!CV_TEST(pAbove != pActor))
        {
            return CV_E_FAILED;
        }
    }
    // Read while the former parent still counts; after the move the same local transform can give
    // another world pose.
    const Math::Vector3 vWorldPosition = pActor->GetWorldPos();
    const Math::Quaternion qWorldRotation = pActor->GetWorldQuaternion();
    Actor* pFormer = pActor->GetParent();
    // A root actor is owned by its level, any other by its parent. The owner hands it over through
    // pMoved, so pActor stays valid during the move.
    std::unique_ptr<Actor> pMoved =
        pFormer ? pFormer->ReleaseChild(pActor) : pActor->GetLevel()->ReleaseRootActor(pActor);
    pParent->AddChild(std::move(pMoved));
    // Comes after AddChild, so that the given node has the last word over the parent's.
    if (pNode)
    {
        pActor->GetNode()->LinkToNode(pNode);
    }
    // Set last, because the local transform that gives this world pose depends on the final parent
    // node.
    if (bKeepWorldTransform)
    {
        pActor->SetWorldQuaternion(qWorldRotation);
        pActor->SetWorldPos(vWorldPosition);
    }
    return 0;
}

Actor* ObjectFactory::GetActorByUID(std::uint32_t uUID)
{
    for (Actor* pActor : Actor::s_lActors)
    {
        if (pActor->GetUID() == uUID)
        {
            return pActor;
        }
    }
    return nullptr;
}

void ObjectFactory::RemoveComponent(Actor& oActor, Component* pComponent) const
{
    // The slots are cleared first, since the actor deletes the component below and a slot would be
    // left pointing at it. The HoldsComponent test keeps another actor's component in its slots.
    if (pComponent && oActor.GetLevel() && oActor.HoldsComponent(*pComponent))
    {
        oActor.GetLevel()->RemoveFromSlots(*pComponent);
    }
    oActor.RemoveComponent(pComponent);
}

Actor* ObjectFactory::CreateActor(Level& oLevel, Core::StringId oName, Actor* pParent) const
{
    Actor* pActor = oLevel.CreateActor(oName, pParent);
    oLevel.CatchUp(*pActor);
    return pActor;
}

void ObjectFactory::DestroyActor(Actor& oActor) const
{
    if (Level* pLevel = oActor.GetLevel())
    {
        pLevel->DestroyActor(oActor);
    }
}

// CatchUp runs once, on the top of the copy, after all properties and children are in place, so
// components don't reach the level's phase with default values.
Actor* ObjectFactory::CloneActor(const Actor& oSource, Core::StringId oName, Actor* pParent,
                                 bool bRecursive) const
{
    Level* pLevel = oSource.GetLevel();
    if (!CV_TEST(pLevel != nullptr))
    {
        return nullptr;
    }
    Actor* pClone = CopyActor(oSource, oName, pParent, bRecursive);
    if (pClone)
    {
        pLevel->CatchUp(*pClone);
    }
    return pClone;
}

Actor* ObjectFactory::CopyActor(const Actor& oSource, Core::StringId oName, Actor* pParent,
                                bool bRecursive) const
{
    // The transform is copied as local values, so the clone stands relative to its new parent. A
    // source at x 2 under a parent at x 10 is at 12; its clone under a parent at x 20 is at 22,
    // with neither parent turned or scaled.
    Actor* pCopy = oSource.GetLevel()->CreateActor(oName, pParent);
    pCopy->SetPos(oSource.GetPos());
    pCopy->SetQuaternion(oSource.GetQuaternion());
    pCopy->SetScale(oSource.GetScale());
    pCopy->SetInactive(oSource.IsInactive());
    pCopy->SetGroup(oSource.IsGroup());
    if (!CopyComponents(oSource, *pCopy))
    {
        return nullptr;
    }
    if (bRecursive)
    {
        // Children keep their own names; only the top of the copy takes oName.
        for (const auto& pChild : oSource.GetChildren())
        {
            if (!CopyActor(*pChild, pChild->GetName(), pCopy, true))
            {
                return nullptr;
            }
        }
    }
    return pCopy;
}

bool ObjectFactory::CopyComponents(const Actor& oSource, Actor& oDestination) const
{
    for (const auto& pSourceComponent : oSource.GetComponents())
    {
        // The run-time type picks the creator, so a derived component is copied as its own class.
        // Its members are then gathered over the whole class hierarchy; state that is not a
        // registered member keeps the value from construction.
        const Core::TYPE_INFO* pType = pSourceComponent->GetTypeInfo();
        Component* pCopy = CreateComponent(Core::StringId(pType->GetTypeName()), oDestination);
        if (!CV_TEST(pCopy != nullptr))
        {
            return false;
        }
        for (Core::MemberTraitsInterface* pMember : Core::MemberMap::CollectHierarchy(pType))
        {
            pMember->Copy(pCopy, pSourceComponent.get(), pMember);
        }
    }
    return true;
}

} // namespace Corvane::GameServices

namespace Corvane::Core
{

// An entity link answers through the factory's look-up by id: links live in Core, actors above it.
GameServices::Actor* EntityProperty::GetActor() const
{
    // Id 0 means no link, so it answers null without a search.
    return m_uUID == 0 ? nullptr : GameServices::ObjectFactory::GetActorByUID(m_uUID);
}

} // namespace Corvane::Core
