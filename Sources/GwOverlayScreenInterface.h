#pragma once
// A screen the game opens over the race or the menus and that calls back once it has closed: the
// statistics screen and the race's how-to-play popup implement it. Its owner (the race manager, the race)
// hands it out; the engine Lua table opens it for the current input player.

#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/StrongPtr.h"

namespace Corvane::Graphics
{
class HudNode;
}

class GwOverlayScreenInterface
{
public:
    GwOverlayScreenInterface() = default;
    GwOverlayScreenInterface(const GwOverlayScreenInterface&) = delete;
    GwOverlayScreenInterface& operator=(const GwOverlayScreenInterface&) = delete;
    virtual ~GwOverlayScreenInterface() = default;

    // The player whose input drives the screen.
    virtual void SetPlayer(int iPlayer) = 0;
    // Hangs a node (a prompt) under the screen while it is shown.
    virtual void AttachNode(Corvane::Graphics::HudNode* pNode) = 0;
    // Shows the screen and takes the GUI input; pOnClosed runs once the screen has closed.
    virtual void Open(Corvane::Core::StrongPtr<Corvane::Core::CallbackBase> pOnClosed) = 0;
};
