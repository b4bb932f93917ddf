#pragma once
// The showroom's configuration strip: three rows sharing one strip at the bottom of the screen, six colours,
// three wheel sets and two ambiances. One row is open at a time (the configure tab's sub-icons choose it);
// the cursor resting on an entry's hit box lights it and puts its name in the strip's label, and the
// showroom's click applies the lit entry to the car or the room. Held by value by the showroom; built once;
// main thread.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/HudTextLabel.h"

class HvConfigPanel
{
public:
    // The rows as the configure tab numbers them.
    static constexpr int s_iAmbianceRow = 1;
    static constexpr int s_iWheelRow = 2;
    static constexpr int s_iColourRow = 3;
    static constexpr int s_iColourCount = 6;
    static constexpr int s_iWheelCount = 3;
    static constexpr int s_iAmbianceCount = 2;

    // Builds the rows on the strip's renderer: each entry's symbol and its picture "Icon" stopped and not
    // pickable (the picture showing its entry), a hidden pickable hit box for each under pRoot with its
    // row's focus call, and the label "TXT_Infos". 0, 0x10000 for a null renderer or a missing symbol (named
    // on stderr), or a hit box's creation failure; what was built before stays.
    int Init(Corvane::Graphics::FlashRenderer* pRenderer, Corvane::Graphics::HudNode* pRoot);
    // Opens row 1, 2 or 3 (any other: none): every highlight cleared, that row's hit boxes alone shown, the
    // label on the row's title (or the invitation to choose), the strip placed and playing the row's clip.
    void OpenRow(int iRow);
    // Lights entry n of its row (n at or above the row's count, or below 0: none, the label back on the
    // row's title); the entry lit already plays nothing.
    void SelectColor(int iColour) { Select(E_COLOURS, iColour); }
    void SelectWheel(int iWheel) { Select(E_WHEELS, iWheel); }
    void SelectAmbiance(int iAmbiance) { Select(E_AMBIANCES, iAmbiance); }
    // The open row's highlight is cleared once the cursor (pixels, y down) leaves the row's band in a view
    // fHeight high; with no row open nothing is cleared.
    void UpdateHover(int iRow, float fX, float fY, float fHeight);
    // Unlinks the hit boxes.
    void Release();

    int GetHoveredColour() const { return m_aRows[E_COLOURS].m_iHovered; }
    int GetHoveredWheel() const { return m_aRows[E_WHEELS].m_iHovered; }
    int GetHoveredAmbiance() const { return m_aRows[E_AMBIANCES].m_iHovered; }
    // The hit box of entry i of row 1, 2 or 3; null for none.
    Corvane::Graphics::HudNode* GetHitBox(int iRow, int iEntry) const;
    Corvane::Graphics::FlashRenderer* GetEntry(int iRow, int iEntry) const;
    Corvane::Graphics::HudTextLabel* GetLabel() const { return m_pLabel.Get(); }

private:
    enum RowIndex
    {
        E_COLOURS,
        E_WHEELS,
        E_AMBIANCES,
        E_ROW_COUNT
    };
    static constexpr int s_iMaxEntries = s_iColourCount;

    struct Row
    {
        int m_iHovered; // the row's count: none
        Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_apEntries[s_iMaxEntries];
        Corvane::Core::StrongPtr<Corvane::Graphics::HudNode> m_apHitBoxes[s_iMaxEntries];
    };

    // The row index of a configure-tab row number; E_ROW_COUNT for none.
    static RowIndex ToIndex(int iRow);
    void Select(RowIndex eRow, int iEntry);

    Row m_aRows[E_ROW_COUNT] = {
        {s_iColourCount, {}, {}}, {s_iWheelCount, {}, {}}, {s_iAmbianceCount, {}, {}}};
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRenderer;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_pLabel;
};
