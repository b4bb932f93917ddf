#pragma once
// A surface material of the physics: its name, the flag word that ray hits report for shapes made of it,
// and how its bodies rub and bounce (a material file may set the two; the defaults are the physics' own).
// Owned by the physical-material manager for the whole run; actors and rigid bodies refer to it. Main
// thread only.

#include "Corvane/Core/StringId.h"

#include <cstdint>

namespace Corvane::Physics
{

class PhysicalMaterial
{
public:
    explicit PhysicalMaterial(Core::StringId oName, std::uint32_t uFlags = 0)
        : m_oName(oName), m_uFlags(uFlags)
    {
    }

    Core::StringId GetName() const { return m_oName; }
    std::uint32_t GetFlags() const { return m_uFlags; }
    void SetFlags(std::uint32_t uFlags) { m_uFlags = uFlags; }
    float GetFriction() const { return m_fFriction; }
    float GetRestitution() const { return m_fRestitution; }
    void SetContact(float fFriction, float fRestitution)
    {
        m_fFriction = fFriction;
        m_fRestitution = fRestitution;
    }

private:
    Core::StringId m_oName;
    std::uint32_t m_uFlags;
    float m_fFriction = 0.5f;    // Coulomb coefficient, 0 slides freely
    float m_fRestitution = 0.0f; // share of the speed kept in a bounce, 0 to 1
};

} // namespace Corvane::Physics
