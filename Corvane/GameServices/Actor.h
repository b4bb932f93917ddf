#pragma once
// An object of a level: a name, a unique id, a local transform relative to its parent, ordered children
// and components, and its scene node, which hangs under its parent's node (a root actor's under its
// level's scene root) and mirrors its transform. A level owns its root actors; an actor owns its children
// and components. Engine events sent to an actor reach its event listeners at once. Every live actor is
// listed in s_lActors, in creation order.

#include "Corvane/Core/StringId.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace Corvane::Core
{
class TYPE_INFO;
}

namespace Corvane::Game
{
class Event;
class EventListener;
} // namespace Corvane::Game

namespace Corvane::Graphics
{
class GraphNode;
}

namespace Corvane::GameServices
{

class Component;
class Level;

class Actor
{
public:
    Actor(Core::StringId oName, std::uint32_t uUID, Level* pLevel);
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;
    ~Actor();

    Core::StringId GetName() const { return m_oName; }
    void SetName(Core::StringId oName) { m_oName = oName; }
    std::uint32_t GetUID() const { return m_uUID; }
    Level* GetLevel() const { return m_pLevel; }

    Actor* GetParent() const { return m_pParent; }
    const std::vector<std::unique_ptr<Actor>>& GetChildren() const { return m_oChildren; }
    Actor* AddChild(std::unique_ptr<Actor> pChild);
    // Deletes the child when it is one of the actor's; its level's frame slots are the caller's.
    void RemoveChild(const Actor* pChild);
    // Hands the child over to the caller (null when it is not one of the actor's); its node stays linked.
    std::unique_ptr<Actor> ReleaseChild(const Actor* pChild);

    // Local transform: relative to the parent (to the world for a root actor).
    const Math::Vector3& GetPos() const { return m_vPosition; }
    void SetPos(const Math::Vector3& vPosition);
    const Math::Quaternion& GetQuaternion() const { return m_qRotation; }
    void SetQuaternion(const Math::Quaternion& qRotation);
    Math::Matrix34 GetLocalMatrix() const { return m_oLocalMatrix; }
    // Kept from the last call until this actor or one of its parents moves: a reference is good until then.
    const Math::Matrix34& GetWorldMatrix() const;
    // Its inverse (Matrix34::GetInverse), kept as long as the world matrix: a child placed in world
    // coordinates every frame asks it of a parent that does not move.
    const Math::Matrix34& GetWorldMatrixInverse() const;
    Math::Vector3 GetWorldPos() const;
    void SetWorldPos(const Math::Vector3& vPosition);
    Math::Quaternion GetWorldQuaternion() const;
    // The world rotation as angles in radians about the world X, Y and Z axes, applied in that order
    // (Quaternion::ToEulerAngles): the third is the heading about the vertical axis.
    Math::Vector3 GetRotRad() const { return GetWorldQuaternion().ToEulerAngles(); }
    void SetWorldQuaternion(const Math::Quaternion& qRotation);
    // The size of the actor's own geometry along its axes (gates and triggers take their extent from it);
    // it does not scale the children's placement. (1, 1, 1) at first.
    const Math::Vector3& GetScale() const { return m_vScale; }
    void SetScale(const Math::Vector3& vScale) { m_vScale = vScale; }
    // The own scale times the parents', axis by axis.
    Math::Vector3 GetWorldScale() const;
    // The actor's node in the scene graph; meshes and other nodes of the actor hang under it.
    Graphics::GraphNode* GetNode() const { return m_pNode.Get(); }

    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return m_oComponents; }
    Component* AddComponent(std::unique_ptr<Component> pComponent);
    bool HoldsComponent(const Component& oComponent) const;
    // Deletes the component when the actor holds it; its level's frame slots are the caller's.
    void RemoveComponent(const Component* pComponent);
    // The actor's first component of that class or of a class derived from it, or null. The answer is
    // kept until the actor's components change: the game asks for the same few classes every frame.
    Component* GetComponentIntern(const Core::TYPE_INFO* pType) const;
    template <class T> T* GetComponent() const
    {
        return static_cast<T*>(GetComponentIntern(T::GetStaticTypeInfo()));
    }

    // An inactive actor is left out when its level starts, with its children.
    bool IsInactive() const { return m_bInactive; }
    void SetInactive(bool bInactive) { m_bInactive = bInactive; }
    bool IsRunning() const { return m_bRunning; }
    // Chosen in the editor: some components draw more of their gizmo while their actor is selected.
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool bSelected) { m_bSelected = bSelected; }
    // A group actor only gathers other actors under it (a folder of the level's tree).
    bool IsGroup() const { return m_bGroup; }
    void SetGroup(bool bGroup) { m_bGroup = bGroup; }
    // An actor excluded from settings gets no tunable settings from its components.
    bool IsExcludedFromSettings() const { return m_bExcludedFromSettings; }
    void SetExcludedFromSettings(bool bExcluded) { m_bExcludedFromSettings = bExcluded; }

    // Listeners are told in the order they were added; adding one twice tells it twice.
    void AddEventListener(Game::EventListener* pListener);
    // Takes out the first entry of the listener; a listener not added is ignored.
    void RemoveEventListener(Game::EventListener* pListener);
    // Tells the actor's listeners now, then, when asked, the listeners of its children (depth first) and
    // of its parents (nearest first).
    void SendImmediateEvent(const Game::Event& oEvent, bool bToChildren, bool bToParents);
    // Starts the actor's components, then its children that are not inactive; 0 or the first failure. The
    // actor's components join the after-physics slot after its children's.
    int Start();
    // Stops the children, then the actor's components, in reverse start order.
    int Stop();

    static std::list<Actor*> s_lActors;

private:
    // One answer of GetComponentIntern.
    struct ComponentLookup
    {
        const Core::TYPE_INFO* m_pType;
        Component* m_pComponent;
    };

    static constexpr std::size_t LOOKUP_SLOTS = 8;

    // GetComponentIntern's answer from the list of answers, or from the components when not asked before.
    Component* FindComponent(const Core::TYPE_INFO* pType) const;
    void ForgetLookups();
    void UpdateNode();
    // This actor's world matrix and rotation and its children's are stale.
    void InvalidateWorldTransform();
    void TellListeners(const Game::Event& oEvent);
    void SendToChildren(const Game::Event& oEvent);

    Core::StringId m_oName;
    std::uint32_t m_uUID;
    Level* m_pLevel;
    Actor* m_pParent = nullptr;
    std::vector<std::unique_ptr<Actor>> m_oChildren;
    std::vector<std::unique_ptr<Component>> m_oComponents;
    mutable std::vector<ComponentLookup> m_vComponentLookups; // emptied whenever m_oComponents changes
    mutable std::array<ComponentLookup, LOOKUP_SLOTS> m_aLookupSlots{}; // by type; emptied with the list
    Math::Vector3 m_vPosition;
    Math::Quaternion m_qRotation;
    Math::Vector3 m_vScale{1.0f, 1.0f, 1.0f};
    Math::Matrix34 m_oLocalMatrix;         // m_qRotation and m_vPosition as a matrix, kept with them
    mutable Math::Matrix34 m_oWorldMatrix; // the parents' world matrix times the local one, while valid
    mutable bool m_bWorldMatrixValid = false;
    mutable Math::Matrix34 m_oWorldMatrixInverse; // valid only while the world matrix is
    mutable bool m_bWorldInverseValid = false;
    mutable Math::Quaternion m_qWorldRotation; // the parents' world rotation times m_qRotation, while valid
    mutable bool m_bWorldRotationValid = false;
    Core::StrongPtr<Graphics::GraphNode> m_pNode;
    std::vector<Game::EventListener*> m_vEventListeners;
    bool m_bInactive = false;
    bool m_bRunning = false;
    bool m_bSelected = false;
    bool m_bGroup = false;
    bool m_bExcludedFromSettings = false;
    std::list<Actor*>::iterator m_itListed; // this actor's place in s_lActors, so that leaving it is O(1)
};

} // namespace Corvane::GameServices
