#pragma once
// The engine's lens flare: the glow of a light as the camera sees it, on a light's actor; levels place it by
// the class name "LensFlare". A flare that names its artefacts file (the flare description) has its own
// flare instance from PostObjectInit, made with the component's intensity, tint, offset and visible angle;
// one without shows nothing of its own. Headless: whether it shines is state. Owned by its actor; no frame
// slot.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/LensFlareInstance.h"
#include "Corvane/Math/Color.h"

#include <memory>
#include <string>

namespace Corvane::GameServices
{

class LensFlare : public Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(LensFlare, Component);

public:
    explicit LensFlare(Actor& oOwner, const CreationDesc& oDesc = CreationDesc()) : Component(oOwner, oDesc)
    {
    }

    // Makes the own flare from the artefacts file; a file that is named but missing is reported and leaves
    // the component without one. 0 in every case: the level plays on without the glow.
    int PostObjectInit(Game::GameContext& oContext) override;

    // A flare shines at first; switched off it stays off until switched on again.
    bool IsEnabled() const { return m_bEnabled; }
    void EnableLensFlare(bool bEnabled) { m_bEnabled = bEnabled; }

    // The own flare instance; null without an artefacts file.
    Graphics::LensFlareInstance* GetLensFlare() const { return m_pFlare.get(); }
    const std::string& GetArtefacts() const { return m_sArtefacts; }
    float GetIntensity() const { return m_fIntensity; }
    const Math::Color& GetUserColor() const { return m_oUserColor; }
    float GetOffset() const { return m_fOffset; }
    // Degrees, as the level gives it.
    float GetVisibleAngle() const { return m_fVisibleAngle; }

private:
    bool m_bEnabled = true;
    std::string m_sArtefacts; // "Artefacts": the flare description's path; empty for none
    float m_fIntensity = 1.0f;
    Math::Color m_oUserColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fOffset = 0.0f;        // m
    float m_fVisibleAngle = 90.0f; // degrees
    std::unique_ptr<Graphics::LensFlareInstance> m_pFlare;
};

} // namespace Corvane::GameServices
