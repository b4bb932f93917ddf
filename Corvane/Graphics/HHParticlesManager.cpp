#include "Corvane/Graphics/HHParticlesManager.h"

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

void HHParticlesManager::Forget(HHParticleEffectInstance* pEffect)
{
    m_vEffects.erase(std::remove(m_vEffects.begin(), m_vEffects.end(), pEffect), m_vEffects.end());
}

} // namespace Corvane::Graphics
