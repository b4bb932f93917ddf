/*
 * Watches the vehicles found at Start and flags those that break a respawn rule. The switches and
 * limits live in properties that are also declared as settings: PostObjectInit declares them and
 * keeps their ids, Start listens to those ids, and a change copies the settings back into the
 * fields. Manage then tests each driving vehicle against the fields. Declaring has to come before
 * Start, which needs the ids.
 */
#include "Common/Racing/RcRespawnChecker.h"

#include "Common/Racing/RcTunableMember.h"
#include "Common/Racing/RcVehicle.h"
#include "Common/Racing/RcVehiclePhysic.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/VehicleStateFlag.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/EditorNotifier.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameContext.h"

#include <iterator>
#include <variant>

using namespace Corvane;

namespace
{

// A body tilted more than about 85 degrees from upright: its up axis . world Z below this.
constexpr float UPSIDE_DOWN_COSINE = 0.0871f;
constexpr float NO_LIMIT = 2147483648.0f; // the maximum of a setting without an upper bound

// The setting keys in declaration order ("%s" takes the group name): the heights and the delay, which step
// by 0.1 from 0 up, then the switches, integer settings of 0 or 1. GetSettingFields gives the same order.
constexpr const char* s_aSettingKeys[] = {"%s.HYPHeight", "%s.SeaLevel", "%s.ROWDelay", "%s.KODOn",
                                          "%s.SUBOn",     "%s.UPDOn",    "%s.ROWOn",    "%s.HYPOn"};
// Catches a key added or removed without changing the count. It can't catch a wrong order, which
// would pair a key with another field.
static_assert(std::size(s_aSettingKeys) == RcRespawnChecker::s_iSettingCount);

} // namespace

RcRespawnChecker::RcRespawnChecker(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

// The setting manager is handed a raw pointer to this checker, so it is withdrawn here too, for a
// checker destroyed without a Stop.
RcRespawnChecker::~RcRespawnChecker()
{
    if (g_pRcSettingMgr)
    {
        g_pRcSettingMgr->RemoveListener(this);
    }
}

// Each key here must also stand in s_aSettingKeys, or a value set through the property would be
// mirrored to a setting this checker never declares. The order is free, as the key makes the
// match.
void RcRespawnChecker::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(
        MakeTunableMember("Respawn when touching deadly surface", &RcRespawnChecker::m_bKODOn, "%s.KODOn"));
    pMap->Add(MakeTunableMember("Respawn when under sea level", &RcRespawnChecker::m_bSUBOn, "%s.SUBOn"));
    pMap->Add(MakeTunableMember("Sea level", &RcRespawnChecker::m_fSeaLevel, "%s.SeaLevel"));
    pMap->Add(MakeTunableMember("Respawn when upside down", &RcRespawnChecker::m_bUPDOn, "%s.UPDOn"));
    pMap->Add(MakeTunableMember("Respawn when rolling on walls", &RcRespawnChecker::m_bROWOn, "%s.ROWOn"));
    pMap->Add(MakeTunableMember("Roll on the wall delay", &RcRespawnChecker::m_fROWDelay, "%s.ROWDelay"));
    pMap->Add(MakeTunableMember("Respawn when in hyperspace", &RcRespawnChecker::m_bHYPOn, "%s.HYPOn"));
    pMap->Add(MakeTunableMember("Hyperspace height", &RcRespawnChecker::m_fHYPHeight, "%s.HYPHeight"));
}

// For an actor named "Race" this gives "Race.RcRespawnChecker", and the sea level's full key
// becomes "Race.RcRespawnChecker.SeaLevel".
std::string RcRespawnChecker::GetSettingsOwner() const
{
    return RcSettingMirror::FormatKey("%s.RcRespawnChecker", GetOwner().GetName().GetString());
}

int RcRespawnChecker::PostObjectInit(Game::GameContext& oContext)
{
    GameServices::Component::PostObjectInit(oContext);
    m_apVehicles.fill(nullptr);
    // Without a setting manager nothing is declared and the property values stay in force.
    if (g_pRcSettingMgr)
    {
        DeclareSettings();
    }
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    return 0;
}

// Returns pointers to the fields, not their values, so one table serves both declaring, which
// reads through them, and refreshing, which writes through them. The pointer type held by each
// entry tells a float setting from a switch.
std::array<RcRespawnChecker::SettingField, RcRespawnChecker::s_iSettingCount>
RcRespawnChecker::GetSettingFields()
{
    return {&m_fHYPHeight, &m_fSeaLevel, &m_fROWDelay, &m_bKODOn, &m_bSUBOn, &m_bUPDOn, &m_bROWOn, &m_bHYPOn};
}

// Declares each setting with the field's present value as its initial value, and records its id at
// the same index as its key and field. Start and ReadSettings rely on that shared index.
void RcRespawnChecker::DeclareSettings()
{
    const std::string sGroup = GetSettingsOwner();
    const auto aFields = GetSettingFields();
    for (int i = 0; i < s_iSettingCount; ++i)
    {
        const std::string sName = RcSettingMirror::FormatKey(s_aSettingKeys[i], sGroup);
        if (const float* const* ppFloat = std::get_if<float*>(&aFields[i]))
        {
            g_pRcSettingMgr->DeclareSetting(sName, RcSettingValue::E_SETTING_TYPE_FLOAT, **ppFloat, 0.1f,
                                            0.0f, NO_LIMIT);
        }
        else
        {
            // A switch travels as a number: true is declared as 1 and false as 0, in a range of 0
            // to 1 with step 1.
            const float fOn = *std::get<bool*>(aFields[i]) ? 1.0f : 0.0f;
            g_pRcSettingMgr->DeclareSetting(sName, RcSettingValue::E_SETTING_TYPE_INT, fOn, 1.0f, 0.0f, 1.0f);
        }
        m_auSettingIds[i] = RcSettingMgr::GetSettingId(sName);
    }
    // Set after the loop, so that the flag being true means all the ids are filled in.
    m_bSettingsDeclared = true;
}

// Overwrites all the fields, whichever setting changed. A switch is on only when its setting is
// exactly 1. The caller must have checked that the settings are declared and the manager exists.
void RcRespawnChecker::ReadSettings()
{
    const auto aFields = GetSettingFields();
    for (int i = 0; i < s_iSettingCount; ++i)
    {
        if (float* const* ppFloat = std::get_if<float*>(&aFields[i]))
        {
            **ppFloat = g_pRcSettingMgr->GetFloatById(m_auSettingIds[i]);
        }
        else
        {
            *std::get<bool*>(aFields[i]) = g_pRcSettingMgr->GetIntById(m_auSettingIds[i]) == 1;
        }
    }
}

void RcRespawnChecker::OnSettingChanged(std::uint32_t uId)
{
    // The refresh id stands for a plain re-read, as Start asks for, and so doesn't count as a
    // modification of the actor.
    if (uId != GetRefreshId() && !QelGameContext::GetInstance().IsEditorMode())
    {
        GameServices::EditorNotifier::OnActorModified(GetOwner(), false);
    }
    // Without declared settings the tree holds nothing of this checker: the property values stay.
    if (m_bSettingsDeclared && g_pRcSettingMgr)
    {
        ReadSettings();
    }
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
        // Once the slots are full, the remaining vehicles are passed over; unused slots stay null.
        if (pVehicle && itSlot != m_apVehicles.end())
        {
            *itSlot++ = pVehicle;
        }
    }
    if (m_bSettingsDeclared && g_pRcSettingMgr)
    {
        for (std::uint32_t uId : m_auSettingIds)
        {
            g_pRcSettingMgr->AddListenerById(uId, this);
        }
    }
    // Brings the fields up to date with settings changed before the listeners were added.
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
        // The null test must come first, as slots may be empty. The pointers are kept from Start
        // until Stop, so a vehicle must not be destroyed in between.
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
    if (g_pRcSettingMgr)
    {
        g_pRcSettingMgr->RemoveListener(this);
    }
    // In the editor Start took no vehicles, so there is nothing to drop.
    if (!oContext.IsEditorMode())
    {
        m_apVehicles.fill(nullptr);
    }
    return 0;
}

// The order of the tests matters: a deadly contact counts even for a kinematic body, while the
// tilt and height rules are skipped for one.
bool RcRespawnChecker::NeedsRespawn(RcVehicle& oVehicle) const
{
    const RcVehiclePhysic* pPhysic = oVehicle.m_pVehiclePhysic;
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
    // The z of the rotated up axis is the cosine of the tilt: 1 when upright, 0 on its side, -1 on
    // its roof. At 80 degrees it is about 0.174 and the vehicle is left alone; at 86 degrees it is
    // about 0.070, below the limit, and it respawns unless it is on the ground.
    const Math::Vector3 vUp = oActor.GetWorldQuaternion().Rotate(Math::V_VECTOR3_Z);
    if (m_bUPDOn && vUp.z < UPSIDE_DOWN_COSINE && !oVehicle.IsOnGround())
    {
        return true;
    }
    const float fHeight = oActor.GetWorldPos().z;
    // Both comparisons are strict. With a sea level of 0 and a hyperspace height of 50, vehicles
    // at exactly 0 or 50 stay, while those at -0.1 or 50.1 respawn.
    return (m_bSUBOn && fHeight < m_fSeaLevel) || (m_bHYPOn && fHeight > m_fHYPHeight);
}
