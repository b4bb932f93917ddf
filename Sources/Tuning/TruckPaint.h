#pragma once
// The paint of one truck: the material values, the paint mask and the three colour ranges it applies, and
// the colour preset it was taken from. A plain value, always copied whole; the colour records belong to the
// race manager (its colour table or its own racer and custom colours) and are only referred to.

#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Math/Vector4.h"
#include "Sources/Tuning/TruckColorData.h"

struct TruckPaint
{
    float m_fReflectionFactor = 2.5f;                             // material value "ReflectionFactor"
    float m_fStickerReflectionFactor = 0.0f;                      // material value "StickerReflectionFactor"
    Corvane::Math::Vector4 m_vColorParam{2.0f, 0.0f, 0.0f, 0.0f}; // material value "ColorParam"
    Corvane::Graphics::TextureManager::TextureHolder m_xMaskMap;  // "MaskMap"; null for none
    const TruckColorData* m_pColor1 = nullptr;                    // "ColorStart"/"ColorEnd"
    const TruckColorData* m_pColor2 = nullptr;                    // "ColorStart2"/"ColorEnd2"
    const TruckColorData* m_pColor3 = nullptr;                    // "ColorStart3"/"ColorEnd3"
    int m_iPresetIndex = -1; // the preset of the truck model it was taken from; -1 for none
};
