#include "Sources/GwVehicle.h"

#include "Common/Racing/GraphNodeMeshIterator.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Input/InputManager.h"
#include "Sources/GwMemberCreators.h"
#include "Sources/GwRaceManager.h"

using namespace Corvane;

namespace
{

// The truck's keyboard events and how each reads; the key of event e is entry e - 100 of the bindings.
struct KeyboardEvent
{
    int iEvent;
    const Input::InputTrigger* pTrigger;
};
const KeyboardEvent s_aKeyboardEvents[] = {
    {100, &Input::g_oTriggerButtonDown},  {101, &Input::g_oTriggerButtonDown},
    {102, &Input::g_oTriggerStickMove},   {103, &Input::g_oTriggerStickMove},
    {111, &Input::g_oTriggerButtonDown},  {106, &Input::g_oTriggerButtonDown},
    {105, &Input::g_oTriggerButtonPress}, {108, &Input::g_oTriggerButtonDown},
    {115, &Input::g_oTriggerButtonPress},
};

std::uint32_t KeyOf(int iEvent)
{
    const std::uint32_t uEntry = static_cast<std::uint32_t>(iEvent - TruckKeyBindings::s_iFirstEvent);
    return g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetActiveKeyBinding(uEntry)
                                       : TruckKeyBindings::s_aDefaultKeys[uEntry];
}

} // namespace

GwVehicle::GwVehicle(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcVehicle(oOwner, oDesc)
{
}

void GwVehicle::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<float>("Boost Acceleration", &GwVehicle::m_fBoostAcceleration));
    pMap->Add(MakeTruckTypeMember(&GwVehicle::m_eTruckType));
    pMap->Add(new Core::FieldMember<float>("Damage Factor", &GwVehicle::m_fDamageFactor));
    pMap->Add(new Core::FieldMember<float>("Boost Max Time", &GwVehicle::m_fBoostMaxTime));
}

void GwVehicle::BindInputEvents()
{
    BindPadEvents();
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    for (const KeyboardEvent& oEvent : s_aKeyboardEvents)
    {
        oInput.BindEvent(oEvent.iEvent, *oEvent.pTrigger, Input::InputManager::s_iKeyboardDevice,
                         static_cast<int>(KeyOf(oEvent.iEvent)), 1);
    }
}

void GwVehicle::SetReflectionMap(GwVehicle* pVehicle,
                                 const Graphics::TextureManager::TextureHolder& xReflectionMap)
{
    if (!pVehicle || !xReflectionMap)
    {
        return;
    }
    static const Core::StringId s_oReflectionMap("ReflectionMap");
    for (GraphNodeMeshIterator it(pVehicle->GetOwner().GetNode()); it.GetCurrent(); it.Next())
    {
        for (int iLOD = 0; iLOD < it.GetCurrent()->GetLODCount(); ++iLOD)
        {
            for (const auto& pHolder : it.GetCurrent()->GetMaterials(iLOD))
            {
                if (pHolder && pHolder->GetResource())
                {
                    pHolder->GetResource()->GetDefinition().SetTexture(s_oReflectionMap, xReflectionMap);
                }
            }
        }
    }
}
