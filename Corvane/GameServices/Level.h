#pragma once
// A loaded level: its root actors, its scene graph and the frame slots of its started components. Owned
// by the game engine from load to unload. Each slot runs its components in the order they started, except
// that after a physics step an actor's children run before the actor's own components.

#include "Corvane/Core/StringId.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/ForestDescription.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Corvane::Game
{
class GameContext;
}

namespace Corvane::Graphics
{
class GraphNode;
}

namespace Corvane::GameServices
{

class Actor;

class Level
{
public:
    // How far the level's life has come; an actor made later catches up with it.
    enum Phase
    {
        E_PHASE_LOADING,
        E_PHASE_INITIALISED,
        E_PHASE_STARTED
    };

    explicit Level(Core::VirtualPath oPath);
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    ~Level();

    const Core::VirtualPath& GetPath() const { return m_oPath; }
    Phase GetPhase() const { return m_ePhase; }

    // A new actor under pParent (a root actor when null). uUID 0, or one already taken, gets a fresh id.
    Actor* CreateActor(Core::StringId oName, Actor* pParent, std::uint32_t uUID = 0);
    // Keeps uUID for the actor that will be made with it: fresh ids pass it by, so that an actor made
    // earlier without an id never takes the id of one made later.
    void ReserveUID(std::uint32_t uUID) { m_oReservedUIDs.insert(uUID); }
    const std::vector<std::unique_ptr<Actor>>& GetRootActors() const { return m_oRootActors; }
    // Hands a root actor over to the caller (null when it is none of the level's); its node stays linked.
    std::unique_ptr<Actor> ReleaseRootActor(const Actor* pActor);
    // The root of the level's scene graph: the nodes of the root actors hang under it, and nodes that
    // belong to no actor may too. It stays at the world origin.
    Graphics::GraphNode* GetSceneRoot() const { return m_pSceneRoot.Get(); }
    // The level file's forest (empty without one), its drawing to hang under the scene root.
    const Graphics::ForestDescription& GetForest() const { return m_oForest; }
    Graphics::ForestDescription& GetForest() { return m_oForest; }
    // The level file's "CapsuleRayMode" flag (false without it): the engine's ray mode while it runs.
    bool IsCapsuleRayMode() const { return m_bCapsuleRayMode; }
    void SetCapsuleRayMode(bool bOn) { m_bCapsuleRayMode = bOn; }
    // Brings an actor made after loading (a clone) to the level's phase: PostObjectInit, then Start.
    int CatchUp(Actor& oActor);
    // Stops the actor, takes its components and its children's out of the frame slots and deletes it with
    // its children. Its unique ids stay taken, so that a link to it never finds a later actor.
    void DestroyActor(Actor& oActor);

    int PostObjectInit(Game::GameContext& oContext);
    int StartActors();
    int StopActors();

    // Every slot the component asked for but the after-physics one, which its actor adds once the actor's
    // children have started theirs (Actor::Start).
    void AddToSlots(Component& oComponent);
    void AddToSlot(int iCallback, Component& oComponent);
    void RemoveFromSlots(Component& oComponent);
    void RunSlot(int iCallback, Game::GameContext& oContext, float fStep);
    std::size_t GetSlotCount(int iCallback) const;

private:
    // Calls fnRun for every component of the slot, in order, skipping holes; the slot may grow meanwhile.
    template <typename Run> void RunEach(int iCallback, Run fnRun);
    void Compact(int iCallback);

    Core::VirtualPath m_oPath;
    Core::StrongPtr<Graphics::GraphNode> m_pSceneRoot;
    Graphics::ForestDescription m_oForest;
    Phase m_ePhase = E_PHASE_LOADING;
    bool m_bCapsuleRayMode = false;
    std::vector<std::unique_ptr<Actor>> m_oRootActors;
    std::uint32_t m_uNextUID = 1;
    std::unordered_set<std::uint32_t> m_oTakenUIDs;
    std::unordered_set<std::uint32_t> m_oReservedUIDs;
    std::array<std::vector<Component*>, E_CALLBACK_COUNT> m_aSlots;
    std::array<bool, E_CALLBACK_COUNT> m_aHoles{};
    int m_iRunningSlot = -1;
};

} // namespace Corvane::GameServices
