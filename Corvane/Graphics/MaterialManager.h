#pragma once
// Loads materials (".CMA") by virtual path into counted holders; one manager serves the process, on the
// main thread. A material file is our own Lua data:
//
//   Effect = "ColorRamp" -- the effect (shader) the material draws with
//
// Effect is required; no other field is allowed. The material keeps its path and its effect; the game sets
// its parameters.

#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/LoadFailures.h"
#include "Corvane/Graphics/Material.h"

namespace Corvane::Graphics
{

class MaterialManager
{
public:
    using MaterialHolder = Core::StrongPtr<Core::ResourcePtrHolder<Material>>;

    static MaterialManager& GetInstance();

    // 0 and a new material in pOut; CV_E_MISSING when there is no such file, CV_E_FAILED when it is refused
    // (reported). On failure pOut is left as it was. Each load reads the file anew.
    int Load(const Core::VirtualPath& oPath, MaterialHolder& pOut);

    // For tests of failure paths: loads of that path (any case) fail with the code; 0 lifts it.
    void SetLoadFailure(const Core::VirtualPath& oPath, int iCode) { m_oFailures.Set(oPath, iCode); }
    void ClearLoadFailures() { m_oFailures.Clear(); }

private:
    MaterialManager() = default;

    LoadFailures m_oFailures;
};

MaterialManager* GetMaterialManager();

} // namespace Corvane::Graphics
