/*
 * Checks each material name it is notified of and gives two smoke and blast materials the
 * low-resolution blending pass.
 */
#include "Sources/GwParticlesMaterialWatcher.h"

#include "Corvane/Graphics/Material.h"

#include <cstring>

using namespace Corvane;

const Core::TYPE_INFO* GwParticlesMaterialWatcher::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwParticlesMaterialWatcher",
                                           HHParticlesMaterialWatcher::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwParticlesMaterialWatcher::OnMaterialCreated(const char* szName, Graphics::Material* pMaterial)
{
    if (szName == nullptr)
    {
        return;
    }
    // strcmp returns 0 on an exact, case-sensitive match, so a name with an added suffix is left
    // alone.
    if (std::strcmp(szName, "HH_ZSPRITE_Textures/FX/Smoke_Blend") == 0 ||
        std::strcmp(szName, "HH_ZSPRITE_Textures/FX/BlastPack_Extended") == 0)
    {
        Graphics::SetLowResBlendingPass(pMaterial);
    }
}

void* CreateParticlesMaterialWatcher()
{
    // Cast to the base before becoming void*, so the receiver must cast back to that same base
    // type.
    return static_cast<Graphics::HHParticlesMaterialWatcher*>(new GwParticlesMaterialWatcher());
}
