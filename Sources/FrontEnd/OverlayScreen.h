#pragma once
// A screen the game opens over the race or the menus: its Flash screen, the nodes it takes in while it is
// shown (a prompt the HUD lends) and the callback that runs once it has closed. The statistics screen and
// the race's how-to-play popup are such screens; each is owned by whoever builds it. No frame slot.

#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"

class OverlayScreen
{
public:
    using Callback = Corvane::Core::StrongPtr<Corvane::Core::CallbackBase>;

    // The screen; null until it is built.
    Corvane::Graphics::FlashRenderer* GetRoot() const { return m_pRoot.Get(); }
    void SetRoot(const Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>& pRoot) { m_pRoot = pRoot; }
    // True while its screen is visible.
    bool IsVisible() const { return m_pRoot && m_pRoot->IsVisible(); }
    // Hangs a node under the screen; nothing before the screen is built.
    void AttachNode(Corvane::Graphics::HudNode* pNode);

protected:
    // Shows the screen; pOnClosed runs once, at the next Dismiss.
    void Present(const Callback& pOnClosed);
    // Hides the screen and runs the callback of the last Present, if any.
    void Dismiss();

private:
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRoot;
    Callback m_pOnClosed;
};
