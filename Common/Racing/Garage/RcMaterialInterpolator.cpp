#include "Common/Racing/Garage/RcMaterialInterpolator.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Input/InputManager.h"

#include <utility>

using namespace Corvane;

namespace
{

constexpr int EVENT_DEVICE = 4; // every local pad

// Moves every float and 4-vector parameter of oChanged that oTarget also has by fFactor of the difference:
// 1 gives the target's values.
void BlendParameters(Graphics::Material& oChanged, const Graphics::Material& oTarget, float fFactor)
{
    Graphics::MaterialDefinition& oOut = oChanged.GetDefinition();
    const Graphics::MaterialDefinition& oTo = oTarget.GetDefinition();
    std::vector<std::pair<Core::StringId, float>> vFloats;
    for (const auto& [oName, fValue] : oOut.GetFloats())
    {
        if (oTo.HasFloat(oName))
        {
            vFloats.emplace_back(oName, fValue + (oTo.GetFloat(oName) - fValue) * fFactor);
        }
    }
    for (const auto& [oName, fValue] : vFloats)
    {
        oOut.SetFloat(oName, fValue);
    }
    const std::vector<std::pair<Core::StringId, Math::Vector4>> vVectors = oOut.GetVectors();
    for (const auto& [oName, vValue] : vVectors)
    {
        if (oTo.HasVector(oName))
        {
            oOut.SetVector(oName, vValue + (oTo.GetVector(oName) - vValue) * fFactor);
        }
    }
}

// The material of the entry's path, through the renderer's loader; null when it fails.
Graphics::MaterialManager::MaterialHolder LoadMaterial(const Graphics::MaterialResource& oEntry)
{
    Graphics::MaterialManager::MaterialHolder pMaterial;
    Graphics::MaterialManager* pManager = Graphics::GetMaterialManager();
    if (pManager && !oEntry.GetPath().IsEmpty())
    {
        pManager->Load(oEntry.GetPath(), pMaterial);
    }
    return pMaterial;
}

} // namespace

RcMaterialInterpolator::RcMaterialInterpolator(GameServices::Actor& oOwner,
                                               const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void RcMaterialInterpolator::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Corvane::vector<Graphics::MaterialResource>>(
        "Materials", &RcMaterialInterpolator::m_vMaterials));
    pMap->Add(new Core::FieldMember<Graphics::MaterialResource>(
        "Material to change", &RcMaterialInterpolator::m_oMaterialToChange));
    pMap->Add(new Core::FieldMember<float>("Transition time", &RcMaterialInterpolator::m_fTransitionTime));
    pMap->Add(new Core::FieldMember<bool>("UseButton", &RcMaterialInterpolator::m_bUseButton));
}

int RcMaterialInterpolator::PostObjectInit(Game::GameContext&)
{
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    // The material to change is the property's own, which whoever draws with it shares: its file is read
    // into it.
    m_pChanged = m_oMaterialToChange.GetResource();
    if (m_pChanged && m_pChanged->GetResource()->Load() != 0)
    {
        m_pChanged = nullptr;
    }
    m_vLoaded.clear();
    for (const Graphics::MaterialResource& oEntry : m_vMaterials)
    {
        Graphics::MaterialManager::MaterialHolder pMaterial = LoadMaterial(oEntry);
        if (!pMaterial)
        {
            break;
        }
        m_vLoaded.push_back(std::move(pMaterial));
    }
    return 0;
}

int RcMaterialInterpolator::Manage(Game::GameContext& oContext)
{
    const Graphics::Material* pTarget = GetTarget(m_uCurrentIndex);
    Graphics::Material* pChanged = GetMaterialToChange();
    if (oContext.IsEditorMode() || !pTarget || !pChanged)
    {
        return 0;
    }
    // A transition time of 0 (or less) snaps to the target rather than divide by it; above 0 the factor is
    // kept as it comes, so a frame longer than the transition overshoots.
    const float fFactor = m_fTransitionTime > 0.0f ? oContext.GetFrameTime() / m_fTransitionTime : 1.0f;
    BlendParameters(*pChanged, *pTarget, fFactor);
    if (m_bUseButton && Input::InputManager::GetInstance().GetEventState(s_iButtonEvent, EVENT_DEVICE))
    {
        m_uCurrentIndex = (m_uCurrentIndex + 1) % GetMaterialCount();
    }
    return 0;
}

void RcMaterialInterpolator::SetMaterialIndex(std::uint32_t uIndex)
{
    if (uIndex >= GetMaterialCount())
    {
        return;
    }
    m_uCurrentIndex = uIndex;
    const Graphics::Material* pTarget = GetTarget(uIndex);
    if (Graphics::Material* pChanged = GetMaterialToChange(); pTarget && pChanged)
    {
        BlendParameters(*pChanged, *pTarget, 1.0f);
    }
}

Graphics::Material* RcMaterialInterpolator::GetMaterialToChange() const
{
    return m_pChanged ? m_pChanged->GetResource() : nullptr;
}

const Graphics::Material* RcMaterialInterpolator::GetTarget(std::uint32_t uIndex) const
{
    return uIndex < GetMaterialCount() && uIndex < m_vLoaded.size() ? m_vLoaded[uIndex]->GetResource()
                                                                    : nullptr;
}
