#pragma once
// A text shown twice: a label and its shadow twin, whose symbol name carries the suffix "_S"; every text
// operation goes to both. The labels belong to the Flash renderer they were found in; the widget only
// points at them. Used by the front end, the leaderboard and statistics screens and the race prompts.

#include <string>
#include <string_view>

namespace Corvane::Graphics
{
class HudNode;
class HudTextLabel;
} // namespace Corvane::Graphics

class ShadowedLabel
{
public:
    ShadowedLabel() = default;
    virtual ~ShadowedLabel() = default;

    // The label is the text label named sName under pParent (searched through its subtree), the shadow the
    // one named sName + "_S"; a node that is no text label counts as missing. Both are written whatever the
    // outcome: 0 when both were found, else CV_E_FAILED.
    virtual int Bind(Corvane::Graphics::HudNode* pParent, std::string_view sName);
    // Takes labels the caller found: 0 when both are there, else CV_E_FAILED and nothing is stored.
    virtual int SetLabels(Corvane::Graphics::HudTextLabel* pLabel, Corvane::Graphics::HudTextLabel* pShadow);
    virtual void SetVisible(bool bVisible);
    virtual void SetText(const std::u16string& sText);
    virtual void SetMultiline(bool bMultiline);
    virtual void SetFit(bool bFit);
    // When both labels are bound, marks both for a new layout, so that their button glyphs follow the input
    // device in use.
    virtual void Refresh();

    Corvane::Graphics::HudTextLabel* GetLabel() const { return m_pLabel; }
    Corvane::Graphics::HudTextLabel* GetShadow() const { return m_pShadow; }

private:
    Corvane::Graphics::HudTextLabel* m_pLabel = nullptr;
    Corvane::Graphics::HudTextLabel* m_pShadow = nullptr;
};
