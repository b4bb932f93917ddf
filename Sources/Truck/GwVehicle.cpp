/*
 * Runs a truck through the component slots. PostObjectInit makes the paint materials private and
 * ties them to one shared set of scroll vectors, Start binds the gearbox, the controller and the
 * body parts, Manage and PostUpdate carry the frame, and Stop releases the parts' physics before
 * the vehicle's own. The frame's passes over the parts follow m_uLooseParts, a mask the parts keep
 * through NotePartState. Start and Reset share Repair, which therefore needs the parts bound
 * first. Smoke, sparks and lights are left to m_xEffects and TruckLights, while the body's sway
 * and the reflection scroll are worked out here.
 */
#include "Sources/Truck/GwVehicle.h"

#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Common/Racing/Vehicle/VehicleInputBindings.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelUtils.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Engine/TruckCollisionLog.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwArcadeGearBox.h"
#include "Sources/Truck/GwMemberCreators.h"
#include "Sources/Truck/GwPlayerController.h"
#include "Sources/Truck/GwVehicleSnd.h"
#include "Sources/Truck/SetMeshRenderSettings.h"
#include "Sources/Truck/SetPaintDamage.h"
#include "Sources/Truck/TruckShaderNames.h"
#include "Sources/TruckBody/TruckBodyPartTables.h"
#include "Sources/Tuning/TruckPaint.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

using namespace Corvane;
using Math::Vector3;
using Math::Vector4;

namespace
{

const Core::StringId s_oBodyNode("Body");
// The reflection scroll's vectors: the columns of its turn.
const Core::StringId* const s_apScrollNames[3] = {&TruckShaderNames::s_oReflectionScrollI,
                                                  &TruckShaderNames::s_oReflectionScrollJ,
                                                  &TruckShaderNames::s_oReflectionScrollK};
// 2.25 degrees to either side.
constexpr float MAX_BODY_ROLL = Math::PI / 80.0f; // radians, reached at a centripetal force of 250 N
constexpr float BODY_ROLL_FORCE = 250.0f;
constexpr float BODY_ROLL_DURATION = 0.1f; // s to ease to a new roll
// While the impacts are drawn, this event zeroes the highest force recorded so far.
constexpr int DEBUG_CLEAR_EVENT = 83;
// Achievements of the trucks a player has destroyed.
constexpr std::int32_t CRASHER_ACHIEVEMENT = 9;
// The kill counts are compared with "at least", so a count that is already past the mark still
// unlocks.
constexpr std::int32_t CRASHER_KILLS = 5;
constexpr std::int32_t ARMAGEDDON_ACHIEVEMENT = 10;
constexpr std::int32_t ARMAGEDDON_KILLS = 15;

// The truck's keyboard events and how each reads; the key of event e is entry e - 100 of the bindings.
struct KeyboardEvent
{
    int iEvent;
    const Input::InputTrigger* pTrigger;
};
// An event's place in this table is free, but its number must have an entry in the key bindings,
// since KeyOf indexes them by it.
const KeyboardEvent s_aKeyboardEvents[] = {
    {100, &Input::g_oTriggerButtonDown},  {101, &Input::g_oTriggerButtonDown},
    {102, &Input::g_oTriggerStickMove},   {103, &Input::g_oTriggerStickMove},
    {111, &Input::g_oTriggerButtonDown},  {106, &Input::g_oTriggerButtonDown},
    {105, &Input::g_oTriggerButtonPress}, {108, &Input::g_oTriggerButtonDown},
    {115, &Input::g_oTriggerButtonPress},
};

// Event 111 reads entry 11. The event must not lie below s_iFirstEvent: the difference is turned
// unsigned, so a negative one would become a huge index.
std::uint32_t KeyOf(int iEvent)
{
    const std::uint32_t uEntry = static_cast<std::uint32_t>(iEvent - TruckKeyBindings::s_iFirstEvent);
    return g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetActiveKeyBinding(uEntry)
                                       : TruckKeyBindings::s_aDefaultKeys[uEntry];
}

// Null without an engine, which the caller takes as every display being off.
const DebugToggles* GetDebugToggles()
{
    return g_pGwGameEngine ? &g_pGwGameEngine->m_oDebug : nullptr;
}

// Without a race manager the lights count as off: the truck is created unlit and Repair leaves the
// headlights alone.
bool AreLightsOn()
{
    return g_pGwRaceManager && g_pGwRaceManager->AreTruckLightsOn();
}

void SetDebugDrawn(Physics::Actor* pActor, bool bDrawn)
{
    if (pActor)
    {
        pActor->SetDebugDrawn(bDrawn);
    }
}

// Rolls the matrix in place about its own Y axis. A turn about an axis leaves that axis where it
// is, so a second call with the opposite angle undoes the first; UpdateBodySway depends on this.
void RollAboutY(Math::Matrix34& oMatrix, float fAngle)
{
    // Kept aside and put back after the turn, so that the model does not swing around its parent's
    // origin.
    const Vector3 vTranslation = oMatrix.GetTranslation();
    oMatrix.Rotate(Math::Quaternion(oMatrix.GetAxisY(), fAngle));
    oMatrix.SetTranslation(vTranslation);
}

// The roll a turn asks for: the centripetal force on the body, as a share of the roll's full force.
float GetTargetRoll(float fForwardSpeed, float fYawRate, float fMass, float fSpeed)
{
    // Both values end up as divisors: no yaw means no radius, and a forward speed near zero gives
    // a radius near zero and a force without bound. Below 1 m/s the body therefore stands upright.
    if (fYawRate == 0.0f || std::fabs(fForwardSpeed) <= 1.0f)
    {
        return 0.0f;
    }
    // Speed over yaw rate: 20 m/s at 0.5 rad/s is a circle of 40 m. The sign follows the side of
    // the turn, and flips again in reverse, so the roll changes side with it.
    const float fRadius = fForwardSpeed / fYawRate;
    // Mass times speed squared over radius. A mass of 10 at 20 m/s on 40 m gives 100 N, which is
    // 40% of the full force and so a roll of -0.9 degrees after the change of sign below.
    const float fForce = fMass * fSpeed * fSpeed / fRadius;
    return RemapClamped(-BODY_ROLL_FORCE, -MAX_BODY_ROLL, BODY_ROLL_FORCE, MAX_BODY_ROLL, -fForce, true);
}

} // namespace

GwVehicle::GwVehicle(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcVehicle(oOwner, oDesc), m_xEffects(*this)
{
    // Holds until the first UpdateBodySway, which sets BODY_ROLL_DURATION from then on.
    m_xBodySway.SetDuration(0.2f);
}

// The parts hold pointers into the physics world, which the Stop slot has released by now. The paint
// materials may outlive the truck: they keep its last scroll.
GwVehicle::~GwVehicle()
{
    // The pending vectors name this truck as their source, so they have to be written while its
    // scroll matrix and angle still exist; a material that read them later would call into a
    // destroyed truck.
    m_pReflectionScroll->WritePendingVectors();
}

void GwVehicle::NotePartState(const TruckBodyPart& oPart, bool bLoose)
{
    // std::less orders unrelated pointers too, where the plain operator gives no defined order;
    // the part handed in may lie outside this array.
    const std::less<const TruckBodyPart*> IsBefore;
    if (IsBefore(&oPart, m_aBodyParts.data()) || !IsBefore(&oPart, m_aBodyParts.data() + m_aBodyParts.size()))
    {
        return;
    }
    // The distance from the array's start is the part's index: part 3 owns bit 3, the value 8. The
    // one is 64 bits wide because indices run up to 39.
    const std::uint64_t uBit = std::uint64_t{1} << static_cast<unsigned>(&oPart - m_aBodyParts.data());
    m_uLooseParts = bLoose ? m_uLooseParts | uBit : m_uLooseParts & ~uBit;
}

template <class Act> void GwVehicle::ForEachLoosePart(Act&& oAct)
{
    // With 64 parts, the shifts by the part count and by iPart + 1 could reach the full width of
    // the mask, which is undefined.
    static_assert(s_iMaxBodyParts < 64, "a part per bit of the loose mask");
    // One bit per bound part: 5 parts give 0x1F. It also cuts off the upper bits, which are set
    // from the start because the mask begins with all ones.
    const std::uint64_t uParts = (std::uint64_t{1} << m_uBodyPartCount) - 1;
    for (std::uint64_t uLeft = m_uLooseParts & uParts; uLeft != 0;)
    {
        const int iPart = std::countr_zero(uLeft);
        oAct(m_aBodyParts[static_cast<std::size_t>(iPart)]);
        // The shift drops the parts up to and including this one. With parts 1, 2 and 4 loose, the
        // step after part 1 keeps 2 and 4, and also takes 3 if part 1 has just loosened it. A
        // lower part loosened on the way waits for the next pass, so no part is visited twice.
        uLeft = m_uLooseParts & uParts & (~std::uint64_t{0} << (iPart + 1));
    }
}

void GwVehicle::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<float>("Boost Acceleration", &GwVehicle::m_fBoostAcceleration));
    pMap->Add(MakeTruckTypeMember(&GwVehicle::m_eTruckType));
    pMap->Add(new Core::FieldMember<float>("Damage Factor", &GwVehicle::m_fDamageFactor));
    pMap->Add(new Core::FieldMember<float>("Boost Max Time", &GwVehicle::m_fBoostMaxTime));
}

int GwVehicle::PostObjectInit(Game::GameContext& oContext)
{
    if (const int iResult = RcVehicle::PostObjectInit(oContext))
    {
        return iResult;
    }
    TruckLights::Create(*this, AreLightsOn());
    // Emptied before it is filled again, so that a repeated init keeps no pointers to earlier
    // materials.
    m_lReflectionMaterials.clear();
    if (const GameServices::Mesh* pMesh = GetOwner().GetComponent<GameServices::Mesh>())
    {
        MakeMeshMaterialsUnique(pMesh->GetNode(), TruckShaderNames::s_oPaintMaskEffect,
                                m_lReflectionMaterials, true, -1);
    }
    // The materials all take the same definition object, so a single write of the scroll vectors
    // reaches every one of them.
    for (Graphics::Material* pMaterial : m_lReflectionMaterials)
    {
        pMaterial->GetDefinition().ShareVectors(m_pReflectionScroll);
    }
    // Unturned until the truck moves: the vectors exist from the start, so that scrolling allocates nothing.
    for (int iColumn = 0; iColumn < 3; ++iColumn)
    {
        // Column i has its one in row i, which together make the identity turn; w stays 0 as in
        // WriteVectors.
        m_pReflectionScroll->SetVector(*s_apScrollNames[iColumn],
                                       Vector4(iColumn == 0 ? 1.0f : 0.0f, iColumn == 1 ? 1.0f : 0.0f,
                                               iColumn == 2 ? 1.0f : 0.0f, 0.0f));
    }
    // Reset teleports the truck back to this pose.
    m_mInitialPose = GetOwner().GetWorldMatrix();
    return 0;
}

// In the editor the vehicle does not start, nor do its parts. A truck that cannot start undoes what the
// vehicle's start did (its box, its player's slot, its settings), so that no failed clone holds a player.
int GwVehicle::Start(Game::GameContext& oContext)
{
    if (const int iResult = RcVehicle::Start(oContext))
    {
        return iResult;
    }
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    const int iResult = StartTruck();
    if (iResult != 0)
    {
        // Releases whichever parts were already bound, then runs the vehicle's own Stop.
        Stop(oContext);
        m_uPlayerIndex = QelGameEngine::s_uNoPlayer;
    }
    return iResult;
}

int GwVehicle::StartTruck()
{
    // Clears the whole array, not just the parts counted last time, so that a restart finds
    // nothing left over from the previous run.
    for (TruckBodyPart& oPart : m_aBodyParts)
    {
        oPart.Reset();
    }
    // Zeroed ahead of the checks below: if one of them fails, the Stop that follows has no parts
    // to walk.
    m_uBodyPartCount = 0;
    const GameServices::Actor& oActor = GetOwner();
    m_pGearBox = oActor.GetComponent<GwArcadeGearBox>();
    m_pPlayerController = oActor.GetComponent<GwPlayerController>();
    if (!m_pGearBox || !m_pPlayerController)
    {
        return CV_E_FAILED;
    }
    // The index is checked against the no-racer mark, the manager's presence and the racer limit
    // before it is used; a truck that fails any of these is bound with a null racer body.
    const bool bKnownRacer =
        m_uRacerIndex != s_uNoRacer && g_pGwRaceManager && m_uRacerIndex < GwRaceManager::s_uMaxRacers;
    if (const int iResult = TruckBodyPart::BindTruck(
            *this, bKnownRacer ? &g_pGwRaceManager->GetRacerBody(m_uRacerIndex) : nullptr))
    {
        return iResult;
    }
    TruckLights::PlaceStopLights(*this);
    // Has to follow BindTruck, as it walks the counted parts; it also fills the engine's life.
    Repair();
    m_fBoostTime = m_fBoostMaxTime;
    SetupRenderSettings();
    m_xBodySway.SetTarget(Vector3());
    // The developer's collision log follows the first player's truck: it starts empty with it.
    if (IsLocalPlayer() && m_uPlayerIndex == 0)
    {
        TruckCollisionLog::Clear();
    }
    return 0;
}

int GwVehicle::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    if (const int iResult = RcVehicle::Manage(oContext))
    {
        return iResult;
    }
    ForEachLoosePart([&oContext](TruckBodyPart& oPart) { oPart.Update(oContext.GetFrameTime()); });
    DrawDebugDisplays();
    UpdateBodySway();
    // A ghost gets no smoke or sparks, and its lights and reflection scroll are not updated
    // either, since UpdateEffects holds those steps too.
    if (!m_bGhost)
    {
        UpdateEffects();
    }
    return 0;
}

// The developer menu's views of the last impact, the parts' budgets and the engine's life.
void GwVehicle::DrawDebugDisplays()
{
    const DebugToggles* pDebug = GetDebugToggles();
    if (!pDebug)
    {
        return;
    }
    const Math::Matrix34 oWorld = GetOwner().GetWorldMatrix();
    if (pDebug->m_bDrawImpacts && m_bLastImpactValid)
    {
        if (Input::InputManager::GetInstance().GetEventState(DEBUG_CLEAR_EVENT, 0) != 0)
        {
            m_fMaxImpactForce = 0.0f;
        }
        const Math::Color oRed(1.0f, 0.0f, 0.0f, 1.0f);
        const Vector3 vLocal(m_vLastImpactLocal.x, m_vLastImpactLocal.y, m_vLastImpactLocal.z);
        Graphics::RenderUtils::DrawWireSphere(oWorld.TransformPoint(vLocal), 0.5f, oRed);
        Graphics::RenderUtils::Printf3D(oWorld.GetTranslation(), oRed, "Force: %.2f, Max: %.2f",
                                        m_fLastImpactForce, m_fMaxImpactForce);
        // The red sphere is placed from truck space and travels with the truck, while this green
        // one stays at the spot in the world where the impact happened.
        Graphics::RenderUtils::DrawWireSphere(m_vLastImpactWorld, 0.5f, Math::Color(0.0f, 1.0f, 0.0f, 1.0f));
    }
    if (pDebug->m_bShowLifeElements)
    {
        for (std::uint32_t uPart = 0; uPart < m_uBodyPartCount; ++uPart)
        {
            const TruckBodyPart& oPart = m_aBodyParts[uPart];
            // Checked before the part's dummy node is read for the text's position.
            if (!oPart.IsValid())
            {
                continue;
            }
            const float fThreshold = oPart.GetDamageThreshold();
            // The budget left as a share of the threshold, with 0 for a spent budget or a zero
            // threshold, so nothing is divided by zero. A budget of 30 out of 40 gives 0.75 and
            // the colour (0.25, 0.75, 0): green when full, red when spent.
            const float fShare =
                oPart.m_fDamageBudget > 0.0f && fThreshold > 0.0f ? oPart.m_fDamageBudget / fThreshold : 0.0f;
            const Math::Color oColor = Math::Color(0.0f, 1.0f, 0.0f, 1.0f) * fShare +
                                       Math::Color(1.0f, 0.0f, 0.0f, 1.0f) * (1.0f - fShare);
            Graphics::RenderUtils::Printf3D(oPart.m_pDummyNode->GetWorldMatrix().GetTranslation(), oColor,
                                            "%s %.2f", GetTruckBodyPartStateName(oPart.m_eState),
                                            oPart.m_fDamageBudget);
        }
    }
    if (pDebug->m_bShowLife)
    {
        const float fShare =
            m_fMotorLifeMax > 0.0f ? ClampFloat(m_fMotorLife / m_fMotorLifeMax, 0.0f, 1.0f) : 0.0f;
        // 2.5 above the truck and 1.5 ahead of it, the front being the negative Y axis.
        const Vector3 vAt = oWorld.GetTranslation() + oWorld.GetAxisZ() * 2.5f - oWorld.GetAxisY() * 1.5f;
        Graphics::RenderUtils::Printf3D(
            vAt, Math::Color(1.0f - 0.8f * fShare, 0.2f + 0.8f * fShare, 0.2f, 1.0f), "%.1f", m_fMotorLife);
    }
}

// Only the model root is rolled; the physics body is read but never turned, so the sway does not
// feed back into the driving. Each frame takes off the roll it applied last and adds the new one,
// which keeps any other change made to the root's matrix.
void GwVehicle::UpdateBodySway()
{
    Physics::Actor* pBody = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr;
    if (!m_xLinkedBox.m_pActor || !pBody || !m_pMesh || !m_pMesh->GetNode())
    {
        return;
    }
    const Math::Quaternion qOrientation = pBody->GetGlobalOrientation();
    const Vector3 vUp = qOrientation.Rotate(Vector3(0.0f, 0.0f, 1.0f));
    const Vector3 vForward = qOrientation.Rotate(Vector3(0.0f, -1.0f, 0.0f));
    const Vector3 vSide = qOrientation.Rotate(Vector3(1.0f, 0.0f, 0.0f));
    const Vector3 vAngular = pBody->GetAngularVelocity();
    const float fForwardSpeed = pBody->GetLinearVelocity().Dot(vForward);
    // Taking away the side and forward shares leaves the spin about the truck's up axis, so
    // pitching and rolling do not count as a turn.
    const Vector3 vYaw = vAngular - vSide * vAngular.Dot(vSide) - vForward * vAngular.Dot(vForward);
    // A length has no sign, so the side is recovered from the up axis: a spin of -0.5 about it has
    // length 0.5 and becomes -0.5 again.
    const float fYawRate = vAngular.Dot(vUp) < 0.0f ? -vYaw.Length() : vYaw.Length();

    Graphics::GraphNode* pModelRoot = m_pMesh->GetNode();
    Math::Matrix34 oMatrix = pModelRoot->GetLocalMatrix();
    // The roll of the last frame undone: back to the upright model before the new roll.
    RollAboutY(oMatrix, -m_xBodySway.m_vCurrent.x);
    // Must come after the undo above: it changes m_vCurrent, and the undo needs the very angle
    // applied last frame, or the error would build up in the matrix.
    m_xBodySway.Update(QelGameContext::GetInstance().GetFrameTime());
    RollAboutY(oMatrix, m_xBodySway.m_vCurrent.x);
    const float fTarget = GetTargetRoll(fForwardSpeed, fYawRate, pBody->GetMass(), GetPhysicSpeed());
    // Set after this frame's Update, so a new target begins to show in the next frame.
    m_xBodySway.SetTarget(Vector3(fTarget, 0.0f, 0.0f));
    m_xBodySway.SetDuration(BODY_ROLL_DURATION);
    pModelRoot->SetLocalMatrix(oMatrix);
}

int GwVehicle::PostUpdate(Game::GameContext& oContext)
{
    RcVehicle::PostUpdate(oContext);
    ForEachLoosePart([&oContext](TruckBodyPart& oPart) { oPart.Swing(oContext.GetFrameTime()); });
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    const int iMode = pPhysics ? pPhysics->GetDebugDrawMode() : 0;
    const bool bDrawn = iMode == 2 || iMode == 3;
    // Written every frame with the current answer, so leaving the debug view clears the flag as
    // well.
    SetDebugDrawn(m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr, bDrawn);
    ForEachLoosePart(
        [bDrawn](const TruckBodyPart& oPart)
        {
            // The mask may hold bits of parts that are not loose, so the state is tested again
            // here.
            if (oPart.IsValid() &&
                (oPart.m_eState == TruckBodyPartState::Physic || oPart.m_eState == TruckBodyPartState::Out))
            {
                SetDebugDrawn(oPart.m_pPhysicActor, bDrawn);
            }
        });
    return 0;
}

int GwVehicle::Stop(Game::GameContext& oContext)
{
    int iResult = 0;
    // The first part that fails ends the loop, but the vehicle's Stop still runs and the failure
    // is returned after it.
    for (std::uint32_t uPart = 0; uPart < m_uBodyPartCount && iResult == 0; ++uPart)
    {
        iResult = m_aBodyParts[uPart].ReleasePhysics();
    }
    RcVehicle::Stop(oContext);
    return iResult;
}

void GwVehicle::SetVisible(bool bVisible)
{
    RcVehicle::SetVisible(bVisible);
    for (std::uint32_t uPart = 0; uPart < m_uBodyPartCount; ++uPart)
    {
        m_aBodyParts[uPart].UpdateMeshVisibility();
    }
    // An unbound cab has no owner, and its nodes are left alone.
    if (m_xCab.m_pOwner)
    {
        QelUtils::SetModelVisible(m_xCab.m_pCabNode, bVisible);
        // Hidden whatever the argument: showing the truck must not bring this node up along with
        // the rest of the model.
        QelUtils::SetModelVisible(m_xCab.m_pHiddenCabNode, false);
    }
}

void GwVehicle::SetGhost(bool bGhost)
{
    // Setting the same value again changes nothing and does not cut running effects short.
    if (bGhost == m_bGhost)
    {
        return;
    }
    RcVehicle::SetGhost(bGhost);
    if (bGhost)
    {
        // From now on Manage skips UpdateEffects, so effects left running would have nothing to
        // advance or end them.
        StopEffects(this);
    }
}

void GwVehicle::BindInputEvents()
{
    VehicleInputBindings::BindPad();
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    // The keys are read at the moment of binding, so a changed key takes effect once this has run
    // again.
    for (const KeyboardEvent& oEvent : s_aKeyboardEvents)
    {
        oInput.BindEvent(oEvent.iEvent, *oEvent.pTrigger, Input::InputManager::s_iKeyboardDevice,
                         static_cast<int>(KeyOf(oEvent.iEvent)), 1);
    }
}

void GwVehicle::Repair()
{
    for (std::uint32_t uPart = 0; uPart < m_uBodyPartCount; ++uPart)
    {
        TruckBodyPart& oPart = m_aBodyParts[uPart];
        if (oPart.IsValid())
        {
            oPart.SetState(TruckBodyPartState::Clean);
        }
    }
    m_fMotorLife = m_fMotorLifeMax;
    // The ratio goes first, as the shader update that follows is what makes the clean cab visible.
    m_xCab.m_fDamageRatio = 0.0f;
    m_xCab.UpdateDamageShader();
    if (AreLightsOn())
    {
        TruckLights::RelightHeadLights(*this);
    }
}

void GwVehicle::Reset()
{
    RcVehicle::Reset();
    Repair();
    m_fBoostTime = 0.0f;
    m_fReflectionAngle = 0.0f;
    // Without a physics body there is nothing to teleport, and the rest of the reset still
    // applies.
    if (m_pRigidBody && m_pRigidBody->GetPhysicActor(0))
    {
        Teleport(m_mInitialPose.GetTranslation(), m_mInitialPose.GetQuaternion());
    }
    if (m_pPlayerController)
    {
        m_pPlayerController->m_bViewToggle = false;
    }
    StopEffects(this);
}

// Online, the truck of this peer's slot is its player's even while the fake player drives it in the
// player's place: its best lap goes to the board as the player's.
void GwVehicle::SetFinished(bool bFinished)
{
    m_bFinished = bFinished;
    const RakNetNetworkManager* pNetwork = RakNetNetworkManager::GetSession();
    const bool bPlayersTruck =
        IsHuman() ||
        (pNetwork != nullptr && m_iVehicleId == static_cast<int>(pNetwork->GetLocalPlayerSlot()));
    if (bFinished && bPlayersTruck && g_pGwRaceManager)
    {
        g_pGwRaceManager->m_bLeaderboardUploadPending = true;
    }
    // This test is narrower than the one above: a truck in the local player's slot that is not
    // human-driven asks for the upload but leaves here, its boost sound untouched.
    if (!bFinished || !IsHuman())
    {
        return;
    }
    if (GwVehicleSnd* pSound = GetOwner().GetComponent<GwVehicleSnd>())
    {
        pSound->StopBoost();
    }
}

// The horn sounds from its start at every press.
void GwVehicle::Horn()
{
    if (GwVehicleSnd* pSound = GetOwner().GetComponent<GwVehicleSnd>())
    {
        pSound->StopTruckSound(pSound->m_hHorn);
        pSound->PlayTruckSound(pSound->m_uHornEvent, false, pSound->m_fTruckHornGain, &pSound->m_vSoundPos,
                               pSound->m_hHorn);
    }
}

bool GwVehicle::IsBoosting() const
{
    if (m_uPlayerIndex < GwRaceManager::s_uLocalPlayers)
    {
        return m_pPlayerController && m_pPlayerController->m_bBoosting;
    }
    const RcVirtualController* pComputer = FindComputerController();
    return pComputer && pComputer->IsBoostRequested();
}

const RcVirtualController* GwVehicle::FindComputerController() const
{
    const GameServices::Component* pHeld = m_pComputerLink ? m_pComputerLink->Get() : nullptr;
    // A live controller is not enough: it must still sit on this truck's actor. The cast holds
    // because the link is filled below from an RcVirtualController.
    if (pHeld && &pHeld->GetOwner() == &GetOwner())
    {
        return static_cast<const RcVirtualController*>(pHeld);
    }
    RcVirtualController* pFound = GetOwner().GetComponent<RcVirtualController>();
    // A failed search empties the link, so a truck without such a controller is searched again at
    // the next call.
    m_pComputerLink.Reset(pFound ? pFound->GetWeakLink() : nullptr);
    return pFound;
}

Vector3 GwVehicle::GetReferencePosition() const
{
    const Physics::Actor* pBody = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr;
    return pBody ? pBody->GetGlobalPosition() : Vector3();
}

bool GwVehicle::HasPartThatCanDegrade() const
{
    // Looks at all 40 entries, including those past m_uBodyPartCount, so a part that is merely
    // reset has to answer false to CanDegrade.
    return std::any_of(m_aBodyParts.begin(), m_aBodyParts.end(),
                       [](const TruckBodyPart& oPart) { return oPart.CanDegrade(); });
}

void GwVehicle::SetEngineDown(RcVehicle* pCause)
{
    RcVehicle::SetEngineDown(pCause);
    // Beyond the null checks, this keeps uPlayer within the local players before it indexes the
    // statistics and progress arrays.
    if (!pCause || !pCause->IsHuman() || !g_pGwGameEngine ||
        pCause->m_uPlayerIndex >= GwRaceManager::s_uLocalPlayers)
    {
        return;
    }
    const std::uint8_t uPlayer = pCause->m_uPlayerIndex;
    ++g_pGwGameEngine->m_aPlayerStats[uPlayer].m_uEliminations;
    // The count keeps growing past both marks, so the unlocks are asked for again at every later
    // kill: the 15th asks for both achievements.
    const std::int32_t iKills = ++g_pGwGameEngine->m_aPlayerProgress[uPlayer].m_iCounter2;
    if (iKills >= CRASHER_KILLS)
    {
        g_pGwGameEngine->UnlockAchievement(uPlayer, CRASHER_ACHIEVEMENT);
    }
    if (iKills >= ARMAGEDDON_KILLS)
    {
        g_pGwGameEngine->UnlockAchievement(uPlayer, ARMAGEDDON_ACHIEVEMENT);
    }
}

void GwVehicle::ApplyPaint(const TruckPaint* pPaint,
                           const Graphics::TextureManager::TextureHolder& xReflectionMap)
{
    // An incomplete paint leaves the reflection map as it was too, so the old look stays whole.
    if (!pPaint || !pPaint->IsComplete())
    {
        return;
    }
    for (Graphics::Material* pMaterial : m_lReflectionMaterials)
    {
        pPaint->WriteMaterial(pMaterial->GetDefinition());
    }
    SetReflectionMap(this, xReflectionMap);
}

bool GwVehicle::CanBoost() const
{
    return IsMotorAlive() && m_pGearBox && m_pGearBox->GetCurrentGear() >= 3;
}

void GwVehicle::SetReflectionMap(GwVehicle* pVehicle,
                                 const Graphics::TextureManager::TextureHolder& xReflectionMap)
{
    // With a null map the materials keep the one they have.
    if (!pVehicle || !xReflectionMap)
    {
        return;
    }
    for (Graphics::Material* pMaterial : pVehicle->m_lReflectionMaterials)
    {
        pMaterial->GetDefinition().SetTexture(TruckShaderNames::s_oReflectionMap, xReflectionMap);
    }
}

void GwVehicle::StopEffects(GwVehicle* pVehicle)
{
    if (!pVehicle)
    {
        return;
    }
    pVehicle->m_xEffects.Stop();
    TruckLights::HideFlares(*pVehicle);
}

// Far views for the body, near ones for the rest of the model and the wheels; the flares glow red.
void GwVehicle::SetupRenderSettings()
{
    Graphics::GraphNode* pModelRoot = m_pMesh->GetNode();
    SetMeshRenderSettings(pModelRoot, Core::StringId(), 100.0f, 1.0f, 0, false);
    SetMeshRenderSettings(pModelRoot, s_oBodyNode, 800.0f, 0.25f, 1, true);
    // Children that carry no mesh are passed over.
    for (const auto& pChild : GetOwner().GetChildren())
    {
        if (const GameServices::Mesh* pChildMesh = pChild->GetComponent<GameServices::Mesh>())
        {
            SetMeshRenderSettings(pChildMesh->GetNode(), Core::StringId(), 100.0f, 1.0f, 0, false);
        }
    }
    TruckLights::SetUpFlares(*this);
}

// ---- the effects and the lights' look

namespace
{

// A full turn takes about 377 metres.
constexpr float REFLECTION_SCROLL = 1.0f / 60.0f; // radians per metre driven

} // namespace

int GwVehicle::OnCollisionGameplay(const Physics::ContactReport& oReport)
{
    return m_xEffects.OnCollisionGameplay(oReport);
}

void GwVehicle::UpdateCollisionSparks(const Math::Matrix34* pInverseWorld,
                                      const Physics::ContactReport& oReport, const float* pClosingSpeed)
{
    m_xEffects.UpdateCollisionSparks(pInverseWorld, oReport, pClosingSpeed);
}

void GwVehicle::UpdateEffects()
{
    const float fFrameTime = QelGameContext::GetInstance().GetFrameTime();
    m_xEffects.Update();
    TruckLights::Update(*this, fFrameTime);
    ScrollReflection(fFrameTime);
}

// The paint's reflection turns with the distance driven, about the truck's own x axis; every paint material
// reads the turn from the vectors it shares with the truck. Only a drawn or inspected material reads them:
// the turn is worked out then, from what this frame's scroll kept.
void GwVehicle::ScrollReflection(float fFrameTime)
{
    // At a standstill nothing new is pending, and the materials keep the turn they last read.
    if (m_fSpeed == 0.0f)
    {
        return;
    }
    // At 30 m/s a frame of 1/60 s covers 0.5 m and adds about 0.0083 radians.
    m_fReflectionAngle += fFrameTime * m_fSpeed * REFLECTION_SCROLL;
    m_mScrollWorld = GetOwner().GetWorldMatrix();
    // A copy separate from the running angle: Reset may zero that one without altering a turn that
    // is still waiting to be written.
    m_fScrollAngle = m_fReflectionAngle;
    // Registers this truck as the source; several scrolls before a read cost a single
    // WriteVectors, which uses the latest matrix and angle.
    m_pReflectionScroll->SetPendingVectors(this);
}

void GwVehicle::WriteVectors(Graphics::MaterialDefinition& oDefinition)
{
    const Math::Matrix34 oRoll(Math::Quaternion(Math::V_VECTOR3_X, m_fScrollAngle), Vector3());
    // Read from right to left, the product goes into truck space, rolls about X there and returns
    // to world space, which makes it a turn about the truck's own x axis. An angle of 0 gives the
    // identity, the same vectors PostObjectInit wrote.
    const Math::Matrix34 oTurn = m_mScrollWorld * oRoll * m_mScrollWorld.GetInverse();
    // Only the rotation's columns are passed on, so the truck's position drops out of the result.
    const Vector3 avColumns[3] = {oTurn.GetAxisX(), oTurn.GetAxisY(), oTurn.GetAxisZ()};
    for (int iColumn = 0; iColumn < 3; ++iColumn)
    {
        const Vector3& vColumn = avColumns[iColumn];
        oDefinition.SetVector(*s_apScrollNames[iColumn], Vector4(vColumn.x, vColumn.y, vColumn.z, 0.0f));
    }
}
