/*
 * Makes effect instances, advances them and shares one material among the effects that name it.
 * The list holds plain pointers: NewEffect adds one, and the instance's destructor takes it out
 * through Forget, so the list must not be walked while an instance can be destroyed.
 */
#include "Corvane/Graphics/HHParticlesManager.h"

#include "Corvane/Core/ClassRegistry.h"
#include "Corvane/Graphics/HHParticleEffectInstance.h"

#include <algorithm>

namespace Corvane::Graphics
{

HHParticlesManager::~HHParticlesManager()
{
    for (HHParticleEffectInstance* pEffect : m_vEffects)
    {
        pEffect->m_pManager = nullptr;
    }
}

Core::StrongPtr<HHParticleEffectInstance> HHParticlesManager::NewEffect()
{
    Core::StrongPtr<HHParticleEffectInstance> pEffect(new HHParticleEffectInstance(this));
    m_vEffects.push_back(pEffect.Get());
    return pEffect;
}

void HHParticlesManager::Update(float fSeconds)
{
    for (HHParticleEffectInstance* pEffect : m_vEffects)
    {
        pEffect->Update(fSeconds);
    }
}

Core::StrongPtr<Material> HHParticlesManager::GetMaterial(const std::string& sName)
{
    // The map entry is filled before the watcher is called, so a request for the same name from
    // inside the callback finds this material instead of making a second one.
    Core::StrongPtr<Material>& pMaterial = m_oMaterials[sName];
    if (pMaterial)
    {
        return pMaterial;
    }
    pMaterial.Reset(new Material());
    pMaterial->SetEffectName(Core::StringId(sName));
    if (!m_pWatcher)
    {
        m_pWatcher.reset(static_cast<HHParticlesMaterialWatcher*>(
            Core::ClassRegistry::New(HHParticlesMaterialWatcher::GetStaticTypeInfo())));
    }
    if (m_pWatcher)
    {
        m_pWatcher->OnMaterialCreated(sName.c_str(), pMaterial.Get());
    }
    return pMaterial;
}

void HHParticlesManager::Forget(HHParticleEffectInstance* pEffect)
{
    m_vEffects.erase(std::remove(m_vEffects.begin(), m_vEffects.end(), pEffect), m_vEffects.end());
}

} // namespace Corvane::Graphics
