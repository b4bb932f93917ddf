#include "Sources/TruckBody/TruckCabPart.h"

#include "Sources/Truck/SetPaintDamage.h"

void TruckCabPart::Reset()
{
    m_pOwner = nullptr;
    m_pCabNode = nullptr;
    m_pHiddenCabNode = nullptr;
    m_fDamageRatio = 0.0f;
    m_lMaterials.clear();
}

void TruckCabPart::UpdateDamageShader()
{
    SetPaintDamage(m_lMaterials, m_fDamageRatio);
}
