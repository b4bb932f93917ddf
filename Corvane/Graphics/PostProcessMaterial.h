#pragma once
// The material of a post process: its effect and one material definition per view (the two halves of a
// split screen), whose parameters the game sets. Owned by the post-process manager. Its file is a
// material file (Material.h).

#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/MaterialDefinition.h"

#include <array>
#include <string>

namespace Corvane::Graphics
{

class PostProcessMaterial
{
public:
    static constexpr int s_iViewCount = 2;

    explicit PostProcessMaterial(const Core::VirtualPath& oPath) : m_sPath(oPath.GetString()) {}

    // Reads the material file: 0, CV_E_MISSING when there is no such file, CV_E_FAILED when it is refused
    // (reported). A failed load leaves the material as it was.
    int Load();

    const std::string& GetPath() const { return m_sPath; }
    const Material& GetMaterial() const { return m_oMaterial; }
    // The definition of view 0 or 1; null for any other view.
    MaterialDefinition* GetDefinition(int iView);

private:
    std::string m_sPath;
    Material m_oMaterial;
    std::array<MaterialDefinition, s_iViewCount> m_aDefinitions;
};

} // namespace Corvane::Graphics
