#pragma once
// What a HUD node is created from: the fields every node kind shares, then each kind's own. A value the
// caller fills and passes to HudNode::Create; a default-constructed description is the engine's defaults.
// Headless, layout values are kept as given; nothing interprets pivots, spaces or blend modes.

#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashResource.h"
#include "Corvane/Graphics/Font.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Math/Vector2.h"

#include <string>

namespace Corvane::Graphics
{

struct HudNodeDesc
{
    Core::StringId m_oName;
    Math::Vector2 m_vPosition; // in the units of m_iPositionSpace
    int m_iPositionSpace = 0;  // 0: the parent spans -1..1; 1: pixels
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

    // Panel: the texture it shows, or the material it draws with (null: none).
    TextureManager::TextureHolder m_xTexture;
    Core::StrongPtr<Core::ResourcePtrHolder<Material>> m_pMaterial;

    // Meta label: the file of its lines, and a flag of the meta label's own that headless is only kept.
    Core::VirtualPath m_oMetaLabelFile;
    bool m_bMetaLabelFlag = false;
};

} // namespace Corvane::Graphics
