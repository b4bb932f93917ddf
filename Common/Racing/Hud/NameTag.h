#pragma once
// A name over another human player's truck: a text label in a 3D list placed above the truck. Built once
// per opponent slot by the player's panel, which shows it through the player's 3D HUD list and keeps it;
// the tag holds its list and label.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/HudList3D.h"
#include "Corvane/Graphics/HudTextLabel.h"

namespace Corvane::Math
{
class Vector3;
}

struct NameTag
{
    // The 3D list (projection mode 3) and in it the label (font PILSEN_PLAKAT_SHADOW.FNT, text scale 10,
    // pivots and spaces 0): 0, or the font load's or the label creation's code unchanged.
    int Create();
    // The list stands 3.5 above the world position, unturned.
    void SetWorldPosition(const Corvane::Math::Vector3& vPosition) const;

    Corvane::Core::StrongPtr<Corvane::Graphics::HudList3D> m_pList;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_pLabel;
};
