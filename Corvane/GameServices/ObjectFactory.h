#pragma once
// Creates components by class name for the level loader and the game, and finds and clones actors.
// One factory serves the process; it owns the creators registered with it.

#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/GameServices/ComponentCreator.h"
#include "Corvane/GameServices/GenericComponentCreator.h"
#include "Corvane/GameServices/LuaBinding.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Corvane::Graphics
{
class GraphNode;
}

namespace Corvane::GameServices
{

class Actor;
class Component;
class Level;

class ObjectFactory
{
public:
    static ObjectFactory& GetInstance();

    // Registers component class T: its creator under its type name, then its Lua class table.
    template <class T> void RegisterComponent();

    // Takes ownership. A second creator under a name already registered is refused (CV_E_FAILED) and deleted.
    int RegisterComponentIntern(GenericComponentCreator* pCreator, Core::StringId oName);
    const GenericComponentCreator* FindCreator(Core::StringId oName) const;
    std::size_t GetCreatorCount() const { return m_oCreators.size(); }
    // The registered class names, in the order they were registered.
    const std::vector<Core::StringId>& GetRegisteredNames() const { return m_oOrder; }
    void UnregisterAll();

    // A new component of that class on the actor, its class registered; null for an unknown class.
    Component* CreateComponent(Core::StringId oTypeName, Actor& oActor) const;

    // Takes the component off its actor, out of its level's frame slots, and deletes it; a component the
    // actor does not hold is left alone.
    void RemoveComponent(Actor& oActor, Component* pComponent) const;
    // A new empty actor of that level under pParent (a root actor when null), brought to the level's phase.
    Actor* CreateActor(Level& oLevel, Core::StringId oName, Actor* pParent) const;

    // Stops and deletes the actor with its children (Level::DestroyActor); an actor without a level is left
    // alone.
    void DestroyActor(Actor& oActor) const;
    static Actor* GetActorByName(Core::StringId oName);
    // Moves the actor, with its children and its running state, to the end of pParent's children. Its node
    // hangs under pNode, or under the parent's node when pNode is null. bKeepWorldTransform keeps where it
    // stands in the world, else its local transform. A null actor or parent, a parent of another level, or a
    // parent inside the actor's own subtree is refused (CV_E_FAILED) and leaves it where it was.
    static int LinkActorTo(Actor* pActor, Actor* pParent, Graphics::GraphNode* pNode,
                           bool bKeepWorldTransform);
    static Actor* GetActorByUID(std::uint32_t uUID);
    // A deep copy of the source with its components' properties (and its children when bRecursive), put
    // under pParent (or at the root of the source's level) and brought to the level's phase. Null when
    // the source has no level or a component could not be made.
    Actor* CloneActor(const Actor& oSource, Core::StringId oName, Actor* pParent, bool bRecursive) const;

private:
    ObjectFactory() = default;
    Actor* CopyActor(const Actor& oSource, Core::StringId oName, Actor* pParent, bool bRecursive) const;
    bool CopyComponents(const Actor& oSource, Actor& oDestination) const;

    std::unordered_map<Core::StringId, std::unique_ptr<GenericComponentCreator>> m_oCreators;
    std::vector<Core::StringId> m_oOrder;
};

template <class T> void ObjectFactory::RegisterComponent()
{
    // A class without a declaring line of its own would register under its parent's name.
    static_assert(std::is_same_v<typename T::RecordClass, T>,
                  "a component class declares its own record (CV_COMPONENT_RECORD first in its body)");
    auto* pCreator = new ComponentCreator<T>();
    RegisterComponentIntern(pCreator, pCreator->GetTypeName());
    RegisterLuaMetatable<T>(Core::LuaScript::GetInstance()->GetState());
}

} // namespace Corvane::GameServices
