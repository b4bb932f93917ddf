#pragma once
// The engine's fixed-camera component: a camera placed in the level as its actor (the actor's world matrix
// is the view, looking along its -Z axis), with its field of view and, optionally, an actor it keeps its eye
// on. Game camera modes read it to cut to that shot. Owned by its actor; runs in no frame slot.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"

namespace Corvane
{

class QelCameraFixed : public GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(QelCameraFixed, GameServices::Component);

public:
    using Component::Component;

    // Degrees.
    float GetFov() const { return m_fFov; }
    // The actor the camera looks at, or null: it then looks along its own axis.
    GameServices::Actor* GetTarget() const { return m_oTarget.GetActor(); }

private:
    float m_fFov = 60.0f;           // degrees, from the level
    Core::EntityProperty m_oTarget; // the actor looked at, from the level; no link: none
};

} // namespace Corvane
