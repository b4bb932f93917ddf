#pragma once
// The showroom's information panel, open in the infos state: two entries, the car's technical sheet and
// the maker's story, each lighting up over a hit box of its own with its title in the panel's label. The
// showroom's click on a lit entry opens that sheet. Held by value by the showroom; built once; main thread.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/HudTextLabel.h"

class HvInfoPanel
{
public:
    static constexpr int s_iEntryCount = 2; // 0 technical sheet, 1 the maker's story; 2 none

    // Builds the panel on the second renderer of the configuration movie: both entries and their pictures
    // stopped and not pickable, a hidden pickable hit box for each under pRoot with the focus
    // "HalvardSetInfo", the label on the panel's title. 0, 0x10000 for a null renderer or a missing symbol
    // (named on stderr), or a hit box's creation failure; what was built before stays.
    int Init(Corvane::Graphics::FlashRenderer* pRenderer, Corvane::Graphics::HudNode* pRoot);
    // Shown with its hit boxes, or hidden; the highlight cleared either way.
    void Show(bool bShow);
    // Lights entry n (2 or more, or below 0: none, the label back on the panel's title); the entry lit
    // already plays nothing.
    void Select(int iEntry);
    // Clears the highlight once the cursor (pixels, y down) leaves the panel's band in a view fHeight high.
    void UpdateHover(float fX, float fY, float fHeight);
    // Unlinks the hit boxes.
    void Release();

    int GetHoveredEntry() const { return m_iHoveredEntry; }
    Corvane::Graphics::HudNode* GetHitBox(int iEntry) const { return m_apHitBoxes[iEntry].Get(); }
    Corvane::Graphics::FlashRenderer* GetIcon(int iEntry) const { return m_apIcons[iEntry].Get(); }
    Corvane::Graphics::HudTextLabel* GetLabel() const { return m_pLabel.Get(); }

private:
    int m_iHoveredEntry = s_iEntryCount;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRenderer;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_pLabel;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_apEntries[s_iEntryCount];
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_apIcons[s_iEntryCount];
    Corvane::Core::StrongPtr<Corvane::Graphics::HudNode> m_apHitBoxes[s_iEntryCount];
};
