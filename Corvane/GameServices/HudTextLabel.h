#pragma once
// The engine's text-label component: a level actor that shows a text on the screens, named after its actor,
// whose text the game sets through the label (the lobby's player names). The label hangs in the all-views
// HUD item list from PostObjectInit until the component goes. Owned by its actor; runs in no frame slot.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/HudTextLabel.h"

namespace Corvane::GameServices
{

class HudTextLabel : public Component
{
    CV_COMPONENT_RECORD(HudTextLabel, Component);

public:
    HudTextLabel(Actor& oOwner, const CreationDesc& oDesc);
    ~HudTextLabel() override;

    int PostObjectInit(Game::GameContext& oContext) override;

    Graphics::HudTextLabel* GetTextLabel() const { return m_pLabel.Get(); }

private:
    Core::StrongPtr<Graphics::HudTextLabel> m_pLabel;
};

} // namespace Corvane::GameServices
