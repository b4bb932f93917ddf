#pragma once
// A HUD node showing a block of text laid out from a file, one line under the other (the credits): the
// block's height is the number of its lines times their height. Owned like any node. Headless: the lines
// are state, nothing is drawn.
//
// The file is our own Lua data:
//
//   LineHeight = 40 -- pixels, above 0 and at most 1000
//   Lines = { "GRITWAY", "", "Programming" }
//
// Both are required; the lines are shown as written (UTF-8), at most 10000 of them; no other field is
// allowed.

#include "Corvane/Graphics/HudNode.h"

#include <string>
#include <vector>

namespace Corvane::Graphics
{

class HudMetaLabel : public HudNode
{
    CV_CLASS_RECORD(HudMetaLabel, HudNode);

public:
    using HudNode::HudNode;

    // Reads the description's meta-label file, then takes the node fields and the flag: 0, CV_E_MISSING when
    // there is no such file, CV_E_FAILED when it is refused (reported). A failed creation leaves the node as
    // it was.
    int Create(const HudNodeDesc& oDesc) override;

    const std::vector<std::u16string>& GetLines() const { return m_vLines; }
    // Pixels: the line height times the number of lines.
    float GetHeight() const { return m_fLineHeight * static_cast<float>(m_vLines.size()); }
    bool GetFlag() const { return m_bFlag; }

protected:
    void AppendDumpState(std::string& sLine) const override;

private:
    std::vector<std::u16string> m_vLines;
    float m_fLineHeight = 0.0f; // pixels
    bool m_bFlag = false;
};

} // namespace Corvane::Graphics
