/*
 * Holds and hands on a truck's paint as a mask plus pointers to three colour records. SetColors
 * and LinkColors point the paint at its colours, ResetCustom starts a custom paint from a preset,
 * and WriteMaterial sends the result to a material once IsComplete holds. As only pointers are
 * kept, the records must outlive the paint, and a change to a record shows at the next
 * WriteMaterial.
 */
#include "Sources/Tuning/TruckPaint.h"

#include "Corvane/Core/StringId.h"
#include "Corvane/Graphics/MaterialDefinition.h"
#include "Sources/Truck/TruckShaderNames.h"

#include <algorithm>
#include <iterator>

TruckPaint::ColorSet TruckPaint::MakeColorSet(const TruckColorData (&aColors)[3])
{
    ColorSet aSet{};
    for (int iColor = 0; iColor < 3; ++iColor)
    {
        const TruckColorData& oColor = aColors[iColor];
        const float afValues[] = {oColor.m_vStart.x, oColor.m_vStart.y, oColor.m_vStart.z, oColor.m_vStart.w,
                                  oColor.m_vEnd.x,   oColor.m_vEnd.y,   oColor.m_vEnd.z,   oColor.m_vEnd.w};
        // Eight values go into a stride of nine: colour 1 fills 9 to 16, and 17 keeps the 0 from
        // the set's initialisation.
        std::copy(std::begin(afValues), std::end(afValues), aSet.begin() + 9 * iColor);
    }
    return aSet;
}

void TruckPaint::SetColors(const Corvane::Graphics::TextureManager::TextureHolder& xMaskMap,
                           const TruckColorData* pColor1, const TruckColorData* pColor2,
                           const TruckColorData* pColor3)
{
    m_xMaskMap = xMaskMap;
    m_pColor1 = pColor1;
    m_pColor2 = pColor2;
    m_pColor3 = pColor3;
}

void TruckPaint::LinkColors(const Corvane::Graphics::TextureManager::TextureHolder& xMaskMap,
                            const TruckColorData (&aColors)[3])
{
    SetColors(xMaskMap, &aColors[0], &aColors[1], &aColors[2]);
}

void TruckPaint::ResetCustom(const TruckPaint& oFirst, int iPresetIndex, TruckColorData (&aColors)[3])
{
    *this = oFirst;
    // Set after the whole copy, which brought oFirst's own index with it.
    m_iPresetIndex = iPresetIndex;
    // These still point at the first preset's records. Only values go to aColors, so the paint
    // follows the custom colours only once LinkColors points it there.
    const TruckColorData* apColors[] = {m_pColor1, m_pColor2, m_pColor3};
    for (int iColor = 0; iColor < 3; ++iColor)
    {
        if (apColors[iColor] != nullptr)
        {
            aColors[iColor].m_vStart = apColors[iColor]->m_vStart;
            aColors[iColor].m_vEnd = apColors[iColor]->m_vEnd;
        }
    }
}

bool TruckPaint::IsComplete() const
{
    // SetColors does not set the preset index, so a paint given only a mask and colours still
    // counts as incomplete.
    return m_xMaskMap && m_pColor1 != nullptr && m_pColor2 != nullptr && m_pColor3 != nullptr &&
           m_iPresetIndex != -1;
}

void TruckPaint::WriteMaterial(Corvane::Graphics::MaterialDefinition& oDefinition) const
{
    using Names = TruckShaderNames;
    static const Corvane::Core::StringId* const s_aapColorNames[3][2] = {
        {&Names::s_oColorStart, &Names::s_oColorEnd},
        {&Names::s_oColorStart2, &Names::s_oColorEnd2},
        {&Names::s_oColorStart3, &Names::s_oColorEnd3}};
    oDefinition.SetTexture(Names::s_oMaskMap, m_xMaskMap);
    oDefinition.SetFloat(Names::s_oReflectionFactor, m_fReflectionFactor);
    oDefinition.SetFloat(Names::s_oStickerReflectionFactor, m_fStickerReflectionFactor);
    const TruckColorData* apColors[3] = {m_pColor1, m_pColor2, m_pColor3};
    for (int iColor = 0; iColor < 3; ++iColor)
    {
        // The pointers are followed without a null test, which is why the paint must be complete.
        oDefinition.SetVector(*s_aapColorNames[iColor][0], apColors[iColor]->m_vStart);
        oDefinition.SetVector(*s_aapColorNames[iColor][1], apColors[iColor]->m_vEnd);
    }
}
