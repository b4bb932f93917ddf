/*
 * Keeps a tree of actors, each with a transform, a scene node, components and event listeners.
 * Setting a local position or rotation rebuilds the local matrix, hands it to the node and marks
 * the world values stale down the tree; they are worked out again through the parents when next
 * asked for. Component lookups go through two levels of kept answers, which are emptied before
 * each change to the component list. Start and Stop walk the tree in opposite orders and enter
 * components in the level's slots or take them out.
 */
#include "Corvane/GameServices/Actor.h"

#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/Game/EventListener.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Qel/QelGameContext.h"

#include <algorithm>
#include <utility>

namespace Corvane::GameServices
{

// A linked list, because each actor keeps an iterator to its own entry, which has to stay valid
// while others come and go.
std::list<Actor*> Actor::s_lActors;

Actor::Actor(Core::StringId oName, std::uint32_t uUID, Level* pLevel)
    : m_oName(oName), m_uUID(uUID), m_pLevel(pLevel), m_pNode(new Graphics::GraphNode()),
      m_itListed(s_lActors.insert(s_lActors.end(), this))
{
    m_pNode->SetName(oName);
}

Actor::~Actor()
{
    // Children and components go first, while the actor is still whole for their destructors.
    m_oChildren.clear();
    // Components go one at a time, the last added first. The answers are emptied on every turn
    // because a component's destructor may look up another and so fill them again.
    while (!m_oComponents.empty())
    {
        ForgetLookups();
        m_oComponents.pop_back();
    }
    m_pNode->Unlink();
    s_lActors.erase(m_itListed);
}

Actor* Actor::AddChild(std::unique_ptr<Actor> pChild)
{
    // The child must not be null. Its parent is set before the world values go stale, since any
    // kept so far were made without this parent.
    pChild->m_pParent = this;
    pChild->InvalidateWorldTransform();
    pChild->m_pNode->LinkToNode(m_pNode.Get());
    m_oChildren.push_back(std::move(pChild));
    return m_oChildren.back().get();
}

void Actor::RemoveChild(const Actor* pChild)
{
    // Only addresses are compared, so a pointer that is not a child's is never followed. Erasing
    // the entry deletes the child and everything below it.
    auto it = std::find_if(m_oChildren.begin(), m_oChildren.end(),
                           [pChild](const std::unique_ptr<Actor>& pOwn) { return pOwn.get() == pChild; });
    if (it != m_oChildren.end())
    {
        m_oChildren.erase(it);
    }
}

std::unique_ptr<Actor> Actor::ReleaseChild(const Actor* pChild)
{
    auto it = std::find_if(m_oChildren.begin(), m_oChildren.end(),
                           [pChild](const std::unique_ptr<Actor>& pOwn) { return pOwn.get() == pChild; });
    if (it == m_oChildren.end())
    {
        return nullptr;
    }
    // The pointer is moved out first, so that the erase drops an empty entry and not the actor.
    std::unique_ptr<Actor> pReleased = std::move(*it);
    m_oChildren.erase(it);
    pReleased->m_pParent = nullptr;
    return pReleased;
}

// A move changes only the matrix's translation column.
void Actor::SetPos(const Math::Vector3& vPosition)
{
    m_vPosition = vPosition;
    m_oLocalMatrix.SetTranslation(vPosition);
    UpdateNode();
}

void Actor::SetQuaternion(const Math::Quaternion& qRotation)
{
    m_qRotation = qRotation;
    m_oLocalMatrix = Math::Matrix34(m_qRotation, m_vPosition);
    UpdateNode();
}

// Climbs only as far as the nearest ancestor whose matrix is still valid. The parent's matrix
// stands on the left: with no rotation, a parent at (10, 0, 0) and a child at local (1, 0, 0) give
// (11, 0, 0).
const Math::Matrix34& Actor::GetWorldMatrix() const
{
    if (!m_bWorldMatrixValid)
    {
        m_oWorldMatrix = m_pParent ? m_pParent->GetWorldMatrix() * m_oLocalMatrix : m_oLocalMatrix;
        m_bWorldMatrixValid = true;
    }
    return m_oWorldMatrix;
}

const Math::Matrix34& Actor::GetWorldMatrixInverse() const
{
    // Whatever makes the world matrix stale makes its inverse stale too.
    if (!m_bWorldInverseValid)
    {
        // GetWorldMatrix also leaves the world matrix valid. InvalidateWorldTransform relies on
        // this: its early return does not look at the inverse's flag.
        m_oWorldMatrixInverse = GetWorldMatrix().GetInverse();
        m_bWorldInverseValid = true;
    }
    return m_oWorldMatrixInverse;
}

Math::Vector3 Actor::GetWorldPos() const
{
    return GetWorldMatrix().GetTranslation();
}

// Turns the world point into the parent's frame: under an unrotated parent at (10, 0, 0), world
// (12, 0, 0) becomes local (2, 0, 0).
void Actor::SetWorldPos(const Math::Vector3& vPosition)
{
    SetPos(m_pParent ? m_pParent->GetWorldMatrixInverse().TransformPoint(vPosition) : vPosition);
}

Math::Quaternion Actor::GetWorldQuaternion() const
{
    if (!m_bWorldRotationValid)
    {
        m_qWorldRotation = m_pParent ? m_pParent->GetWorldQuaternion() * m_qRotation : m_qRotation;
        m_bWorldRotationValid = true;
    }
    return m_qWorldRotation;
}

// Solves parent * local = wanted for the local rotation. The conjugate stands for the inverse,
// which holds for unit quaternions only. With the parent at 90 degrees and 120 wanted about the
// same axis, the local turn is 30.
void Actor::SetWorldQuaternion(const Math::Quaternion& qRotation)
{
    SetQuaternion(m_pParent ? m_pParent->GetWorldQuaternion().GetConjugate() * qRotation : qRotation);
}

// Nothing is kept here, so each call walks up to the root. Rotations are left out: (2, 1, 1) over
// (3, 1, 1) gives (6, 1, 1).
Math::Vector3 Actor::GetWorldScale() const
{
    return m_pParent ? m_pParent->GetWorldScale().Multiply(m_vScale) : m_vScale;
}

// Every change of the local matrix has to end here, or the node and the kept world values fall
// behind it.
void Actor::UpdateNode()
{
    m_pNode->SetLocalMatrix(m_oLocalMatrix);
    InvalidateWorldTransform();
}

// A parent's world matrix and rotation are made before its children's, so below an actor whose two are
// stale every actor's two are stale too.
void Actor::InvalidateWorldTransform()
{
    // Both flags must be down to stop here: while one is up, a child may hold a valid value of
    // that kind. Repeated moves with no read in between walk the subtree only once.
    if (!m_bWorldMatrixValid && !m_bWorldRotationValid)
    {
        return;
    }
    m_bWorldMatrixValid = false;
    m_bWorldInverseValid = false;
    m_bWorldRotationValid = false;
    for (const auto& pChild : m_oChildren)
    {
        pChild->InvalidateWorldTransform();
    }
}

void Actor::AddEventListener(Game::EventListener* pListener)
{
    if (pListener)
    {
        // The listener is not owned, so it has to be removed before it is destroyed.
        m_vEventListeners.push_back(pListener);
    }
}

void Actor::RemoveEventListener(Game::EventListener* pListener)
{
    const auto it = std::find(m_vEventListeners.begin(), m_vEventListeners.end(), pListener);
    if (it != m_vEventListeners.end())
    {
        m_vEventListeners.erase(it);
    }
}

void Actor::SendImmediateEvent(const Game::Event& oEvent, bool bToChildren, bool bToParents)
{
    TellListeners(oEvent);
    if (bToChildren)
    {
        SendToChildren(oEvent);
    }
    // Parents tell their own listeners only, so the actor's siblings do not hear the event.
    for (Actor* pParent = bToParents ? m_pParent : nullptr; pParent; pParent = pParent->m_pParent)
    {
        pParent->TellListeners(oEvent);
    }
}

// By index: a listener may add or remove listeners while it is told.
void Actor::TellListeners(const Game::Event& oEvent)
{
    // The size is read again on each turn, so a listener added during the event is told of it too.
    for (std::size_t i = 0; i < m_vEventListeners.size(); ++i)
    {
        m_vEventListeners[i]->OnEvent(*this, oEvent);
    }
}

void Actor::SendToChildren(const Game::Event& oEvent)
{
    // The children are walked by iterator, unlike the listeners, so a listener must not add or
    // remove children of an actor being walked here.
    for (const auto& pChild : m_oChildren)
    {
        pChild->TellListeners(oEvent);
        pChild->SendToChildren(oEvent);
    }
}

Component* Actor::AddComponent(std::unique_ptr<Component> pComponent)
{
    // A kept answer may be null for the very class being added and would go on hiding the new
    // component.
    ForgetLookups();
    m_oComponents.push_back(std::move(pComponent));
    return m_oComponents.back().get();
}

bool Actor::HoldsComponent(const Component& oComponent) const
{
    return std::any_of(m_oComponents.begin(), m_oComponents.end(),
                       [&oComponent](const std::unique_ptr<Component>& pHeld)
                       { return pHeld.get() == &oComponent; });
}

void Actor::RemoveComponent(const Component* pComponent)
{
    const auto it = std::find_if(m_oComponents.begin(), m_oComponents.end(),
                                 [pComponent](const std::unique_ptr<Component>& pHeld)
                                 { return pHeld.get() == pComponent; });
    if (it != m_oComponents.end())
    {
        // The kept answers may point to the component about to be deleted.
        ForgetLookups();
        m_oComponents.erase(it);
    }
}

void Actor::ForgetLookups()
{
    // Both levels are emptied together, as a slot left filled would answer before the list is
    // searched.
    m_vComponentLookups.clear();
    m_aLookupSlots.fill({nullptr, nullptr});
}

// The slots answer the types asked last straight away: a truck's actor is asked for several types in turn
// many times a frame, which sends the list's search deep every time.
Component* Actor::GetComponentIntern(const Core::TYPE_INFO* pType) const
{
    // The slot comes from the type's address without its low four bits: 0x1230 gives 0x123, which
    // is 291, and 291 % 8 is slot 3. Address 0x12B0 also lands in slot 3; two such types push each
    // other out and are then answered from the list.
    ComponentLookup& oSlot = m_aLookupSlots[(reinterpret_cast<std::uintptr_t>(pType) >> 4) % LOOKUP_SLOTS];
    if (oSlot.m_pType != pType)
    {
        oSlot = {pType, FindComponent(pType)};
    }
    return oSlot.m_pComponent;
}

// A truck's actor answers dozens of types, a few of them many times a frame: an answer moves one place up
// each time it is asked for again, so that the frequent ones end up first.
Component* Actor::FindComponent(const Core::TYPE_INFO* pType) const
{
    for (std::size_t i = 0; i < m_vComponentLookups.size(); ++i)
    {
        if (m_vComponentLookups[i].m_pType == pType)
        {
            if (i == 0)
            {
                return m_vComponentLookups[0].m_pComponent;
            }
            // With answers A, B, C, asking for C gives A, C, B, and asking again gives C, A, B.
            std::swap(m_vComponentLookups[i], m_vComponentLookups[i - 1]);
            return m_vComponentLookups[i - 1].m_pComponent;
        }
    }
    Component* pFound = nullptr;
    for (const auto& pComponent : m_oComponents)
    {
        // The first match in the order of adding wins, even if a later component is of exactly the
        // class asked for.
        if (pComponent->GetTypeInfo()->IsKindOf(pType))
        {
            pFound = pComponent.get();
            break;
        }
    }
    // Null is kept as well, so a class the actor lacks costs one search of the components and not
    // one per request.
    m_vComponentLookups.push_back({pType, pFound});
    return pFound;
}

int Actor::Start()
{
    if (m_bRunning)
    {
        return 0;
    }
    // Set before any component starts, so a call of Start from inside one of them returns at once.
    m_bRunning = true;
    Game::GameContext& oContext = QelGameContext::GetInstance();
    int iResult = 0;
    for (const auto& pComponent : m_oComponents)
    {
        const int iComponentResult = pComponent->Start(oContext);
        // Marked only after its Start: until then RegisterCallback just records the request, and
        // the level is given the component below.
        pComponent->SetStarted(true);
        if (m_pLevel)
        {
            m_pLevel->AddToSlots(*pComponent);
        }
        // The first result other than 0 is kept and the rest still start: 0, 5, 7 returns 5.
        iResult = iResult ? iResult : iComponentResult;
    }
    for (const auto& pChild : m_oChildren)
    {
        if (!pChild->IsInactive())
        {
            const int iChildResult = pChild->Start();
            iResult = iResult ? iResult : iChildResult;
        }
    }
    // After a physics step the children come first: a vehicle reads what its wheels found there.
    for (const auto& pComponent : m_oComponents)
    {
        if (m_pLevel && pComponent->HasCallback(E_CALLBACK_AFTER_PHYSICS_STEP))
        {
            m_pLevel->AddToSlot(E_CALLBACK_AFTER_PHYSICS_STEP, *pComponent);
        }
    }
    return iResult;
}

int Actor::Stop()
{
    if (!m_bRunning)
    {
        return 0;
    }
    int iResult = 0;
    for (auto it = m_oChildren.rbegin(); it != m_oChildren.rend(); ++it)
    {
        // No test for inactive is needed: a child that is not running returns 0 at once, and one
        // made inactive since its start is still stopped.
        const int iChildResult = (*it)->Stop();
        iResult = iResult ? iResult : iChildResult;
    }
    Game::GameContext& oContext = QelGameContext::GetInstance();
    for (auto it = m_oComponents.rbegin(); it != m_oComponents.rend(); ++it)
    {
        if (m_pLevel)
        {
            // The component leaves the slots and loses its started mark before its Stop, so a
            // callback it registers there does not enter the level's slots.
            m_pLevel->RemoveFromSlots(**it);
        }
        (*it)->SetStarted(false);
        const int iComponentResult = (*it)->Stop(oContext);
        iResult = iResult ? iResult : iComponentResult;
    }
    m_bRunning = false;
    return iResult;
}

} // namespace Corvane::GameServices
