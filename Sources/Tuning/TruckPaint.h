#pragma once
// The paint of one truck: the material values, the paint mask and the three colour ranges it applies, and
// the colour preset it was taken from. A plain value, always copied whole; the colour records belong to the
// race manager (its colour table or its own racer and custom colours) and are only referred to.

#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Math/Vector4.h"
#include "Sources/Tuning/TruckColorData.h"

#include <array>

namespace Corvane::Graphics
{
class MaterialDefinition;
}

struct TruckPaint
{
    static constexpr int s_iColorSetSize = 27;
    // A paint's three colour ranges as the menus read them: per range, Start x, y, z, w, End x, y, z, w and
    // a ninth value that is not kept (0).
    using ColorSet = std::array<float, s_iColorSetSize>;

    // The set of three colour records (a player's custom colours).
    static ColorSet MakeColorSet(const TruckColorData (&aColors)[3]);

    // Takes that mask and those three colour ranges; the material values and the preset index stay.
    void SetColors(const Corvane::Graphics::TextureManager::TextureHolder& xMaskMap,
                   const TruckColorData* pColor1, const TruckColorData* pColor2,
                   const TruckColorData* pColor3);
    // Paints with that mask and the three records of aColors (a player's custom colours, a racer's own),
    // which it refers to where they are.
    void LinkColors(const Corvane::Graphics::TextureManager::TextureHolder& xMaskMap,
                    const TruckColorData (&aColors)[3]);
    // The custom paint of a truck model starts as a copy of the model's first preset oFirst, numbered
    // iPresetIndex; the custom colours aColors take its colours' Start and End (a colour the paint lacks
    // leaves its record as it was).
    void ResetCustom(const TruckPaint& oFirst, int iPresetIndex, TruckColorData (&aColors)[3]);

    // The paint can go on a truck: it has a mask, its three colour records and a preset.
    bool IsComplete() const;
    // Writes the paint into a paint material: "MaskMap", "ReflectionFactor", "StickerReflectionFactor" and
    // the three colour ranges ("ColorStart"/"ColorEnd", then the same of colours 2 and 3). The paint must be
    // complete.
    void WriteMaterial(Corvane::Graphics::MaterialDefinition& oDefinition) const;

    float m_fReflectionFactor = 2.5f;                             // material value "ReflectionFactor"
    float m_fStickerReflectionFactor = 0.0f;                      // material value "StickerReflectionFactor"
    Corvane::Math::Vector4 m_vColorParam{2.0f, 0.0f, 0.0f, 0.0f}; // material value "ColorParam"
    Corvane::Graphics::TextureManager::TextureHolder m_xMaskMap;  // "MaskMap"; null for none
    const TruckColorData* m_pColor1 = nullptr;                    // "ColorStart"/"ColorEnd"
    const TruckColorData* m_pColor2 = nullptr;                    // "ColorStart2"/"ColorEnd2"
    const TruckColorData* m_pColor3 = nullptr;                    // "ColorStart3"/"ColorEnd3"
    int m_iPresetIndex = -1; // the preset of the truck model it was taken from; -1 for none
};
