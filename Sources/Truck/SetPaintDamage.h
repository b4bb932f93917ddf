#pragma once
// Shows how worn a truck's paint is: the paint shader reads the damage ratio from the third component of
// its "ColorParam". Used by the body parts and the cab; main thread.

#include <list>

namespace Corvane::Graphics
{
class Material;
}

// Every material gets "ColorParam" = (2, 0, fDamageRatio, 0).
void SetPaintDamage(const std::list<Corvane::Graphics::Material*>& lMaterials, float fDamageRatio);
