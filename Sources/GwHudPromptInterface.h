#pragma once
// What the engine Lua table asks of the in-race HUD: each local player's panel and the Cancel prompt on it,
// which the screens opened from the pause menu borrow while they are shown. The HUD implements it and
// registers itself for as long as it exists; without it those screens open without a prompt.

#include <string>

namespace Corvane::Graphics
{
class FlashRenderer;
class HudNode;
} // namespace Corvane::Graphics

class GwHudPromptInterface
{
public:
    GwHudPromptInterface() = default;
    GwHudPromptInterface(const GwHudPromptInterface&) = delete;
    GwHudPromptInterface& operator=(const GwHudPromptInterface&) = delete;
    // Unregisters itself when it is the registered one.
    virtual ~GwHudPromptInterface();

    static GwHudPromptInterface* GetInstance();
    static void SetInstance(GwHudPromptInterface* pInstance);

    // The player's panel and its Cancel prompt; null for a player without a panel.
    virtual Corvane::Graphics::HudNode* GetPanel(int iPlayer) = 0;
    virtual Corvane::Graphics::FlashRenderer* GetCancelPrompt(int iPlayer) = 0;
    // The same text on the prompt's label and on its shadow twin.
    virtual void SetCancelPromptText(int iPlayer, const std::u16string& sText) = 0;
};
