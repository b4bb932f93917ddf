#pragma once
// The engine's 3D HUD list component: a level actor's HUD placed in the world (a Graphics::HudList3D node
// named after its actor), whose items the game shows, hides and raises to their states (a garage item's
// HUD). Owned by its actor; runs in no frame slot.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/HudList3D.h"

namespace Corvane::GameServices
{

class HudList3D : public Component
{
    CV_COMPONENT_RECORD(HudList3D, Component);

public:
    HudList3D(Actor& oOwner, const CreationDesc& oDesc);
    ~HudList3D() override;

    Graphics::HudList3D* GetNode() const { return m_pNode.Get(); }

private:
    Core::StrongPtr<Graphics::HudList3D> m_pNode;
};

} // namespace Corvane::GameServices
