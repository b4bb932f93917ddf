#pragma once
// The engine's container of 3D HUD items: an actor's HUD panel (a node named after its actor) that the game
// shows and hides as a whole and raises to its items' states. Owned by its actor; runs in no frame slot.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/HudNode.h"

namespace Corvane
{

class HudItemContainer : public GameServices::Component
{
    CV_COMPONENT_RECORD(HudItemContainer, GameServices::Component);

public:
    HudItemContainer(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc);
    ~HudItemContainer() override;

    Graphics::HudNode* GetNode() const { return m_pNode.Get(); }
    void SetVisible(bool bVisible) { m_pNode->SetVisible(bVisible); }
    bool IsVisible() const { return m_pNode->IsVisible(); }

private:
    Core::StrongPtr<Graphics::HudNode> m_pNode;
};

} // namespace Corvane
