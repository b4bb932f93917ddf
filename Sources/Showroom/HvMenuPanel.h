#pragma once
// The showroom's menu panel, open in the menu state: the test-drive and quit buttons, each a "Selection"
// symbol of the menu movie that lights up over a hit box of its own. Neither acts at once: the showroom's
// click on a lit button opens the confirmation box. Held by value by the showroom; built once; main thread.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudNode.h"

class HvMenuPanel
{
public:
    static constexpr int s_iButtonCount = 2; // 0 test drive, 1 quit; 2 none

    // Builds the panel on the menu movie's renderer: the captions set, both buttons' symbols stopped and not
    // pickable, a hidden pickable hit box for each under pRoot with the focus "HalvardSetMenu". 0, 0x10000
    // for a null renderer or a missing symbol, or a hit box's creation failure.
    int Init(Corvane::Graphics::FlashRenderer* pRenderer, Corvane::Graphics::HudNode* pRoot);
    // Shown or hidden with its hit boxes, the highlight cleared; the renderer plays "idle" to "open" or back.
    void Show(bool bShow);
    // Lights button n (n of 2 or more, or below 0: none); the same button again plays nothing.
    void Select(int iButton);
    // Clears the highlight once the cursor (pixels, y down) leaves the panel's band in a view iHeight high.
    void UpdateHover(float fX, float fY, float fHeight);

    int GetHoveredButton() const { return m_iHoveredButton; }
    Corvane::Graphics::HudNode* GetHitBox(int iButton) const { return m_apHitBoxes[iButton].Get(); }
    Corvane::Graphics::FlashRenderer* GetRenderer() const { return m_pRenderer.Get(); }

private:
    int m_iHoveredButton = s_iButtonCount;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRenderer;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_apSelections[s_iButtonCount];
    Corvane::Core::StrongPtr<Corvane::Graphics::HudNode> m_apHitBoxes[s_iButtonCount];
};
