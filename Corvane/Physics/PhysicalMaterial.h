#pragma once
// A surface material of the physics: its name and the flag word that ray hits report for shapes made of
// it. Owned by the physical-material manager for the whole run; actors and rigid bodies refer to it.
// Main thread only.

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

private:
    Core::StringId m_oName;
    std::uint32_t m_uFlags;
};

} // namespace Corvane::Physics
