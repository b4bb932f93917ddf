#pragma once
// The physics' surface materials by name, and the flag word each one carries (the bits that ray casts and
// contacts report for a surface). A game registers the function that gives a material name its flags
// before any level is loaded; without one every material has no flag. One manager per process; it owns
// its materials until the process ends. Main thread.

#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Physics/PhysicalMaterial.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Corvane::Physics
{

class PhysicalMaterialManager
{
public:
    using GenerateFlagCallback = std::uint32_t (*)(const char* szMaterialName);

    static PhysicalMaterialManager& GetInstance();

    // Replaces the function asked for flags (null takes it away); the materials made so far take their
    // flags from the new function at once.
    static void RegisterGenerateFlagCallback(GenerateFlagCallback pfnCallback);
    static GenerateFlagCallback GetGenerateFlagCallback() { return GetInstance().m_pfnGenerateFlags; }
    // The flag word of a material name: the registered function's answer, 0 without one.
    std::uint32_t GenerateFlags(const std::string& sMaterialName) const;
    // The material of that name, made on first use with its flags asked of the registered function once.
    PhysicalMaterial* GetMaterial(Core::StringId oName);
    // The material of a material file, named by the file's path, with the friction and restitution the file
    // gives (read again at each load). A file that is missing or refused is reported through the data
    // check, and null comes back: the caller goes without the bodies it meant to make of it.
    //   Friction = 0.0      -- at least 0
    //   Restitution = 0.0   -- 0 to 1
    PhysicalMaterial* LoadMaterial(const Core::VirtualPath& oPath);

private:
    PhysicalMaterialManager() = default;

    GenerateFlagCallback m_pfnGenerateFlags = nullptr;
    std::map<std::string, std::unique_ptr<PhysicalMaterial>> m_xMaterials; // by name
};

} // namespace Corvane::Physics
