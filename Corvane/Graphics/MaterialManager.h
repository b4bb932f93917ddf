#pragma once
// The renderer's material loader: a material by the virtual path of its file (Material.h), in a counted
// holder its users share. Every load reads the file anew and makes a new holder, so a user that sets the
// material's parameters (a HUD panel) has them to itself. Owned by the renderer; main thread only.

#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/LoadFailures.h"
#include "Corvane/Graphics/Material.h"

#include <cstdint>

namespace Corvane::Graphics
{

class MaterialManager
{
public:
    using MaterialHolder = Core::StrongPtr<Core::ResourcePtrHolder<Material>>;

    // The material of that file into pOut: CV_OK; CV_E_MISSING when there is no such file, CV_E_FAILED when
    // it is refused (reported); pOut is then left as it was.
    int Load(const Core::VirtualPath& oPath, MaterialHolder& pOut);
    // The material a view draws the holder's material with: headless every view draws the material
    // itself. Null for an empty holder.
    static const Material* GetMaterialByView(const MaterialHolder& pHolder, std::uint32_t uView);

    // For tests of failure paths: loads of that path (any case) fail with the code; 0 lifts it.
    void SetLoadFailure(const Core::VirtualPath& oPath, int iCode) { m_oFailures.Set(oPath, iCode); }
    void ClearLoadFailures() { m_oFailures.Clear(); }

private:
    LoadFailures m_oFailures;
};

// The material manager of the engine's renderer, for loaders that have no renderer at hand.
MaterialManager* GetMaterialManager();

} // namespace Corvane::Graphics
