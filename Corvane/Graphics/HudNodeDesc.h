#pragma once
// What a HUD node is created from: the fields every node kind shares, then each kind's own. A value the
// caller fills and passes to HudNode::Create; a default-constructed description is the engine's defaults.
// Headless, nothing is drawn, but nodes are laid out in pixels (HudNode::GetScreenRect) so that the GUI
// cursor can find the node under it. A pivot code names a point of a rectangle (x, then y, as shares of
// its width and height from its top left corner):
//   0 top left (0, 0)      1 middle left (0, 0.5)   2 top right (1, 0)       3 top middle (0.5, 0)
//   4 and 5 centre         6 middle right (1, 0.5)  7 bottom middle (0.5, 1) 8 and 9 bottom left (0, 1)
//   10 bottom right (1, 1) any other code: the centre
// A node's position moves its own pivot point away from its parent's, y down: a negative y counts up from
// the parent's point. Blend modes and the depth are kept as given.

#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashResource.h"
#include "Corvane/Graphics/Font.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Math/Vector2.h"
#include "Corvane/Math/Vector4.h"

#include <string>

namespace Corvane::Graphics
{

struct HudNodeDesc
{
    Core::StringId m_oName;
    Math::Vector2 m_vPosition; // in the units of m_iPositionSpace
    int m_iPositionSpace = 0;  // 0: the parent spans -1..1 (2 units its width and height); 1: pixels
    Math::Vector2 m_vSize;     // in the units of m_iSizeSpace
    int m_iSizeSpace = 0;      // as m_iPositionSpace; size 2 fills the parent
    int m_iPivot = 5;          // the node's point that sits on its position
    int m_iParentPivot = 5;    // the parent's point the position counts from
    Math::Vector2 m_vScale = Math::V_VECTOR2_1;
    float m_fRotation = 0.0f; // radians
    bool m_bVisible = true;
    Math::Color m_oColor = Math::Color(1.0f, 1.0f, 1.0f); // multiplies the node's own colours
    int m_iColorMode = 0;
    int m_iBlendMode = 0;
    int m_iDepth = 0; // among siblings, a smaller depth is drawn in front

    // Flash renderer: the movie to show (a loaded file, or a symbol's own movie).
    Core::StrongPtr<FlashResource> m_pFlashResource;

    // Text label.
    std::u16string m_sText;
    Core::StrongPtr<Font> m_pFont; // null: the engine's own font
    float m_fTextScale = 1.0f;     // the font's size, times
    int m_iHorizontalAlignment = 0;
    int m_iVerticalAlignment = 0;
    bool m_bMultiline = false;
    bool m_bFit = false;
    // A second pass of the text moved by this offset (in the units of m_iPositionSpace), when switched on.
    bool m_bTextOffset = false;
    Math::Vector2 m_vTextOffset{0.002f, -0.004f};

    // Panel and progress bar: the texture it shows, or the material it draws with (null: none), a rectangle
    // of the texture in texels (the origin x and y, then the width and the height; a size of 0 takes the
    // whole texture) and, for a progress bar, how it fills (the engine's mode, kept as given) and where its
    // mask lies, in texels from the rectangle's origin.
    TextureManager::TextureHolder m_xTexture;
    Core::StrongPtr<Core::ResourcePtrHolder<Material>> m_pMaterial;
    Math::Vector4 m_vTextureRect;
    int m_iProgressBarMode = 0;
    Math::Vector2 m_vMaskOffset;

    // Meta label: the file of its lines, and a flag of the meta label's own that headless is only kept.
    Core::VirtualPath m_oMetaLabelFile;
    bool m_bMetaLabelFlag = false;
};

} // namespace Corvane::Graphics
