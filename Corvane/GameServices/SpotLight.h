#pragma once
// The engine's spot light on an actor (a headlamp's beam); levels place it by the class name "SpotLight".
// Its light hangs in the actor's node from PostObjectInit, shining along the node's -Z axis with the
// component's colour, intensity, ranges, cone and shadow flag. Headless: the light's values are state that
// tests read, nothing is lit. Owned by its actor; no frame slot.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/Light.h"
#include "Corvane/Math/Color.h"

namespace Corvane::GameServices
{

class SpotLight : public Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(SpotLight, Component);

public:
    explicit SpotLight(Actor& oOwner, const CreationDesc& oDesc = CreationDesc()) : Component(oOwner, oDesc)
    {
    }

    // The light takes the properties and the actor's node. 0.
    int PostObjectInit(Game::GameContext& oContext) override;

    Graphics::Light& GetLight() { return m_oLight; }
    const Graphics::Light& GetLight() const { return m_oLight; }

private:
    Math::Color m_oColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fIntensity = 1.0f;
    float m_fFarStart = 0.0f;    // m
    float m_fFarEnd = 30.0f;     // m
    float m_fInnerAngle = 20.0f; // degrees
    float m_fOuterAngle = 30.0f; // degrees
    bool m_bCastShadows = false;
    Graphics::Light m_oLight;
};

} // namespace Corvane::GameServices
