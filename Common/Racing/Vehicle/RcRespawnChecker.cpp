/*
 * Polls a fixed list of vehicles each frame and raises the respawning flag on those that break a
 * rule. PostObjectInit declares the settings, which must precede Start, where the vehicles are
 * collected and the setting values loaded into the fields the rules read. Manage then only reads
 * those fields, so a changed setting takes effect at the next frame. Stop and the destructor both
 * end the listening.
 */
#include "Common/Racing/Vehicle/RcRespawnChecker.h"

#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Vehicle/VehicleStateFlag.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"

using namespace Corvane;

namespace
{

// A body tilted more than about 85 degrees from upright: its up axis . world Z below this.
constexpr float UPSIDE_DOWN_COSINE = 0.0871f;

using C = RcRespawnChecker;

} // namespace

// In declaration order: the heights and the delay, which step by 0.1 from 0 up, then the switches, integer
// settings of 0 or 1 that are on at 1. The properties come in an order of their own (AddMembers).
const RcSettingRow<RcRespawnChecker> RcRespawnChecker::s_aSettings[s_iSettingCount] = {
    {nullptr, "%s.HYPHeight", 0.1f, 0.0f, NO_MAX, &C::m_fHYPHeight},
    {nullptr, "%s.SeaLevel", 0.1f, 0.0f, NO_MAX, &C::m_fSeaLevel},
    {nullptr, "%s.ROWDelay", 0.1f, 0.0f, NO_MAX, &C::m_fROWDelay},
    {nullptr, "%s.KODOn", 1.0f, 0.0f, 1.0f, &C::m_bKODOn},
    {nullptr, "%s.SUBOn", 1.0f, 0.0f, 1.0f, &C::m_bSUBOn},
    {nullptr, "%s.UPDOn", 1.0f, 0.0f, 1.0f, &C::m_bUPDOn},
    {nullptr, "%s.ROWOn", 1.0f, 0.0f, 1.0f, &C::m_bROWOn},
    {nullptr, "%s.HYPOn", 1.0f, 0.0f, 1.0f, &C::m_bHYPOn},
};

RcRespawnChecker::RcRespawnChecker(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

RcRespawnChecker::~RcRespawnChecker()
{
    // Covers destruction without a Stop before it, so that no setting is left calling back into a
    // dead object.
    RcSettingBinding::StopListening(*this);
}

void RcRespawnChecker::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTunableMember("Respawn when touching deadly surface", &C::m_bKODOn, s_aSettings));
    pMap->Add(MakeTunableMember("Respawn when under sea level", &C::m_bSUBOn, s_aSettings));
    pMap->Add(MakeTunableMember("Sea level", &C::m_fSeaLevel, s_aSettings));
    pMap->Add(MakeTunableMember("Respawn when upside down", &C::m_bUPDOn, s_aSettings));
    pMap->Add(MakeTunableMember("Respawn when rolling on walls", &C::m_bROWOn, s_aSettings));
    pMap->Add(MakeTunableMember("Roll on the wall delay", &C::m_fROWDelay, s_aSettings));
    pMap->Add(MakeTunableMember("Respawn when in hyperspace", &C::m_bHYPOn, s_aSettings));
    pMap->Add(MakeTunableMember("Hyperspace height", &C::m_fHYPHeight, s_aSettings));
}

std::string RcRespawnChecker::GetSettingsOwner() const
{
    // An actor named "Race" gives "Race.RcRespawnChecker", so the row "%s.SeaLevel" becomes
    // "Race.RcRespawnChecker.SeaLevel".
    return RcSettingMirror::FormatKey("%s.RcRespawnChecker", GetOwner().GetName().GetString());
}

int RcRespawnChecker::PostObjectInit(Game::GameContext& oContext)
{
    GameServices::Component::PostObjectInit(oContext);
    m_apVehicles.fill(nullptr);
    // There is no editor test here: the settings are declared in the editor too, while Start and
    // Manage return at once there.
    m_xSettings.Declare(*this, GetSettingsOwner(), s_aSettings);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    return 0;
}

void RcRespawnChecker::OnSettingChanged(std::uint32_t uId)
{
    m_xSettings.Reload(uId, GetOwner());
}

int RcRespawnChecker::Start(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    m_apVehicles.fill(nullptr);
    auto itSlot = m_apVehicles.begin();
    for (GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        RcVehicle* pVehicle = pActor->GetComponent<RcVehicle>();
        // The end test keeps the write inside the array: once the slots are full, the loop runs on
        // without storing.
        if (pVehicle && itSlot != m_apVehicles.end())
        {
            *itSlot++ = pVehicle;
        }
    }
    m_xSettings.Listen(*this);
    // Calling the handler directly fills the fields from the settings before the first Manage,
    // without waiting for a change.
    OnSettingChanged(GetRefreshId());
    return 0;
}

int RcRespawnChecker::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    for (RcVehicle* pVehicle : m_apVehicles)
    {
        // The cheap state tests come first. Nothing here remembers an earlier trigger, so the flag
        // is raised again each frame while all the conditions hold.
        if (pVehicle && pVehicle->GetOwner().IsRunning() &&
            pVehicle->m_abStateFlags[E_VEHICLE_STATE_DRIVING] && NeedsRespawn(*pVehicle))
        {
            pVehicle->SetStateFlag(E_VEHICLE_STATE_RESPAWNING, true);
        }
    }
    return 0;
}

int RcRespawnChecker::Stop(Game::GameContext& oContext)
{
    RcSettingBinding::StopListening(*this);
    if (!oContext.IsEditorMode())
    {
        // The pointers are not owned and are dropped here; the next Start collects them afresh.
        m_apVehicles.fill(nullptr);
    }
    return 0;
}

bool RcRespawnChecker::NeedsRespawn(RcVehicle& oVehicle) const
{
    const RcVehiclePhysic* pPhysic = oVehicle.m_pVehiclePhysic;
    // Tested before the kinematic exit below, so a deadly contact counts even for a body that is
    // kinematic.
    if (m_bKODOn && pPhysic && pPhysic->m_bDeadlyContact)
    {
        return true;
    }
    const Physics::Actor* pBody = oVehicle.m_pRigidBody ? oVehicle.m_pRigidBody->GetPhysicActor(0) : nullptr;
    if (pBody && pBody->IsKinematic())
    {
        return false;
    }
    const GameServices::Actor& oActor = oVehicle.GetOwner();
    const Math::Vector3 vUp = oActor.GetWorldQuaternion().Rotate(Math::V_VECTOR3_Z);
    // The up axis' z is the cosine of the tilt: 80 degrees gives 0.17 and passes, 90 degrees gives
    // 0 and triggers. A vehicle on the ground is exempt, so a steep surface under its wheels does
    // not trigger this rule.
    if (m_bUPDOn && vUp.z < UPSIDE_DOWN_COSINE && !oVehicle.IsOnGround())
    {
        return true;
    }
    const float fHeight = oActor.GetWorldPos().z;
    // Both comparisons are strict: with a sea level of 2 m, a height of 1.9 triggers and 2.0 does
    // not.
    return IsUnderSeaLevel(fHeight) || IsInHyperspace(fHeight);
}
