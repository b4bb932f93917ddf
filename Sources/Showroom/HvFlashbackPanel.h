#pragma once
// The showroom's flashback panel: a narrow tab at the left edge that, with the cursor resting on it,
// opens a panel with a looping picture of the other generation and the offer to go back to its year; the
// showroom's click there switches the car. Held by value by the showroom; built once; main thread.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/HudTextLabel.h"

class HvShowRoom;

class HvFlashbackPanel
{
public:
    // Builds the panel: "Car" and "TXT_Title" found, the tab's hit box under pRoot (visible, pickable, its
    // focus "HalvardSwitchState" with 5), generation 0 shown. 0, 0x10000 for a null renderer or a missing
    // symbol (named on stderr), or the hit box's creation failure; what was built before stays.
    int Init(Corvane::Graphics::FlashRenderer* pRenderer, Corvane::Graphics::HudNode* pRoot);
    // Opens ("idle" to "Open") or closes the panel.
    void Show(bool bOpen);
    // The generation shown, 0 the newer car or 1 the older one: the picture and the offer of the other;
    // the same again replays nothing, any other value is only kept.
    void SetGeneration(int iGeneration);
    // The showroom back to state 4 once the cursor (pixels, y down) leaves the open panel's band in a view
    // fHeight high.
    void UpdateHover(HvShowRoom& oShowRoom, float fX, float fY, float fHeight) const;
    // Unlinks the hit box.
    void Release();

    int GetGeneration() const { return m_iGeneration; }
    Corvane::Graphics::FlashRenderer* GetCar() const { return m_pCar.Get(); }
    Corvane::Graphics::HudTextLabel* GetTitle() const { return m_pTitle.Get(); }
    Corvane::Graphics::HudNode* GetHitBox() const { return m_pHitBox.Get(); }

private:
    int m_iGeneration = 2; // none yet: the first SetGeneration takes effect
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRenderer;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pCar;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_pTitle;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudNode> m_pHitBox;
};
