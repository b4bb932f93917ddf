#pragma once
// A node of the HUD tree: screens, text labels and panels hang under their parent, which holds a
// counted reference to each child. Headless: nodes are state, nothing is drawn.

#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/StrongPtr.h"

#include <vector>

namespace Corvane::Graphics
{

class HudNode : public Core::Intrusive
{
public:
    explicit HudNode(Core::StringId oName) : m_oName(oName) {}
    ~HudNode() override;

    Core::StringId GetName() const { return m_oName; }
    HudNode* GetParent() const { return m_pParent; }
    const std::vector<Core::StrongPtr<HudNode>>& GetChildren() const { return m_oChildren; }

    // Adds the node as the last child, taking it from its former parent first.
    void AddNode(HudNode* pChild);
    // Leaves the parent, which drops its reference.
    void Unlink();

private:
    Core::StringId m_oName;
    HudNode* m_pParent = nullptr;
    std::vector<Core::StrongPtr<HudNode>> m_oChildren;
};

} // namespace Corvane::Graphics
