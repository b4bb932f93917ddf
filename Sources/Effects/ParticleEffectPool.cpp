/*
 * Keeps a fixed set of particle effect instances per kind and hands out idle ones. Init sizes the
 * slot lists from the ParticleEffectType table, Load fills them, and StartEffect then picks an
 * idle slot, links it to a parent node and starts it. Init must come before Load, since Load walks
 * the lists that Init made. Release empties the slots but keeps the lists, so Load can run again;
 * after Destroy the lists are gone.
 */
#include "Sources/Effects/ParticleEffectPool.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Effects/MultiplyMatrix34.h"
#include "Sources/Effects/ParticleEffectType.h"

ParticleEffectPool* g_pParticleEffectPool = nullptr;

namespace
{

std::size_t GetPoolSize(int iKind)
{
    const Corvane::Core::StringEnumerator* pEntry = ParticleEffectType(iKind).GetEntry();
    return pEntry ? pEntry->m_uData : 0;
}

} // namespace

ParticleEffectPool::ParticleEffectPool()
{
    g_pParticleEffectPool = this;
}

ParticleEffectPool::~ParticleEffectPool()
{
    if (g_pParticleEffectPool == this)
    {
        g_pParticleEffectPool = nullptr;
    }
}

int ParticleEffectPool::CreateInstance()
{
    if (g_pParticleEffectPool)
    {
        return CV_E_FAILED;
    }
    // The constructor stores the new pool in g_pParticleEffectPool, so the pool stays reachable
    // whatever Init returns.
    return (new ParticleEffectPool())->Init();
}

int ParticleEffectPool::Init()
{
    m_aPools.resize(ParticleEffectType::s_iKindCount);
    for (int iKind = 0; iKind < ParticleEffectType::s_iKindCount; ++iKind)
    {
        m_aPools[iKind].resize(GetPoolSize(iKind));
    }
    return 0;
}

int ParticleEffectPool::Load()
{
    if (m_bLoaded)
    {
        return 0;
    }
    Corvane::Graphics::HHParticlesManager* pManager =
        Corvane::QelGameContext::GetInstance().GetRenderer()->GetHHFxManager();
    for (std::size_t uKind = 0; uKind < m_aPools.size(); ++uKind)
    {
        const Corvane::Core::StringEnumerator* pEntry =
            ParticleEffectType(static_cast<int>(uKind)).GetEntry();
        // A kind without a table entry got zero slots from GetPoolSize, so pEntry is not read here
        // when null.
        for (Corvane::Core::StrongPtr<Instance>& pSlot : m_aPools[uKind])
        {
            pSlot = pManager->NewEffect();
            if (const int iResult = pSlot->Load(Corvane::Core::VirtualPath(pEntry->m_oName.GetString()), 0))
            {
                return iResult;
            }
        }
    }
    // Set only once every slot has loaded; after a failure a new Load starts over from the first
    // slot.
    m_bLoaded = true;
    return 0;
}

void ParticleEffectPool::Release()
{
    if (!m_bLoaded)
    {
        return;
    }
    for (std::vector<Corvane::Core::StrongPtr<Instance>>& vSlots : m_aPools)
    {
        for (Corvane::Core::StrongPtr<Instance>& pSlot : vSlots)
        {
            pSlot = nullptr;
        }
    }
    m_bLoaded = false;
}

int ParticleEffectPool::Destroy()
{
    Release();
    // This also drops the instances that a failed Load left behind, which Release skips because
    // m_bLoaded is still false.
    m_aPools.clear();
    return 0;
}

// The search reserves nothing: until the returned instance runs, a second call can return the same
// one.
ParticleEffectPool::Instance* ParticleEffectPool::FindFreeInstance(int iKind) const
{
    // The kind may come from anywhere: it must name one of the lists before it indexes them.
    if (iKind < 0 || static_cast<std::size_t>(iKind) >= m_aPools.size())
    {
        return nullptr;
    }
    for (const Corvane::Core::StrongPtr<Instance>& pSlot : m_aPools[iKind])
    {
        // An instance whose load failed would start nothing: it is never handed out.
        if (pSlot && pSlot->IsLoaded() && !pSlot->Running())
        {
            return pSlot.Get();
        }
    }
    return nullptr;
}

ParticleEffectPool::Instance* ParticleEffectPool::StartEffect(Corvane::Graphics::GraphNode* pParent,
                                                              const Corvane::Math::Matrix34& oLocal,
                                                              int iKind)
{
    Instance* pInstance = FindFreeInstance(iKind);
    if (!pInstance || !CV_TEST(pParent != nullptr))
    {
        return nullptr;
    }
    pInstance->LinkToNode(pParent);
    pInstance->SetLocalMatrix(oLocal);
    Corvane::Math::Matrix34 oWorld;
    // With an unrotated parent at (10, 0, 0) and a local offset of (0, 0, 2), the effect starts at
    // (10, 0, 2).
    MultiplyMatrix34(pParent->GetWorldMatrix(), oLocal, oWorld);
    pInstance->Start(oWorld);
    return pInstance;
}
