#pragma once
// The base of every component: a part of an actor with declared properties and per-frame slots.
// Owned by its actor. A component asks for the frame slots it needs with RegisterCallback (usually in
// PostObjectInit); the level runs each registered slot once a frame, in the order components started.

#include "Corvane/Core/ClassRecord.h"
#include "Corvane/Core/MemberRegistry.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/ComponentWeakLink.h"
#include "Corvane/GameServices/CreationDesc.h"

#include <cstdint>

struct lua_State;

namespace Corvane::Game
{
class GameContext;
}

namespace Corvane::Physics
{
struct ContactReport;
}

namespace Corvane::GameServices
{

class Actor;

// Frame slots a component can ask for; the numbers are the engine's callback ids.
enum ComponentCallback
{
    E_CALLBACK_MANAGE = 0,
    E_CALLBACK_POST_MANAGE = 1,
    E_CALLBACK_POST_UPDATE = 2,
    // Once a frame after the physics step, when the bodies have moved: triggers test the actors (PostStep).
    E_CALLBACK_POST_STEP = 3,
    // The editor's view: gizmos are drawn (DrawGizmo), in editor mode only.
    E_CALLBACK_DRAW_GIZMO = 4,
    E_CALLBACK_BEFORE_PHYSICS_STEP = 5,
    E_CALLBACK_AFTER_PHYSICS_STEP = 6,
    E_CALLBACK_COUNT = 7
};

class Component : public Core::MemberRegistry
{
    // The root of the component family: its record has no parent.
    CV_COMPONENT_RECORD(Corvane::GameServices::Component, void);

public:
    explicit Component(Actor& oOwner, const CreationDesc& oDesc = CreationDesc());
    ~Component() override;

    virtual void OnUIDChanged(std::uint32_t /*uOldUID*/) {}
    virtual int Start(Game::GameContext& /*oContext*/) { return 0; }
    virtual int Manage(Game::GameContext& /*oContext*/) { return 0; }
    virtual int PostManage(Game::GameContext& /*oContext*/) { return 0; }
    virtual int PostUpdate(Game::GameContext& /*oContext*/) { return 0; }
    virtual void RenderDebug(Game::GameContext& /*oContext*/) {}
    virtual int Stop(Game::GameContext& /*oContext*/) { return 0; }
    virtual int OnEvent(int /*iEvent*/, void* /*pData*/) { return 0; }
    virtual int BeforePhysicsStep(Game::GameContext& /*oContext*/, float /*fStep*/) { return 0; }
    virtual int AfterPhysicsStep(Game::GameContext& /*oContext*/, float /*fStep*/) { return 0; }
    virtual int PostStep(Game::GameContext& /*oContext*/) { return 0; }
    virtual int OnCollisionPhysics(const Physics::ContactReport& /*oContact*/) { return 0; }
    virtual int OnCollisionGameplay(const Physics::ContactReport& /*oContact*/) { return 0; }
    virtual void DrawGizmo(Game::GameContext& /*oContext*/) {}
    virtual int PostObjectInit(Game::GameContext& /*oContext*/) { return 0; }
    virtual int LoadResources() { return 0; }
    // True once the component has everything it waits for; the engine asks until it is.
    virtual bool UpdateTillReady(Game::GameContext& /*oContext*/) { return true; }
    virtual int Serialize() { return 0; }
    virtual int SerializeStep() { return 0; }
    virtual int Deserialize() { return 0; }
    virtual void OnTeleport() {}

    // Adds the engine's functions common to every component to the class table on top of the stack.
    static void RegisterScriptFunction(lua_State* pLua);
    // A number that names the component to scripts; it is never given to another component.
    std::uint32_t GetScriptId() const { return m_uScriptId; }
    // The live component a script names, or null once it is destroyed.
    static Component* FindByScriptId(std::uint32_t uScriptId);

    Actor& GetOwner() const { return m_oOwner; }
    // Asks for a frame slot; a slot asked for after the component started runs from the next pass.
    void RegisterCallback(int iCallback);
    bool HasCallback(int iCallback) const;
    bool IsStarted() const { return m_bStarted; }
    void SetStarted(bool bStarted) { m_bStarted = bStarted; }
    // The weak link that references to this component hold: it names the component while it lives and
    // nothing once it is destroyed. Made the first time it is asked for.
    ComponentWeakLink* GetWeakLink();

private:
    Actor& m_oOwner;
    std::uint32_t m_uCallbacks = 0;
    bool m_bStarted = false;
    std::uint32_t m_uScriptId;
    Core::StrongPtr<ComponentWeakLink> m_pWeakLink;
};

} // namespace Corvane::GameServices
