/*
 * Pushes one damage ratio, unclamped, to a whole list of materials.
 */
#include "Sources/Truck/SetPaintDamage.h"

#include "Corvane/Graphics/Material.h"
#include "Sources/Truck/TruckShaderNames.h"

void SetPaintDamage(const std::list<Corvane::Graphics::Material*>& lMaterials, float fDamageRatio)
{
    // No entry may be null; an empty list changes nothing.
    for (Corvane::Graphics::Material* pMaterial : lMaterials)
    {
        pMaterial->GetDefinition().SetVector(TruckShaderNames::s_oColorParam,
                                             {2.0f, 0.0f, fDamageRatio, 0.0f});
    }
}
