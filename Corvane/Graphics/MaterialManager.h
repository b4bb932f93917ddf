#pragma once
// Loads the materials of HUD panels by virtual path; one manager serves the process, on the main thread. A
// material file (".CMA") is our own Lua data naming the effect the material draws with:
//
//   Effect = "GUI/AlphaSplit"
//
// Effect is required; no other field is allowed. Each load makes a new material, whose parameters its user
// sets for itself.

#include "Corvane/Core/StringId.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/LoadFailures.h"
#include "Corvane/Graphics/Material.h"

namespace Corvane::Graphics
{

class MaterialManager
{
public:
    static MaterialManager& GetInstance();

    // 0 and the material (its path and effect, no parameters) in pOut; CV_E_MISSING when there is no such
    // file, CV_E_FAILED when it is refused (reported). On failure pOut is left as it was.
    int Load(const Core::VirtualPath& oPath, Core::StrongPtr<Material>& pOut);
    // The effect a material file names: 0, or the codes of Load (oEffect is then left as it was).
    static int ReadEffect(const Core::VirtualPath& oPath, Core::StringId& oEffect);

    // For tests of failure paths: loads of that path (any case) fail with the code; 0 lifts it.
    void SetLoadFailure(const Core::VirtualPath& oPath, int iCode) { m_oFailures.Set(oPath, iCode); }
    void ClearLoadFailures() { m_oFailures.Clear(); }

private:
    MaterialManager() = default;

    LoadFailures m_oFailures;
};

MaterialManager* GetMaterialManager();

} // namespace Corvane::Graphics
