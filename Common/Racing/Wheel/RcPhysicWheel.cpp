/*
 * Runs the parts of a vehicle wheel that do not depend on how the ground is probed: tuning,
 * rolling, and the pose of the drawn mesh. After each physics step the drive speed is added to a
 * rolled distance, and once per frame that distance, the compression and the steering angle become
 * the mesh's position and rotation relative to the vehicle. Compression, steering, brake and drive
 * speed are only read here, so they must be filled in elsewhere. PostObjectInit has to run first,
 * because it registers the callbacks and finds the body that the pose and the rolling depend on.
 * One settings table serves the properties, the declared settings and the copying between wheels.
 */
#include "Common/Racing/Wheel/RcPhysicWheel.h"

#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Qel/QelGameContext.h"

#include <cmath>
#include <limits>

using namespace Corvane;

std::uint32_t g_uWheelRayGroupMask = 0xFFFFFFFFu;

namespace
{

// 2π and π as the wheel's spin and mirror are measured with them.
// m of rolled distance per second per unit of throttle, on the grid during the countdown.
constexpr float s_fCountdownSpin = 5.0f;
const Math::Color s_oDebugColor(0.5f, 1.0f, 0.5f, 1.0f);
constexpr float s_fDebugLine = 20.0f; // pixels between debug lines

// A mirrored mesh's half turn about its up axis.
const Math::Quaternion& MirrorTurn()
{
    // Built on the first call and shared by every mirrored wheel after that.
    static const Math::Quaternion s_qTurn(Math::V_VECTOR3_Z, Math::PI);
    return s_qTurn;
}
constexpr float s_fKmhPerMs = 3.6f;

// A turn by angle 0 about any axis is (+-0, +-0, +-0, 1); composing q with it adds and takes away signed
// zeros to and from q's components, which leaves each one as it was when none is zero, infinite or NaN.
bool IsUnchangedByZeroTurn(const Math::Quaternion& q)
{
    for (const float f : {q.x, q.y, q.z, q.w})
    {
        // Adding +0 to -0 gives +0, and infinity times zero gives NaN, so such components must go
        // through the full product.
        if (f == 0.0f || !std::isfinite(f))
        {
            return false;
        }
    }
    return true;
}
// Quaternion(V_VECTOR3_X, fAngle) without normalizing an axis that is a unit one already. The zero
// products keep the signs of zero that the general form gives, so the turn is the same bit for bit.
Math::Quaternion TurnAboutX(float fAngle)
{
    // A quaternion holds the sine and cosine of half the angle: a turn by π gives about (1, 0, 0,
    // 0). For a negative sine the two products are -0, not +0.
    const float fSin = std::sin(fAngle * 0.5f);
    return Math::Quaternion(fSin, 0.0f * fSin, 0.0f * fSin, std::cos(fAngle * 0.5f));
}
using C = RcPhysicWheel;

// The 17 settings in the order they are declared (the properties come in an order of their own,
// AddMembers).
const RcSettingRow<C> s_aSettings[] = {
    {nullptr, "%s.Motorized", 1.0f, 0.0f, 1.0f, &C::m_bMotorized},
    {nullptr, "%s.SteeringEnabled", 1.0f, 0.0f, 1.0f, &C::m_bSteeringEnabled},
    {nullptr, "%s.Offset", 0.05f, NO_MIN, NO_MAX, &C::m_vOffset},
    {nullptr, "%s.PhysicToMesh", 0.05f, NO_MIN, NO_MAX, &C::m_vPhysicToMeshOffset},
    {nullptr, "%s.Suspension.spring", 1.0f, 0.0f, NO_MAX, &C::m_fSuspensionSpring},
    {nullptr, "%s.Suspension.damping", 0.1f, 0.0f, NO_MAX, &C::m_fSuspensionDamping},
    {nullptr, "%s.Suspension.maxCompression", 0.01f, 0.0f, NO_MAX, &C::m_fSuspensionMaxCompression},
    {nullptr, "%s.NormalGrip", 0.1f, 0.0f, NO_MAX, &C::m_vNormalGrip},
    {nullptr, "%s.CollisionGrip", 0.1f, 0.0f, NO_MAX, &C::m_vCollisionGrip},
    {nullptr, "%s.DriftGrip", 0.1f, 0.0f, NO_MAX, &C::m_vDriftGrip},
};

} // namespace

RcPhysicWheel::RcPhysicWheel(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void RcPhysicWheel::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(Core::MakeGenericMember<Core::GenericStringEnum>("Side", &C::GetSide, &C::SetSide));
    pMap->Add(Core::MakeGenericMember<Core::GenericStringEnum>("Axle", &C::GetAxle, &C::SetAxle));
    pMap->Add(MakeTunableMember("Motorized", &C::m_bMotorized, s_aSettings));
    // SetAxle overwrites this switch, so a value of its own lasts only when it is set after the
    // axle.
    pMap->Add(MakeTunableMember("Steering enabled", &C::m_bSteeringEnabled, s_aSettings));
    pMap->Add(MakeTunableMember("Offset", &C::m_vOffset, s_aSettings));
    // Goes through the setter, so that the circumference follows the radius.
    pMap->Add(Core::MakeGenericMember<float>("Radius", &C::GetRadius, &C::SetRadius));
    pMap->Add(MakeTunableMember("Physic to mesh offset", &C::m_vPhysicToMeshOffset, s_aSettings));
    pMap->Add(MakeTunableMember("Suspension spring", &C::m_fSuspensionSpring, s_aSettings));
    pMap->Add(MakeTunableMember("Suspension damping", &C::m_fSuspensionDamping, s_aSettings));
    pMap->Add(MakeTunableMember("Suspension max compression", &C::m_fSuspensionMaxCompression, s_aSettings));
    pMap->Add(MakeTunableMember("Normal grip", &C::m_vNormalGrip, s_aSettings));
    pMap->Add(MakeTunableMember("Collision grip", &C::m_vCollisionGrip, s_aSettings));
    pMap->Add(MakeTunableMember("Drift grip", &C::m_vDriftGrip, s_aSettings));
    pMap->Add(new Core::FieldMember<bool>("Mirror mesh", &C::m_bMirrorMesh));
}

int RcPhysicWheel::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    RegisterCallback(GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP);
    RegisterCallback(GameServices::E_CALLBACK_AFTER_PHYSICS_STEP);
    // A group name that is too long leaves the settings undeclared, and Start then neither listens
    // nor loads.
    if (IsTunable() && g_pRcSettingMgr && CV_TEST(GetSettingsOwner().size() <= SETTINGS_GROUP_LENGTH))
    {
        m_xSettings.Declare(*this, GetSettingsOwner(), s_aSettings);
    }
    // Both pointers stay null without a parent; GetBodyActor passes a missing body on as null,
    // which its callers test.
    const GameServices::Actor* pVehicle = GetOwner().GetParent();
    m_pRigidBody = pVehicle ? pVehicle->GetComponent<GameServices::RigidBody>() : nullptr;
    m_pVehicle = pVehicle ? pVehicle->GetComponent<RcVehicle>() : nullptr;
    return 0;
}

int RcPhysicWheel::Start(Game::GameContext&)
{
    if (m_xSettings.IsDeclared() && g_pRcSettingMgr)
    {
        m_xSettings.Listen(*this);
        // A setting that already existed kept its own value when it was declared, so the fields
        // must be loaded from the settings once here.
        OnSettingChanged(GetRefreshId());
    }
    return 0;
}

int RcPhysicWheel::Stop(Game::GameContext&)
{
    RcSettingBinding::StopListening(*this);
    return 0;
}

int RcPhysicWheel::Manage(Game::GameContext& oContext)
{
    if (!oContext.IsEditorMode())
    {
        UpdateMeshPose();
    }
    return 0;
}

int RcPhysicWheel::AfterPhysicsStep(Game::GameContext&, float)
{
    // The step passed in is ignored; AdvanceRolling takes the physics manager's fixed step.
    AdvanceRolling();
    return 0;
}

void RcPhysicWheel::OnSettingChanged(std::uint32_t uId)
{
    m_xSettings.Reload(uId, GetOwner());
}

// At rest the spring's push equals the wheel's share of gravity: spring × compression = gravity ×
// load. With gravity 10, a load of 0.25 and a spring of 50 the result is 0.05 m. Without a physics
// manager gravity counts as 0, and so does the result.
float RcPhysicWheel::GetRestCompression() const
{
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    if (m_fSuspensionSpring <= 0.0f)
    {
        // Also keeps the division below from a zero spring. Callers must expect this huge value.
        return std::numeric_limits<float>::max();
    }
    const float fGravity = pPhysics ? -pPhysics->GetGravity().z : 0.0f;
    return fGravity * m_fLoad / m_fSuspensionSpring;
}

void RcPhysicWheel::DrawDebugInfo(float fX, float fY) const
{
    const Physics::Actor* pBody = GetBodyActor();
    // Without a body the identity orientation is used, so the speeds are then measured along the
    // world axes.
    const Math::Quaternion qBody = pBody ? pBody->GetGlobalOrientation() : Math::Quaternion();
    const float fForward = m_vBodyVelocity.Dot(qBody.Rotate(-Math::V_VECTOR3_Y)) * s_fKmhPerMs;
    const float fSide = m_vBodyVelocity.Dot(qBody.Rotate(Math::V_VECTOR3_X)) * s_fKmhPerMs;
    Graphics::RenderUtils::Printf2D(fX, fY, s_oDebugColor, "%s", m_bOnGround ? "ground" : "air");
    Graphics::RenderUtils::Printf2D(fX, fY + s_fDebugLine, s_oDebugColor, "fV : %.2f",
                                    static_cast<double>(fForward));
    Graphics::RenderUtils::Printf2D(fX, fY + 2.0f * s_fDebugLine, s_oDebugColor, "sV : %.2f",
                                    static_cast<double>(fSide));
    Graphics::RenderUtils::Printf2D(fX, fY + 3.0f * s_fDebugLine, s_oDebugColor, "strech : %.2f",
                                    static_cast<double>(m_fCompression));
    Graphics::RenderUtils::Printf2D(fX, fY + 4.0f * s_fDebugLine, s_oDebugColor, "surface : %d",
                                    static_cast<int>(m_uSurfaceFlags));
}

Math::Vector3 RcPhysicWheel::GetWorldPosition() const
{
    const Physics::Actor* pBody = GetBodyActor();
    if (!pBody)
    {
        return Math::Vector3();
    }
    // Compression lifts the hub toward the body: heights of -0.3 and 0.35 for the two offsets with
    // 0.05 m of compression put it at 0.1 in body space.
    const Math::Vector3 vHub = m_vPhysicToMeshOffset + m_vOffset + Math::V_VECTOR3_Z * m_fCompression;
    return pBody->GetGlobalPose().TransformPoint(vHub);
}

void RcPhysicWheel::UpdateMeshPose()
{
    const Physics::Actor* pBody = GetBodyActor();
    if (!pBody)
    {
        return;
    }
    const Math::Quaternion qBody = pBody->GetGlobalOrientation();
    GameServices::Actor* pVehicle = GetOwner().GetParent();
    if (pVehicle)
    {
        // The actor's position is relative to its parent, so the world position is taken back into
        // the vehicle's space.
        GetOwner().SetPos(pVehicle->GetWorldMatrixInverse().TransformPoint(GetWorldPosition()));
    }
    Math::Quaternion qWheel = qBody;
    if (m_bMirrorMesh)
    {
        qWheel = qWheel * MirrorTurn();
    }
    // The steering turn is multiplied on the left, about the body's up axis in world space, so it
    // acts the same on mirrored and plain meshes. It is skipped only when a zero turn would leave
    // every component as it is.
    if (m_fSteerAngle != 0.0f || !IsUnchangedByZeroTurn(qWheel))
    {
        qWheel = Math::Quaternion(qBody.Rotate(Math::V_VECTOR3_Z), m_fSteerAngle) * qWheel;
    }
    // Must come before the distance is read below, so that the countdown's spin shows in the same
    // frame.
    AddCountdownSpin();
    // The circumference is 0 until a radius is set; the wheel is then drawn without spin.
    if (m_fCircumference > 0.0f)
    {
        const float fTurns = m_fRolledDistance / m_fCircumference;
        // Only the part of a turn matters: 5 m on a circumference of 2 m is 2.5 turns, which
        // leaves 0.5. Truncation keeps the sign, so rolling backward gives -0.5.
        float fSpin = fTurns - std::trunc(fTurns);
        // The brake scales the drawn angle, not the distance: at 0.5 a fraction of 0.5 becomes
        // 0.25, and at 1 the wheel is drawn at angle 0.
        fSpin = m_fBrake > 0.0f ? fSpin * (1.0f - m_fBrake) : fSpin;
        // The half turn about Z points the mesh's X axis the other way, so the same roll needs the
        // opposite angle.
        fSpin = m_bMirrorMesh ? -fSpin : fSpin;
        if (fSpin != 0.0f)
        {
            // Multiplied on the right, so the spin is about the wheel's own axle after mirroring
            // and steering.
            qWheel = qWheel * TurnAboutX(fSpin * Math::TWO_PI);
        }
    }
    if (pVehicle)
    {
        // The conjugate of a unit quaternion is its inverse, which makes the world rotation
        // relative to the vehicle.
        GetOwner().SetQuaternion(pVehicle->GetWorldQuaternion().GetConjugate() * qWheel);
    }
}

void RcPhysicWheel::CopyFrom(const RcPhysicWheel* pSource)
{
    if (!pSource)
    {
        return;
    }
    CopyTunables(*this, *pSource, s_aSettings);
    // Radius and circumference are copied as a pair, past SetRadius and its check, so they agree
    // as they do in the source.
    m_fRadius = pSource->m_fRadius;
    m_fCircumference = pSource->m_fCircumference;
    m_bMirrorMesh = pSource->m_bMirrorMesh;
}

void RcPhysicWheel::SetSide(const Core::GenericStringEnum& oSide)
{
    // Comparing the tables refuses an entry of another enumeration even if its number would fit.
    if (CV_TEST(oSide.GetTable() == WheelSide::s_aTable && oSide.GetEntry()))
    {
        m_eSide = WheelSide(static_cast<int>(oSide));
    }
}

void RcPhysicWheel::SetAxle(const Core::GenericStringEnum& oAxle)
{
    if (CV_TEST(oAxle.GetTable() == WheelAxle::s_aTable && oAxle.GetEntry()))
    {
        m_eAxle = WheelAxle(static_cast<int>(oAxle));
        // Replaces any earlier choice of the steering switch.
        m_bSteeringEnabled = static_cast<int>(m_eAxle) == WheelAxle::E_AXLE_FRONT;
    }
}

void RcPhysicWheel::SetRadius(const float& fRadius)
{
    // The suspension's ray and the wheel's spin divide by it.
    if (!CV_TEST(std::isfinite(fRadius) && fRadius > 0.0f))
    {
        // Zero, negative, infinite and NaN radii are refused, and both fields keep their old
        // values.
        return;
    }
    m_fRadius = fRadius;
    m_fCircumference = Math::TWO_PI * fRadius;
}

std::string RcPhysicWheel::GetSettingsOwner() const
{
    const GameServices::Actor* pVehicle = GetOwner().GetParent();
    const std::string sWheel = GetOwner().GetName().GetString();
    // A wheel "RearLeft" on a vehicle "Car" gives "Car.RearLeft.RcPhysicWheel". The fixed text
    // takes 15 characters, so the 63 allowed leave 48 for the two names together.
    return pVehicle ? pVehicle->GetName().GetString() + "." + sWheel + ".RcPhysicWheel" : std::string();
}

Physics::Actor* RcPhysicWheel::GetBodyActor() const
{
    return m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr;
}

float RcPhysicWheel::GetPhysicsStep()
{
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    return pPhysics ? pPhysics->GetFixedStep() : 0.0f;
}

void RcPhysicWheel::AdvanceRolling()
{
    const Physics::Actor* pBody = GetBodyActor();
    const float fStep = GetPhysicsStep();
    // A step of 0 stands for a missing physics manager and would divide by zero below.
    if (!pBody || fStep <= 0.0f)
    {
        return;
    }
    m_fRolledDistance += m_fDriveSpeed * fStep;
    const Math::Vector3 vPosition = pBody->GetGlobalPosition();
    // Must be worked out before the previous position is replaced: 0.2 m in a step of 0.02 s is 10
    // m/s.
    m_vBodyVelocity = (vPosition - m_vPrevBodyPos) / fStep;
    m_vPrevBodyPos = vPosition;
}

bool RcPhysicWheel::IsTunable() const
{
    // Looks the vehicle up itself, since PostObjectInit calls this before m_pVehicle is set.
    const GameServices::Actor* pVehicleActor = GetOwner().GetParent();
    const RcVehicle* pVehicle = pVehicleActor ? pVehicleActor->GetComponent<RcVehicle>() : nullptr;
    return pVehicle && pVehicle->IsHuman();
}

void RcPhysicWheel::AddCountdownSpin()
{
    const RcRace* pRace = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    if (!pRace || pRace->GetState() != E_RACE_STATE_COUNTDOWN ||
        static_cast<int>(m_eAxle) != WheelAxle::E_AXLE_REAR)
    {
        return;
    }
    // The vehicle is looked up only while the race counts down: the wheel spins on the grid alone.
    const GameServices::Actor* pVehicleActor = GetOwner().GetParent();
    const RcVehicle* pVehicle = pVehicleActor ? pVehicleActor->GetComponent<RcVehicle>() : nullptr;
    if (pVehicle)
    {
        // Runs once per drawn frame, hence the frame time instead of the physics step: full
        // throttle over 0.02 s adds 0.1 m. It goes into the same distance as normal rolling, so
        // the spin carries on from there when the countdown ends.
        m_fRolledDistance +=
            pVehicle->m_fThrottle * s_fCountdownSpin * QelGameContext::GetInstance().GetFrameTime();
    }
}
