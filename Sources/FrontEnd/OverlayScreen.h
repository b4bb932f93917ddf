#pragma once
// A screen the game opens over the race or the menus: its Flash screen, the nodes it takes in while it is
// shown (a prompt the HUD lends) and the callback that runs once it has closed. The statistics screen and
// the race's how-to-play popup are such screens; each is owned by whoever builds it. While one is up it holds
// the GUI's input and the engine counts it as an open overlay. No frame slot.

#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"

namespace Corvane
{
class QelGuiInputHandler;
}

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
    // The screen's handler takes the GUI's input, and the engine counts one more open overlay.
    static void TakeInput(Corvane::QelGuiInputHandler* pHandler);
    // The GUI's input is given back when the handler still holds it, and the engine counts one overlay less.
    static void GiveInputBack(const Corvane::QelGuiInputHandler* pHandler);

private:
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRoot;
    Callback m_pOnClosed;
};
