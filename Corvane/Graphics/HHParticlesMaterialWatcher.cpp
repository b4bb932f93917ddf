#include "Corvane/Graphics/HHParticlesMaterialWatcher.h"

namespace Corvane::Graphics
{

namespace
{

void* CreateWatcher()
{
    return new HHParticlesMaterialWatcher();
}

} // namespace

const Core::TYPE_INFO* HHParticlesMaterialWatcher::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("HHParticlesMaterialWatcher", nullptr, nullptr, 0, &CreateWatcher);
    return &s_oRecord;
}

void HHParticlesMaterialWatcher::OnMaterialCreated(const char*, Material*) {}

} // namespace Corvane::Graphics
