/*
 * Picks two particle materials by name as they are created and moves them to the low-resolution
 * blending pass.
 */
#include "Sources/Effects/GwParticlesMaterialWatcher.h"

#include "Corvane/Graphics/Material.h"

#include <cstring>

using namespace Corvane;

void GwParticlesMaterialWatcher::OnMaterialCreated(const char* szName, Graphics::Material* pMaterial)
{
    if (szName == nullptr)
    {
        return;
    }
    // The match is exact and case-sensitive; other materials keep their pass.
    if (std::strcmp(szName, "HH_ZSPRITE_Textures/FX/Smoke_Blend") == 0 ||
        std::strcmp(szName, "HH_ZSPRITE_Textures/FX/BlastPack_Extended") == 0)
    {
        Graphics::SetLowResBlendingPass(pMaterial);
    }
}

void* CreateParticlesMaterialWatcher()
{
    // The cast fixes which base address the untyped pointer carries, so callers must cast back to
    // HHParticlesMaterialWatcher.
    return static_cast<Graphics::HHParticlesMaterialWatcher*>(new GwParticlesMaterialWatcher());
}
