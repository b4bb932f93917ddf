/*
 * Holds the tuning values of a vehicle's physics and links them to named properties and, for a
 * vehicle driven by a local player, to adjustable settings. One table pairs setting keys and
 * limits with fields; AddMembers hands it to the tunable properties and PostObjectInit declares
 * the settings from it. Start and later setting changes meet in OnSettingChanged, which reloads
 * the fields and then calls ApplyToWheels, because the wheels hold copies of some values. CopyFrom
 * takes another vehicle's tuning through the properties and ends in the same call. PostObjectInit
 * has to run before Start, since it finds the physics and declares what Start listens to.
 */
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"

#include "Common/Racing/Helpers/GenerateMaterialFlags.h"
#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/MemberTraitsInterface.h"
#include "Corvane/Core/TypeInfoTraits.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"

#include <cmath>
#include <string_view>

using namespace Corvane;

namespace
{

using C = RcVehiclePhysicSettings;

// These two keys are named because they are used twice, in the table below and in the ground
// damping setters. Both uses must spell the same key, or a set-up write would miss the setting
// that the reload reads.
constexpr const char* GROUND_LINEAR_DAMPING_KEY = "%s.GroundLinearDamping";
constexpr const char* GROUND_LINEAR_DAMPING_MAX_KEY = "%s.GroundLinearDampingMax";

// In the order they are declared (the properties come in an order of their own, AddMembers): the vectors,
// the single values (the switches are on only at 1), then the surface lists, one setting per entry.
const RcSettingRow<C> s_aSettings[] = {
    {nullptr, "%s.MassSize", 0.1f, 0.0f, NO_MAX, &C::m_vMassSize},
    {nullptr, "%s.GroundAngularDamping", 0.1f, NO_MIN, NO_MAX, &C::m_vGroundAngularDamping},
    {nullptr, "%s.AirAngularDamping", 0.1f, NO_MIN, NO_MAX, &C::m_vAirAngularDamping},
    {nullptr, GROUND_LINEAR_DAMPING_KEY, 0.1f, NO_MIN, NO_MAX, &C::m_vGroundLinearDamping},
    {nullptr, GROUND_LINEAR_DAMPING_MAX_KEY, 0.1f, NO_MIN, NO_MAX, &C::m_vGroundLinearDampingMax},
    {nullptr, "%s.AirLinearDamping", 0.1f, NO_MIN, NO_MAX, &C::m_vAirLinearDamping},
    {nullptr, "%s.GroundLinearDampingSpeedMax", 0.1f, 0.0f, NO_MAX, &C::m_fGroundLinearDampingSpeedMax},
    {nullptr, "%s.AntiPitchSpring", 0.1f, 0.0f, NO_MAX, &C::m_fAntiPitchSpring},
    {nullptr, "%s.AntiSpinSpring", 1.0f, 0.0f, NO_MAX, &C::m_fAntiSpinSpring},
    {nullptr, "%s.AntiSpinStartAngle", 1.0f, 0.0f, 89.0f, &C::m_fAntiSpinStartAngle},
    {nullptr, "%s.AntiRollSpring", 0.1f, 0.0f, NO_MAX, &C::m_fAntiRollSpring},
    {nullptr, "%s.AntiSwayBars", 0.1f, 0.0f, NO_MAX, &C::m_fAntiSwayBars},
    {nullptr, "%s.StickAccel", 0.1f, 0.0f, NO_MAX, &C::m_fStickAccel},
    {nullptr, "%s.AirStickAccel", 0.1f, 0.0f, NO_MAX, &C::m_fAirStickAccel},
    {nullptr, "%s.SideSlip", 0.001f, 0.0f, NO_MAX, &C::m_fSideSlip},
    {nullptr, "%s.GripScaling", 0.1f, 0.0f, NO_MAX, &C::m_fGripScaling},
    {nullptr, "%s.MaxNormalRatio", 0.1f, 0.0f, NO_MAX, &C::m_fMaxNormalRatio},
    {nullptr, "%s.DriftBrakeQuantity", 0.1f, 0.0f, NO_MAX, &C::m_fDriftBrakeQuantity},
    {nullptr, "%s.AiSideGripScaling", 0.1f, 0.0f, NO_MAX, &C::m_fAiSideGripScaling},
    {nullptr, "%s.CollisionGripDelay", 0.1f, 0.0f, NO_MAX, &C::m_fCollisionGripDelay},
    {nullptr, "%s.AutoIncline", 1.0f, 0.0f, 1.0f, &C::m_bAutoIncline},
    {nullptr, "%s.DebugInfo", 1.0f, 0.0f, 1.0f, &C::m_bDebugInfo},
    {nullptr, "%s.MaxIncline", 0.1f, 0.0f, 55.0f, &C::m_fMaxIncline},
    {nullptr, "%s.StabilityControl", 0.1f, 0.0f, 1.0f, &C::m_fStabilityControl},
    {nullptr, "%s.DriftRecoveryDelay", 0.1f, 0.0f, 1.0f, &C::m_fDriftRecoveryDelay},
    {nullptr, "%s.DriftRecoveryRatio", 0.1f, 0.0f, 1.0f, &C::m_fDriftRecoveryRatio},
    {nullptr, "%s.DriftStartRatio", 0.1f, 0.0f, 1.0f, &C::m_fDriftStartRatio},
    {nullptr, "%s.Drift.MinRatio", 0.1f, 0.0f, 200.0f, &C::m_fDriftRatioMin},
    {nullptr, "%s.Drift.MaxRatio", 0.1f, 0.0f, 200.0f, &C::m_fDriftRatioMax},
    {nullptr, "%s.MaterialGripFactor.%d", 0.05f, 0.0f, 10.0f, &C::m_vSurfaceGripFactor},
    {nullptr, "%s.MaterialMaxSpeed.%d", 1.0f, 0.0f, 1000.0f, &C::m_vSurfaceMaxSpeed},
    {nullptr, "%s.MaterialNoise.%d", 1.0f, 0.0f, 3.0f, &C::m_vSurfaceNoise},
};

// The properties a copy leaves as they are (the surface names, the bike's wheeling, the debug display).
const char* const s_aszKeptOnCopy[] = {"Surface Id", "Wheeling (for bikes)", "Display debug infos"};

// Matches by property name, so the texts in the list above must stay identical to the names given
// in AddMembers; a property renamed in one place only would start being copied.
bool IsKeptOnCopy(Core::StringId oName)
{
    for (const char* szName : s_aszKeptOnCopy)
    {
        if (oName == Core::StringId(szName))
        {
            return true;
        }
    }
    return false;
}

// Bit 0x8000 is never part of a surface entry.
constexpr std::uint32_t s_uNeverSurfaceFlag = 0x8000u;

// The ground damping follows the race set-up (the upgrades), which writes it outside the editor too: the
// settings are reloaded at Start and at every change of the group, and the set-up must survive them.
void WriteRaceSetUp(const C& oSettings, std::string_view sKey, const Math::Vector3& vValue)
{
    // Asks only whether the settings were declared, not who drives now. Before the declaration
    // nothing needs writing, because declaring starts from the fields' current values.
    if (oSettings.AreSettingsDeclared() && g_pRcSettingMgr)
    {
        RcSettingMirror::Write(oSettings.GetSettingsOwner(), sKey, vValue);
    }
}

} // namespace

RcVehiclePhysicSettings::RcVehiclePhysicSettings(GameServices::Actor& oOwner,
                                                 const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

// The order here is also the order in which CopyFrom visits the properties within each of its two
// passes. A tunable property needs a row for its field in the settings table; fields without a row
// are added as plain field members.
void RcVehiclePhysicSettings::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTunableMember("Mass size", &C::m_vMassSize, s_aSettings));
    pMap->Add(MakeTunableMember("Ground angular damping", &C::m_vGroundAngularDamping, s_aSettings));
    pMap->Add(MakeTunableMember("Air angular damping", &C::m_vAirAngularDamping, s_aSettings));
    // The two ground dampings go through the getter and setter instead of straight to the field,
    // so that a write by property, including the one CopyFrom makes, also reaches the race
    // set-up's setting.
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Ground linear damping", &C::GetGroundLinearDamping,
                                                     &C::SetGroundLinearDamping));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>(
        "Ground linear damping max", &C::GetGroundLinearDampingMax, &C::SetGroundLinearDampingMax));
    pMap->Add(MakeTunableMember("Air linear damping", &C::m_vAirLinearDamping, s_aSettings));
    pMap->Add(MakeTunableMember("Ground linear damping max speed", &C::m_fGroundLinearDampingSpeedMax,
                                s_aSettings));
    pMap->Add(MakeTunableMember("Anti pitch spring", &C::m_fAntiPitchSpring, s_aSettings));
    pMap->Add(MakeTunableMember("Anti roll spring", &C::m_fAntiRollSpring, s_aSettings));
    pMap->Add(MakeTunableMember("Anti spin spring", &C::m_fAntiSpinSpring, s_aSettings));
    pMap->Add(MakeTunableMember("Anti spin start angle", &C::m_fAntiSpinStartAngle, s_aSettings));
    pMap->Add(MakeTunableMember("Anti sway bars", &C::m_fAntiSwayBars, s_aSettings));
    pMap->Add(MakeTunableMember("Stick to ground acceleration (m.s-2)", &C::m_fStickAccel, s_aSettings));
    pMap->Add(
        MakeTunableMember("Air stick to ground acceleration (m.s-2)", &C::m_fAirStickAccel, s_aSettings));
    pMap->Add(MakeTunableMember("Auto incline (for bikes)", &C::m_bAutoIncline, s_aSettings));
    pMap->Add(MakeTunableMember("Max incline (for bikes)", &C::m_fMaxIncline, s_aSettings));
    pMap->Add(new Core::FieldMember<float>("Wheeling (for bikes)", &C::m_fWheeling));
    pMap->Add(MakeTunableMember("Display debug infos", &C::m_bDebugInfo, s_aSettings));
    pMap->Add(MakeTunableMember("Side slip", &C::m_fSideSlip, s_aSettings));
    pMap->Add(MakeTunableMember("Grip scaling", &C::m_fGripScaling, s_aSettings));
    pMap->Add(MakeTunableMember("Grip max normal force ration", &C::m_fMaxNormalRatio, s_aSettings));
    pMap->Add(MakeTunableMember("Drift brake quantity", &C::m_fDriftBrakeQuantity, s_aSettings));
    // Has no row in the settings table, so no setting changes it; CopyFrom still copies it, as its
    // name is not among the kept ones.
    pMap->Add(new Core::FieldMember<float>("BrakeHandbrake drift ratio", &C::m_fBrakeHandbrakeDriftRatio));
    pMap->Add(MakeTunableMember("Ai side grip scaling", &C::m_fAiSideGripScaling, s_aSettings));
    pMap->Add(MakeTunableMember("Collision grip delay", &C::m_fCollisionGripDelay, s_aSettings));
    pMap->Add(MakeTunableMember("Stability control", &C::m_fStabilityControl, s_aSettings));
    pMap->Add(MakeTunableMember("Drift recovery delay", &C::m_fDriftRecoveryDelay, s_aSettings));
    pMap->Add(MakeTunableMember("Drift recovery ratio", &C::m_fDriftRecoveryRatio, s_aSettings));
    pMap->Add(MakeTunableMember("Drift start ratio", &C::m_fDriftStartRatio, s_aSettings));
    pMap->Add(MakeTunableMember("DriftRatioMin", &C::m_fDriftRatioMin, s_aSettings));
    pMap->Add(MakeTunableMember("DriftRatioMax", &C::m_fDriftRatioMax, s_aSettings));
    pMap->Add(new Core::FieldMember<Corvane::vector<std::string>>("Surface Id", &C::m_vSurfaceId));
    pMap->Add(MakeTunableMember("Surface max speed (km/h)", &C::m_vSurfaceMaxSpeed, s_aSettings));
    pMap->Add(MakeTunableMember("Surface grip factor", &C::m_vSurfaceGripFactor, s_aSettings));
    pMap->Add(MakeTunableMember("Surface noise", &C::m_vSurfaceNoise, s_aSettings));
}

int RcVehiclePhysicSettings::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    m_pPhysic = GetOwner().GetComponent<RcVehiclePhysic>();
    // The length test keeps names within their limit: the longest fixed ending in the table,
    // ".GroundLinearDampingSpeedMax", has 28 characters, and 99 + 28 = 127. The group itself ends
    // in the 15 characters of ".PhysicSettings", which leaves 84 for the actor's name. A vehicle
    // that fails any of these conditions runs on its level values.
    if (IsTunable() && g_pRcSettingMgr && CV_TEST(GetSettingsOwner().size() <= SETTINGS_GROUP_LENGTH))
    {
        m_xSettings.Declare(*this, GetSettingsOwner(), s_aSettings);
    }
    // Outside the condition, because vehicles without settings need their surface flags too.
    RebuildSurfaceFlags();
    return 0;
}

int RcVehiclePhysicSettings::Start(Game::GameContext&)
{
    m_xSettings.Listen(*this);
    // Called by hand, as no setting has to change for the first load. It also gives the wheels
    // their first values, which PostObjectInit does not do, and does so for vehicles without
    // settings as well.
    OnSettingChanged(GetRefreshId());
    return 0;
}

int RcVehiclePhysicSettings::Stop(Game::GameContext&)
{
    RcSettingBinding::StopListening(*this);
    return 0;
}

// A vehicle whose settings were never declared keeps its level values: reading settings that do not exist
// would give every value 0.
void RcVehiclePhysicSettings::OnSettingChanged(std::uint32_t uId)
{
    // The driver is asked again at each change, so a vehicle that declared its settings but is no
    // longer driven by a local player keeps the values it has.
    if (IsTunable() && m_xSettings.IsDeclared() && g_pRcSettingMgr)
    {
        m_xSettings.Reload(uId, GetOwner());
    }
    ApplyToWheels();
}

// The suspension acts per unit of body mass (its force is the body's mass times spring times compression),
// so a wheel's share of the body's weight is the fraction 1 / wheel count: its rest compression is then
// g / (wheel count x spring), where the wheels carry the body, and the friction's normal-force cap is that
// share of the weight times the cap ratio.
void RcVehiclePhysicSettings::ApplyToWheels()
{
    GameServices::RigidBody* pBody = m_pPhysic ? m_pPhysic->m_pRigidBody : nullptr;
    // Without a physics component or a body the cached mass is 0; readers have to expect that
    // value.
    m_fBodyMass = pBody ? pBody->GetMass() : 0.0f;
    const unsigned int uWheels = m_pPhysic ? m_pPhysic->m_nWheelCount : 0u;
    RcPhysicWheel* const* ppWheels = uWheels > 0 ? m_pPhysic->GetWheels() : nullptr;
    const RcPhysicWheel* pFront = nullptr;
    const RcPhysicWheel* pRear = nullptr;
    for (unsigned int i = 0; i < uWheels; ++i)
    {
        RcPhysicWheel& oWheel = *ppWheels[i];
        // An equal share, wherever the wheel sits: four wheels get 0.25 each. With a spring of 50
        // and g = 9.81, the rest compression is 9.81 / (4 x 50), about 0.049 m.
        oWheel.m_fLoad = 1.0f / static_cast<float>(uWheels);
        // With four wheels and a ratio of 2, the cap comes to 0.25 x 2 = half of the body's
        // weight.
        oWheel.m_fMaxNormalRatio = m_fMaxNormalRatio;
        oWheel.m_fStabilityControl = m_fStabilityControl;
        const int iAxle = static_cast<int>(oWheel.GetAxle());
        // A front wheel replaces whatever was found before, while a centre wheel only fills an
        // empty place. For the order centre, front, rear, the centre wheel first stands for both
        // ends and is then replaced at each; for front, centre it becomes the rear end only.
        if (iAxle == WheelAxle::E_AXLE_FRONT || (iAxle == WheelAxle::E_AXLE_CENTER && !pFront))
        {
            pFront = &oWheel;
        }
        if (iAxle == WheelAxle::E_AXLE_REAR || (iAxle == WheelAxle::E_AXLE_CENTER && !pRear))
        {
            pRear = &oWheel;
        }
    }
    // Measured along the body's y axis between the last front and last rear wheel found: offsets
    // of -1.3 and 1.2 give 2.5 m. With only centre wheels the first one is both ends and the
    // distance is 0; with an end missing it is 1.
    m_fWheelBase = pFront && pRear ? std::fabs(pFront->m_vOffset.y - pRear->m_vOffset.y) : 1.0f;
}

// Through the setters, so that the settings follow: the surface lists first, then every other property in
// the properties' order.
void RcVehiclePhysicSettings::CopyFrom(const RcVehiclePhysicSettings* pSource)
{
    if (!pSource)
    {
        return;
    }
    // The member copy only reads its source.
    auto* pFrom = const_cast<RcVehiclePhysicSettings*>(pSource);
    RegisterMyStaticMember();
    // Matches the three lists of numbers (maximum speed, grip factor, noise). "Surface Id" is a
    // list of strings and has another type.
    const Core::TYPE_INFO* pListType = Core::TypeInfoTraits<Corvane::vector<float>>::GetTypeInfo();
    const std::vector<Core::MemberTraitsInterface*> vMembers =
        Core::MemberMap::CollectHierarchy(GetStaticTypeInfo());
    for (const bool bLists : {true, false})
    {
        for (Core::MemberTraitsInterface* pMember : vMembers)
        {
            // The first pass takes the properties whose type is the number list, the second those
            // whose type is not, so none is copied twice. As "Surface Id" stays, the surface flags
            // built from it remain valid, but the copied list entries now apply by index to this
            // vehicle's own surface names: both vehicles should name their surfaces in the same
            // order.
            if ((pMember->GetTypeInfo() == pListType) == bLists && !IsKeptOnCopy(pMember->GetName()))
            {
                pMember->Copy(this, pFrom, pMember);
            }
        }
    }
    // The copy may have changed the normal-force cap ratio and the stability control, of which the
    // wheels hold their own copies.
    ApplyToWheels();
}

void RcVehiclePhysicSettings::SetGroundLinearDamping(const Math::Vector3& vValue)
{
    // The field is set first and in any case, so a vehicle without settings gets the new damping
    // too. ApplyToWheels is not needed, as it hands no damping to the wheels.
    m_vGroundLinearDamping = vValue;
    WriteRaceSetUp(*this, GROUND_LINEAR_DAMPING_KEY, vValue);
}

void RcVehiclePhysicSettings::SetGroundLinearDampingMax(const Math::Vector3& vValue)
{
    m_vGroundLinearDampingMax = vValue;
    WriteRaceSetUp(*this, GROUND_LINEAR_DAMPING_MAX_KEY, vValue);
}

std::string RcVehiclePhysicSettings::GetSettingsOwner() const
{
    // For an actor named "Kart1" this gives "Kart1.PhysicSettings", and the ground damping's full
    // key is then "Kart1.PhysicSettings.GroundLinearDamping".
    return RcSettingMirror::FormatKey("%s.PhysicSettings", GetOwner().GetName().GetString());
}

bool RcVehiclePhysicSettings::IsTunable() const
{
    const RcVehicle* pVehicle = GetOwner().GetComponent<RcVehicle>();
    // An actor without a vehicle component counts as not tunable.
    return pVehicle && pVehicle->IsHuman();
}

void RcVehiclePhysicSettings::RebuildSurfaceFlags()
{
    // Emptied first, so that a second call does not append to the old flags.
    m_auSurfaceFlags.clear();
    for (const std::string& sSurface : m_vSurfaceId)
    {
        // One value is added per name, even when the mask leaves 0, so that index i here stays the
        // surface at index i of the names. For example, 0x8081 is stored as 0x0081.
        m_auSurfaceFlags.push_back(GenerateMaterialFlags(sSurface.c_str()) & ~s_uNeverSurfaceFlag);
    }
}
