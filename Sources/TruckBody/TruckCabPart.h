#pragma once
// The truck's cab: its node, the node of the cab variant the truck does not show, how worn its paint is
// and its paint materials. It has no states: collisions age it through the damage ratio and a repair
// clears it. A record inside the truck component, which fills it when it starts.

#include <list>

class GwVehicle;

namespace Corvane::Graphics
{
class GraphNode;
class Material;
} // namespace Corvane::Graphics

class TruckCabPart
{
public:
    // No owner, no nodes, a clean paint and no materials.
    void Reset();
    // Binds the cab of a starting truck, first reset: a truck without a racer shows the "B_Cab" cab over its
    // A parts and hides "A_Cab"; a racer's truck has one "Cab". The cab's and the body's paint materials
    // become the truck's own. 0, or 0x10000 without the cab node.
    int Bind(GwVehicle* pOwner, Corvane::Graphics::GraphNode* pModelRoot, bool bRacer);
    // Every material of the cab gets "ColorParam" = (2, 0, damage ratio, 0).
    void UpdateDamageShader();

    GwVehicle* m_pOwner = nullptr;
    Corvane::Graphics::GraphNode* m_pCabNode = nullptr;
    Corvane::Graphics::GraphNode* m_pHiddenCabNode = nullptr;
    float m_fDamageRatio = 0.0f; // 0 to 1
    std::list<Corvane::Graphics::Material*> m_lMaterials;
};
