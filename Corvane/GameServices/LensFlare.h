#pragma once
// The engine's lens flare: the glow of a light as the camera sees it, on a light's actor; levels place it by
// the class name "LensFlare". Headless: whether it shines is state. Owned by its actor; no frame slot.

#include "Corvane/GameServices/Component.h"

namespace Corvane::GameServices
{

class LensFlare : public Component
{
    CV_COMPONENT_RECORD(LensFlare, Component);

public:
    explicit LensFlare(Actor& oOwner, const CreationDesc& oDesc = CreationDesc()) : Component(oOwner, oDesc)
    {
    }

    // A flare shines at first; switched off it stays off until switched on again.
    bool IsEnabled() const { return m_bEnabled; }
    void EnableLensFlare(bool bEnabled) { m_bEnabled = bEnabled; }

private:
    bool m_bEnabled = true;
};

} // namespace Corvane::GameServices
