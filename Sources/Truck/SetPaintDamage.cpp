#include "Sources/Truck/SetPaintDamage.h"

#include "Corvane/Graphics/Material.h"

void SetPaintDamage(const std::list<Corvane::Graphics::Material*>& lMaterials, float fDamageRatio)
{
    static const Corvane::Core::StringId s_oColorParam("ColorParam");
    for (Corvane::Graphics::Material* pMaterial : lMaterials)
    {
        pMaterial->GetDefinition().SetVector(s_oColorParam, {2.0f, 0.0f, fDamageRatio, 0.0f});
    }
}
