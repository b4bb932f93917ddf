#pragma once
// The engine's fixed-camera component: a camera placed in the level as its actor (the actor's world matrix
// is the view, looking along its -Z axis), with its field of view and, optionally, an actor it keeps its eye
// on. Game camera modes read it to cut to that shot; a screen activates one to show its shot behind it and
// releases it when it leaves. One fixed camera is active at a time. Headless: the active camera is
// recorded, nothing is drawn. Owned by its actor; runs in no frame slot.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"

namespace Corvane
{

class QelCameraFixed : public GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(QelCameraFixed, GameServices::Component);

public:
    using Component::Component;
    // An active camera is released as it goes.
    ~QelCameraFixed() override;

    // Degrees.
    float GetFov() const { return m_fFov; }
    // The actor the camera looks at, or null: it then looks along its own axis.
    GameServices::Actor* GetTarget() const { return m_oTarget.GetActor(); }

    // Makes this the active fixed camera, in place of the one active before. Headless the move to the shot
    // (bAnimated) is at once.
    void Activate(bool bAnimated);
    // No fixed camera is active any more, when this one was; otherwise nothing.
    void Release(bool bAnimated);
    bool IsActive() const { return s_pActive == this; }
    // The active fixed camera, or null.
    static QelCameraFixed* GetActive() { return s_pActive; }

private:
    static QelCameraFixed* s_pActive;

    float m_fFov = 60.0f;           // degrees, from the level
    Core::EntityProperty m_oTarget; // the actor looked at, from the level; no link: none
};

} // namespace Corvane
