#pragma once
// An object of a level: a name, a unique id, a local transform relative to its parent, ordered children
// and components. A level owns its root actors; an actor owns its children and components. Every live
// actor is listed in s_lActors, in creation order.

#include "Corvane/Core/StringId.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace Corvane::Core
{
class TYPE_INFO;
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

    // Local transform: relative to the parent (to the world for a root actor).
    const Math::Vector3& GetPos() const { return m_vPosition; }
    void SetPos(const Math::Vector3& vPosition) { m_vPosition = vPosition; }
    const Math::Quaternion& GetQuaternion() const { return m_qRotation; }
    void SetQuaternion(const Math::Quaternion& qRotation) { m_qRotation = qRotation; }
    Math::Matrix34 GetLocalMatrix() const;
    Math::Matrix34 GetWorldMatrix() const;
    Math::Vector3 GetWorldPos() const;
    void SetWorldPos(const Math::Vector3& vPosition);
    Math::Quaternion GetWorldQuaternion() const;
    void SetWorldQuaternion(const Math::Quaternion& qRotation);

    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return m_oComponents; }
    Component* AddComponent(std::unique_ptr<Component> pComponent);
    // The actor's component of that class or of a class derived from it, or null.
    Component* GetComponentIntern(const Core::TYPE_INFO* pType) const;
    template <class T> T* GetComponent() const
    {
        return static_cast<T*>(GetComponentIntern(T::GetStaticTypeInfo()));
    }

    // An inactive actor is left out when its level starts, with its children.
    bool IsInactive() const { return m_bInactive; }
    void SetInactive(bool bInactive) { m_bInactive = bInactive; }
    bool IsRunning() const { return m_bRunning; }
    // Starts the actor's components, then its children that are not inactive; 0 or the first failure.
    int Start();
    // Stops the children, then the actor's components, in reverse start order.
    int Stop();

    static std::list<Actor*> s_lActors;

private:
    Core::StringId m_oName;
    std::uint32_t m_uUID;
    Level* m_pLevel;
    Actor* m_pParent = nullptr;
    std::vector<std::unique_ptr<Actor>> m_oChildren;
    std::vector<std::unique_ptr<Component>> m_oComponents;
    Math::Vector3 m_vPosition;
    Math::Quaternion m_qRotation;
    bool m_bInactive = false;
    bool m_bRunning = false;
    std::list<Actor*>::iterator m_itListed; // this actor's place in s_lActors, so that leaving it is O(1)
};

} // namespace Corvane::GameServices
