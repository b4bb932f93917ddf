#pragma once
// An engine camera: one view of the game, the graphics camera that view is drawn from, and the actor the
// camera follows. The engine owns its cameras (QelGameEngine::GetCamera); what drives the graphics camera
// is the subclass's business (QelCamera's modes).

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/Graphics/Camera.h"

namespace Corvane::GameServices
{
class Actor;
}

namespace Corvane::Game
{

class Camera
{
public:
    Camera() = default;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;
    virtual ~Camera() = default;

    Graphics::Camera* GetGfxEngineCamera() { return &m_oGfxCamera; }
    const Graphics::Camera* GetGfxEngineCamera() const { return &m_oGfxCamera; }

    // The actor the camera follows, or none (null). Kept by unique id: a destroyed actor reads as none.
    virtual void SetTarget(GameServices::Actor* pTarget);
    GameServices::Actor* GetTarget() const { return m_oTarget.GetActor(); }
    // The object a developer's free view moves with the camera; none while the game drives the camera. Kept
    // by unique id like the target.
    void SetViewObject(GameServices::Actor* pObject);
    GameServices::Actor* GetViewObject() const { return m_oViewObject.GetActor(); }

private:
    Graphics::Camera m_oGfxCamera;
    Core::EntityProperty m_oTarget;
    Core::EntityProperty m_oViewObject;
};

} // namespace Corvane::Game
