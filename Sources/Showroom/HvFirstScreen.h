#pragma once
// The overlay that covers the showroom until the visitor presses start: the brand logo over two gradients,
// the first-screen movie, a mirrored road movie, borders sliding in at the top and the bottom, and a prompt
// pulsing with a period of two seconds. Held by value by its owner, which shows and hides its root and
// destroys it; main thread.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/HudPanel.h"
#include "Corvane/Graphics/HudTextLabel.h"

class HvFirstScreen
{
public:
    // Builds the overlay under the HUD list of all views and starts the border loops: 0, or the first
    // failing load or creation (what was built stays; Destroy unlinks it).
    int Create();
    // Advances the prompt's pulse: its alpha is |cos(pi x phase)|, the phase running at half a unit a second
    // over 0..2.
    void Update(float fFrameTime);
    // Unlinks every node of the overlay.
    void Destroy();

    Corvane::Graphics::HudNode* GetRoot() const { return m_pRoot.Get(); }
    Corvane::Graphics::HudTextLabel* GetPrompt() const { return m_pPromptLabel.Get(); }
    float GetPulsePhase() const { return m_fPulsePhase; }

private:
    int CreatePanels();
    int CreateMovies();

    Corvane::Core::StrongPtr<Corvane::Graphics::HudNode> m_pRoot;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudPanel> m_pLightGradient;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudPanel> m_pBlueGradient;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudPanel> m_pLogo;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pFirstScreenMovie;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRoadMovie;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_pPromptLabel;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pTopBorder;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pBottomBorder;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashResource> m_pFirstScreenResource;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashResource> m_pRoadResource;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashResource> m_pBordersResource;
    Corvane::Core::StrongPtr<Corvane::Graphics::Font> m_pFont;
    float m_fPulsePhase = 0.0f; // 0..2
};
