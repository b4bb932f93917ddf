#pragma once
// The engine's container of 3D HUD items: an actor's HUD panel that the game shows and hides as a whole.
// Headless the container is its visibility. Owned by its actor; runs in no frame slot.

#include "Corvane/GameServices/Component.h"

namespace Corvane
{

class HudItemContainer : public GameServices::Component
{
    CV_COMPONENT_RECORD(HudItemContainer, GameServices::Component);

public:
    using Component::Component;

    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
    bool IsVisible() const { return m_bVisible; }

private:
    bool m_bVisible = true;
};

} // namespace Corvane
