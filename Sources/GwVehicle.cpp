/*
 * Runs a race truck on top of the framework's vehicle: breakable body parts, motor life, boost
 * gauge, lights, smoke, sparks and paint. Start binds the parts and the cab to nodes of the model,
 * and the later loops cover only the parts bound there. Each frame Manage updates the parts, the
 * body's roll and, unless the truck is a ghost, the effects. Contacts arrive in
 * OnCollisionGameplay, which works out a closing speed and hands it to sparks, damage, camera
 * shake and boost refill. The effects then follow the motor life and part states that the damage
 * left behind.
 */
#include "Sources/GwVehicle.h"

#include "Common/Racing/MathHelpers.h"
#include "Common/Racing/RcPhysicWheel.h"
#include "Common/Racing/RcVehiclePhysic.h"
#include "Common/Racing/RcVehicleRaceStats.h"
#include "Common/Racing/RcVirtualController.h"
#include "Common/Racing/SceneHelpers.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelUtils.h"
#include "Sources/GwArcadeGearBox.h"
#include "Sources/GwGameEngine.h"
#include "Sources/GwMemberCreators.h"
#include "Sources/GwPlayerController.h"
#include "Sources/GwRace.h"
#include "Sources/GwRaceManager.h"
#include "Sources/GwVehicleSnd.h"
#include "Sources/ParticleEffectPool.h"
#include "Sources/ParticleEffectType.h"
#include "Sources/SetMeshRenderSettings.h"
#include "Sources/SetPaintDamage.h"
#include "Sources/TruckBodyPartTables.h"
#include "Sources/TruckCollisionLog.h"
#include "Sources/TruckPaint.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;
using Math::Vector3;
using Math::Vector4;

namespace
{

const Core::StringId s_oPaintEffect("TRUCKPAINTMASK");
const Core::StringId s_oBodyNode("Body");
const Core::VirtualPath s_oRearFlare("Data:/Lensflare/Light_Truck_back.cfg");
// PI / 80 is about 0.039 rad, or 2.25 degrees to either side.
constexpr float MAX_BODY_ROLL = Math::PI / 80.0f; // radians, reached at a centripetal force of 250 N
constexpr float BODY_ROLL_FORCE = 250.0f;
constexpr float BODY_ROLL_DURATION = 0.1f; // s to ease to a new roll
constexpr int DEBUG_CLEAR_EVENT = 83;
// Achievements of the trucks a player has destroyed.
constexpr std::int32_t CRASHER_ACHIEVEMENT = 9;
constexpr std::int32_t CRASHER_KILLS = 5;
constexpr std::int32_t ARMAGEDDON_ACHIEVEMENT = 10;
constexpr std::int32_t ARMAGEDDON_KILLS = 15;

// The truck's keyboard events and how each reads; the key of event e is entry e - 100 of the bindings.
struct KeyboardEvent
{
    int iEvent;
    const Input::InputTrigger* pTrigger;
};
// Only the events listed here get a key from BindInputEvents; 104 and 107, for example, have none
// in this table.
const KeyboardEvent s_aKeyboardEvents[] = {
    {100, &Input::g_oTriggerButtonDown},  {101, &Input::g_oTriggerButtonDown},
    {102, &Input::g_oTriggerStickMove},   {103, &Input::g_oTriggerStickMove},
    {111, &Input::g_oTriggerButtonDown},  {106, &Input::g_oTriggerButtonDown},
    {105, &Input::g_oTriggerButtonPress}, {108, &Input::g_oTriggerButtonDown},
    {115, &Input::g_oTriggerButtonPress},
};

// The race manager's active bindings are used while it exists, the default table otherwise. The
// event must not lie below s_iFirstEvent: the difference is made unsigned and used as an index.
// Event 103 reads entry 3.
std::uint32_t KeyOf(int iEvent)
{
    const std::uint32_t uEntry = static_cast<std::uint32_t>(iEvent - TruckKeyBindings::s_iFirstEvent);
    return g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetActiveKeyBinding(uEntry)
                                       : TruckKeyBindings::s_aDefaultKeys[uEntry];
}

bool IsHuman(const VehicleControl& eControl)
{
    return static_cast<int>(eControl) == VehicleControl::E_CONTROL_HUMAN;
}

// Null while there is no game engine, so callers test the result before they read a toggle.
const DebugToggles* GetDebugToggles()
{
    return g_pGwGameEngine ? &g_pGwGameEngine->m_oDebug : nullptr;
}

bool AreLightsOn()
{
    return g_pGwRaceManager && g_pGwRaceManager->AreTruckLightsOn();
}

// The light tables describe side 0; the other side is its mirror image across the truck's middle,
// so (0.9, 2, 1) becomes (-0.9, 2, 1).
Vector3 MirrorX(const Vector3& vPoint, int iSide)
{
    return iSide == 0 ? vPoint : Vector3(-vPoint.x, vPoint.y, vPoint.z);
}

// The stop light's place beside its rear light, whose look follows the cab variant.
Vector3 GetStopLightPosition(int iModel, int iSide, bool bVariantB)
{
    // The light stands 0.4 further along +y than the flare, which uses the bare offset. Forward is
    // -y in this code, so that is behind the truck.
    return MirrorX(TruckLights::GetStopLightOffset(iModel, bVariantB), iSide) + Vector3(0.0f, 0.4f, 0.0f);
}

// The light hangs from the truck's node, so its position is local and follows the truck. No
// intensity is set here: UpdateLights ramps it up and down from the light's starting value.
std::unique_ptr<Graphics::Light> MakeStopLight(Graphics::GraphNode* pNode, const Vector3& vPosition)
{
    auto pLight = std::make_unique<Graphics::Light>();
    pLight->m_eKind = Graphics::Light::E_LIGHT_OMNI;
    pLight->m_vColor = Vector4(0.7f, 0.0f, 0.0f, 1.0f);
    pLight->m_pParent = pNode;
    pLight->m_fFarStart = 0.0f;
    pLight->m_fFarEnd = 1.5f;
    pLight->m_bCastShadows = false;
    pLight->m_oLocalMatrix.SetTranslation(vPosition);
    return pLight;
}

std::unique_ptr<Graphics::Light> MakeHeadLight(Graphics::GraphNode* pNode, const Vector3& vPosition,
                                               const Vector3& vDirection)
{
    auto pLight = std::make_unique<Graphics::Light>();
    pLight->m_eKind = Graphics::Light::E_LIGHT_SPOT;
    pLight->m_vColor = Vector4(1.0f, 0.94f, 0.9f, 1.0f);
    pLight->m_pParent = pNode;
    pLight->m_fInnerAngle = 0.2f;
    pLight->m_fOuterAngle = 1.0f;
    pLight->m_fIntensity = 1.0f;
    pLight->m_fFarStart = 15.0f;
    pLight->m_fFarEnd = 45.0f;
    // The rotation takes -z onto the wanted direction, because the spot is taken to shine along
    // its local -z.
    const Math::Quaternion qToward =
        Math::QuaternionRotationVectors(Vector3(0.0f, 0.0f, -1.0f), vDirection, Vector3(0.0f, 1.0f, 0.0f));
    pLight->m_oLocalMatrix = Math::Matrix34(qToward, vPosition);
    return pLight;
}

// Emptying the slot matters as much as stopping the effect: StartEffect does nothing while a slot
// is filled.
void StopEffect(GwVehicle::Effect& pEffect)
{
    if (pEffect)
    {
        pEffect->Stop();
        pEffect = nullptr;
    }
}

void SetDebugDrawn(Physics::Actor* pActor, bool bDrawn)
{
    if (pActor)
    {
        pActor->SetDebugDrawn(bDrawn);
    }
}

// The axis is the matrix's own Y, which a roll about it leaves unchanged. A roll by -a therefore
// undoes an earlier roll by a, which UpdateBodySway relies on.
void RollAboutY(Math::Matrix34& oMatrix, float fAngle)
{
    const Vector3 vTranslation = oMatrix.GetTranslation();
    oMatrix.Rotate(Math::Quaternion(oMatrix.GetAxisY(), fAngle));
    // The rotation may also move the translation, so it is put back and the model turns in place.
    oMatrix.SetTranslation(vTranslation);
}

// The roll a turn asks for: the centripetal force on the body, as a share of the roll's full force.
float GetTargetRoll(float fForwardSpeed, float fYawRate, float fMass, float fSpeed)
{
    // Without yaw there is no turn radius, and near a standstill it means little. The test also
    // keeps both divisions below away from zero.
    if (fYawRate == 0.0f || std::fabs(fForwardSpeed) <= 1.0f)
    {
        return 0.0f;
    }
    const float fRadius = fForwardSpeed / fYawRate;
    const float fForce = fMass * fSpeed * fSpeed / fRadius;
    // The sign is turned so that the roll opposes the force. A mass of 10 at 20 m/s with a yaw of
    // 0.5 rad/s has a radius of 40 m and a force of 100 N, which gives -0.4 of the full roll.
    // Beyond 250 N the roll stays at its limit.
    return RemapClamped(-BODY_ROLL_FORCE, -MAX_BODY_ROLL, BODY_ROLL_FORCE, MAX_BODY_ROLL, -fForce, true);
}

} // namespace

GwVehicle::GwVehicle(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcVehicle(oOwner, oDesc)
{
    // Holds only until UpdateBodySway first runs through, which then sets BODY_ROLL_DURATION every
    // frame.
    m_xBodySway.SetDuration(0.2f);
}

// The parts hold pointers into the physics world, which the Stop slot has released by now.
GwVehicle::~GwVehicle() = default;

void GwVehicle::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<float>("Boost Acceleration", &GwVehicle::m_fBoostAcceleration));
    pMap->Add(MakeTruckTypeMember(&GwVehicle::m_eTruckType));
    pMap->Add(new Core::FieldMember<float>("Damage Factor", &GwVehicle::m_fDamageFactor));
    pMap->Add(new Core::FieldMember<float>("Boost Max Time", &GwVehicle::m_fBoostMaxTime));
}

int GwVehicle::PostObjectInit(Game::GameContext& oContext)
{
    // Zero means success in these slots, so a non-zero result of the base is passed on before any
    // light or material is made.
    if (const int iResult = RcVehicle::PostObjectInit(oContext))
    {
        return iResult;
    }
    CreateLights();
    // Emptied first, so that a repeated init does not keep the materials of the earlier one.
    m_lReflectionMaterials.clear();
    if (const GameServices::Mesh* pMesh = GetOwner().GetComponent<GameServices::Mesh>())
    {
        MakeMeshMaterialsUnique(pMesh->GetNode(), s_oPaintEffect, m_lReflectionMaterials, true, -1);
    }
    // Sharing the vectors once here lets ScrollReflection write a single set per frame instead of
    // visiting each material.
    for (Graphics::Material* pMaterial : m_lReflectionMaterials)
    {
        pMaterial->GetDefinition().ShareVectors(m_pReflectionScroll);
    }
    // Reset teleports the truck back to this pose.
    m_mInitialPose = GetOwner().GetWorldMatrix();
    return 0;
}

// Flares exist for every truck with rear lights; the lights themselves only for a race run by night. The
// body parts are not bound yet: the stop lights stand at the A variant's place until Start moves them.
void GwVehicle::CreateLights()
{
    const int iModel = static_cast<int>(m_eTruckType);
    const bool bRearLights = TruckLights::HasRearLights(iModel);
    const Graphics::LensFlareManager* pFlares =
        QelGameContext::GetInstance().GetRenderer()->GetLensFlareManager();
    Graphics::GraphNode* pNode = GetOwner().GetNode();
    const bool bLightsOn = AreLightsOn();
    for (int iSide = 0; iSide < TruckLights::s_iSideCount; ++iSide)
    {
        if (bRearLights)
        {
            m_apRearFlares[iSide] = pFlares->CreateInstance(s_oRearFlare);
        }
        // By day the light slots stay null, so the code that uses stop lights and headlights tests
        // each slot first.
        if (!bLightsOn)
        {
            continue;
        }
        if (bRearLights)
        {
            m_apStopLights[iSide] = MakeStopLight(pNode, GetStopLightPosition(iModel, iSide, false));
        }
        // Position and direction are both mirrored; with the position alone, the two beams would
        // lean to the same side.
        m_apHeadLights[iSide] = MakeHeadLight(pNode, MirrorX(TruckLights::GetHeadLightOffset(iModel), iSide),
                                              MirrorX(TruckLights::GetHeadLightDirection(iModel), iSide));
    }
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
        // Stop runs before the index is cleared, so the base's Stop can still see which player the
        // truck held.
        Stop(oContext);
        m_uPlayerIndex = QelGameEngine::s_uNoPlayer;
    }
    return iResult;
}

int GwVehicle::StartTruck()
{
    // The whole array is reset, not just the bound count, and before any early return. A start
    // that fails below then leaves no part of an earlier start in use.
    for (TruckBodyPart& oPart : m_aBodyParts)
    {
        oPart.Reset();
    }
    m_uBodyPartCount = 0;
    const GameServices::Actor& oActor = GetOwner();
    m_pGearBox = oActor.GetComponent<GwArcadeGearBox>();
    m_pPlayerController = oActor.GetComponent<GwPlayerController>();
    // A truck without either component fails to start; it is not run with half its controls.
    if (!m_pGearBox || !m_pPlayerController)
    {
        return CV_E_FAILED;
    }
    if (const int iResult = BindBodyParts())
    {
        return iResult;
    }
    // The order counts: the stop lights read the body codes and Repair sets the states of the
    // parts, and both exist only once BindBodyParts has run.
    PlaceStopLights();
    Repair();
    // A start gives a full gauge, whereas Reset leaves it empty.
    m_fBoostTime = m_fBoostMaxTime;
    SetupRenderSettings();
    m_xBodySway.SetTarget(Vector3());
    return 0;
}

// Beside the rear lights as the truck's body shows them: the B variant's place for a rear light of code 33.
void GwVehicle::PlaceStopLights()
{
    const int iModel = static_cast<int>(m_eTruckType);
    for (int iSide = 0; iSide < TruckLights::s_iSideCount; ++iSide)
    {
        const std::uint32_t uPart = TruckLights::GetRearLightPart(iModel, iSide);
        // A light whose part index lies outside the bound parts keeps the A variant's place that
        // CreateLights gave it.
        if (m_apStopLights[iSide] && uPart < m_uBodyPartCount)
        {
            const bool bVariantB = m_aBodyParts[uPart].m_iBodyCode == TruckBodyPart::s_iCodeB;
            m_apStopLights[iSide]->m_oLocalMatrix.SetTranslation(
                GetStopLightPosition(iModel, iSide, bVariantB));
        }
    }
}

// The parts of the model's table with the codes of the racer's body (variant A for a truck without a
// racer), then the cab; a value of TruckType that is no model has neither.
int GwVehicle::BindBodyParts()
{
    const int iModel = static_cast<int>(m_eTruckType);
    std::uint32_t uCount = 0;
    const TruckBodyPartDef* pTable = GetTruckBodyPartTable(iModel, uCount);
    if (!pTable)
    {
        return 0;
    }
    // The count is set before the parts are initialised, so that when one of them fails, the Stop
    // called by Start still reaches those already set up.
    m_uBodyPartCount = uCount;
    Graphics::GraphNode* pModelRoot = m_pMesh->GetNode();
    const bool bRacer = m_uRacerIndex != s_uNoRacer;
    // The index is checked here because GetRacerBody is asked with it just below; the sentinel for
    // no racer has already been sorted out.
    if (bRacer && (!g_pGwRaceManager || m_uRacerIndex >= GwRaceManager::s_uMaxRacers))
    {
        return CV_E_FAILED;
    }
    const TruckBodyConfig* pBody = bRacer ? &g_pGwRaceManager->GetRacerBody(m_uRacerIndex) : nullptr;
    for (std::uint32_t uPart = 0; uPart < uCount; ++uPart)
    {
        const std::int32_t iCode = pBody ? pBody->m_aiCodes[uPart] : TruckBodyConfig::s_iCodeA;
        if (const int iResult = m_aBodyParts[uPart].Init(iCode, pModelRoot, pTable[uPart], this))
        {
            return iResult;
        }
    }
    // The cab code is only validated: BindCab chooses its node by whether the truck has a racer,
    // not by this code.
    if (pBody && pBody->m_iCabCode != TruckBodyConfig::s_iCodeA &&
        pBody->m_iCabCode != TruckBodyConfig::s_iCodeB)
    {
        return CV_E_FAILED;
    }
    return BindCab(pModelRoot);
}

// A truck without a racer shows the "B_Cab" cab over its A parts; a racer's truck has one "Cab".
int GwVehicle::BindCab(Graphics::GraphNode* pModelRoot)
{
    m_xCab.Reset();
    const bool bRacer = m_uRacerIndex != s_uNoRacer;
    Graphics::GraphNode* pCab = pModelRoot->Find(Core::StringId(bRacer ? "Cab" : "B_Cab"));
    if (!pCab)
    {
        return CV_E_FAILED;
    }
    m_xCab.m_pOwner = this;
    // Owner and node are filled in only after the node is found, so a set m_pOwner tells
    // SetVisible that a cab is bound.
    m_xCab.m_pCabNode = pCab;
    if (!bRacer)
    {
        // Both cabs are present in the model, so the spare one must be hidden or the two would be
        // drawn over each other.
        m_xCab.m_pHiddenCabNode = pModelRoot->Find(Core::StringId("A_Cab"));
        QelUtils::SetModelVisible(m_xCab.m_pHiddenCabNode, false);
    }
    MakeMeshMaterialsUnique(pCab, s_oPaintEffect, m_xCab.m_lMaterials, false, -1);
    // The body's materials join the cab's in one list, so the cab's damage ratio stands for the
    // paint of both.
    MakeMeshMaterialsUnique(pModelRoot->Find(s_oBodyNode), s_oPaintEffect, m_xCab.m_lMaterials, false, 1);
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
    // Only bound parts are updated, and only after the base's frame has succeeded.
    for (std::uint32_t uPart = 0; uPart < m_uBodyPartCount; ++uPart)
    {
        m_aBodyParts[uPart].Update(oContext.GetFrameTime());
    }
    DrawDebugDisplays();
    UpdateBodySway();
    // UpdateEffects also drives the lights and the reflection, so for a ghost these stand still
    // along with the smoke and the sparks.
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
    // There is nothing to draw before RecordImpact has stored a first contact.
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
        Graphics::RenderUtils::DrawWireSphere(m_vLastImpactWorld, 0.5f, Math::Color(0.0f, 1.0f, 0.0f, 1.0f));
    }
    if (pDebug->m_bShowLifeElements)
    {
        for (std::uint32_t uPart = 0; uPart < m_uBodyPartCount; ++uPart)
        {
            const TruckBodyPart& oPart = m_aBodyParts[uPart];
            if (!oPart.IsValid())
            {
                continue;
            }
            const float fThreshold = oPart.GetDamageThreshold();
            // An empty budget or a zero threshold counts as share 0, which avoids a division by
            // zero. The colour runs from green at 1 to red at 0: a budget of 50 on a threshold of
            // 100 gives (0.5, 0.5, 0).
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
        // The text floats 2.5 above the truck and 1.5 ahead of it, since forward is -y. Its colour
        // goes from (0.2, 1, 0.2) at full life to (1, 0.2, 0.2) at none.
        const Vector3 vAt = oWorld.GetTranslation() + oWorld.GetAxisZ() * 2.5f - oWorld.GetAxisY() * 1.5f;
        Graphics::RenderUtils::Printf3D(
            vAt, Math::Color(1.0f - 0.8f * fShare, 0.2f + 0.8f * fShare, 0.2f, 1.0f), "%.1f", m_fMotorLife);
    }
}

// Only the model's node is rolled. The physics body is read for speed, yaw and mass but never
// turned, so the sway does not feed back into the driving.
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
    // Taking out the shares about the side and forward axes leaves the turn about the truck's up
    // axis. Its length is the rate, and the sign comes from the up axis: 0.5 rad/s against it
    // gives -0.5.
    const Vector3 vYaw = vAngular - vSide * vAngular.Dot(vSide) - vForward * vAngular.Dot(vForward);
    const float fYawRate = vAngular.Dot(vUp) < 0.0f ? -vYaw.Length() : vYaw.Length();

    Graphics::GraphNode* pModelRoot = m_pMesh->GetNode();
    Math::Matrix34 oMatrix = pModelRoot->GetLocalMatrix();
    // The roll of the last frame undone: back to the upright model before the new roll.
    RollAboutY(oMatrix, -m_xBodySway.m_vCurrent.x);
    // The easing changes m_vCurrent, so it must run between the two rolls. Run earlier, the undo
    // would use an angle that was never applied, and the error would build up frame by frame.
    m_xBodySway.Update(QelGameContext::GetInstance().GetFrameTime());
    RollAboutY(oMatrix, m_xBodySway.m_vCurrent.x);
    // The new target is set after this frame's easing, so it first shows in the next frame.
    const float fTarget = GetTargetRoll(fForwardSpeed, fYawRate, pBody->GetMass(), GetPhysicSpeed());
    m_xBodySway.SetTarget(Vector3(fTarget, 0.0f, 0.0f));
    m_xBodySway.SetDuration(BODY_ROLL_DURATION);
    pModelRoot->SetLocalMatrix(oMatrix);
}

int GwVehicle::PostUpdate(Game::GameContext& oContext)
{
    RcVehicle::PostUpdate(oContext);
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    const int iMode = pPhysics ? pPhysics->GetDebugDrawMode() : 0;
    // The flag is written every frame for on and off alike, so leaving these modes also ends the
    // drawing.
    const bool bDrawn = iMode == 2 || iMode == 3;
    SetDebugDrawn(m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr, bDrawn);
    for (std::uint32_t uPart = 0; uPart < m_uBodyPartCount; ++uPart)
    {
        const TruckBodyPart& oPart = m_aBodyParts[uPart];
        if (oPart.IsValid() &&
            (oPart.m_eState == TruckBodyPartState::Physic || oPart.m_eState == TruckBodyPartState::Out))
        {
            SetDebugDrawn(oPart.m_pPhysicActor, bDrawn);
        }
    }
    return 0;
}

int GwVehicle::Stop(Game::GameContext& oContext)
{
    int iResult = 0;
    // The parts let go of their physics before the base stops. The loop ends at the first failure,
    // but the base is still stopped and that first failure is what the caller gets.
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
    if (m_xCab.m_pOwner)
    {
        QelUtils::SetModelVisible(m_xCab.m_pCabNode, bVisible);
        // The spare cab stays hidden even when the truck is shown again.
        QelUtils::SetModelVisible(m_xCab.m_pHiddenCabNode, false);
    }
}

void GwVehicle::SetGhost(bool bGhost)
{
    // A repeated call with the same value does nothing, so the base sees only real changes and
    // running effects are stopped once.
    if (bGhost == m_bGhost)
    {
        return;
    }
    RcVehicle::SetGhost(bGhost);
    if (bGhost)
    {
        StopEffects(this);
    }
}

void GwVehicle::BindInputEvents()
{
    BindPadEvents();
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    // Each key is looked up at the moment of binding, so a changed key binding takes effect only
    // when this method runs again.
    for (const KeyboardEvent& oEvent : s_aKeyboardEvents)
    {
        oInput.BindEvent(oEvent.iEvent, *oEvent.pTrigger, Input::InputManager::s_iKeyboardDevice,
                         static_cast<int>(KeyOf(oEvent.iEvent)), 1);
    }
}

// Brings the parts, the motor, the cab's paint and the headlights back to whole. The gauge, the
// position and running effects are left to the callers.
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
    m_xCab.m_fDamageRatio = 0.0f;
    // The shader does not follow the ratio by itself: it is refreshed here, as in DamageParts and
    // WearScrapedParts, after the ratio changes.
    m_xCab.UpdateDamageShader();
    // The headlights have to be relit by hand because UpdateLights only ever puts them out. The
    // stop lights need nothing here, as UpdateLights ramps them itself.
    if (AreLightsOn())
    {
        for (const std::unique_ptr<Graphics::Light>& pLight : m_apHeadLights)
        {
            if (pLight)
            {
                pLight->m_fIntensity = 1.0f;
            }
        }
    }
}

void GwVehicle::Reset()
{
    RcVehicle::Reset();
    Repair();
    // After a reset the gauge is empty and has to be filled again, for instance by hits on other
    // vehicles.
    m_fBoostTime = 0.0f;
    m_fReflectionAngle = 0.0f;
    // A truck without a physics body keeps its place.
    if (m_pRigidBody && m_pRigidBody->GetPhysicActor(0))
    {
        Teleport(m_mInitialPose.GetTranslation(), m_mInitialPose.GetQuaternion());
    }
    if (m_pPlayerController)
    {
        m_pPlayerController->m_bViewToggle = false;
    }
    // Smoke and sparks from before the reset go at once; waiting for UpdateEffects would leave
    // them on a ghost, which gets no such update.
    StopEffects(this);
}

void GwVehicle::SetFinished(bool bFinished)
{
    // Set for every kind of driver: DamageMotor, ShakeCamera and the light rumbles read it and do
    // nothing more once it is true. The steps below are for a human's truck only.
    m_bFinished = bFinished;
    if (!bFinished || !IsHuman(m_eControl))
    {
        return;
    }
    if (g_pGwRaceManager)
    {
        g_pGwRaceManager->m_bLeaderboardUploadPending = true;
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
        // The sound is stopped through the same handle that the next call fills, so only one horn
        // runs at a time.
        pSound->StopTruckSound(pSound->m_hHorn);
        pSound->PlayTruckSound(pSound->m_uHornEvent, false, pSound->m_fTruckHornGain, &pSound->m_vSoundPos,
                               pSound->m_hHorn);
    }
}

bool GwVehicle::IsBoosting() const
{
    // A local player's boost is read from the player controller, any other truck's from its
    // virtual controller. A missing controller reads as not boosting.
    if (m_uPlayerIndex < GwRaceManager::s_uLocalPlayers)
    {
        return m_pPlayerController && m_pPlayerController->m_bBoosting;
    }
    const RcVirtualController* pComputer = GetOwner().GetComponent<RcVirtualController>();
    return pComputer && pComputer->IsBoostRequested();
}

Vector3 GwVehicle::GetReferencePosition() const
{
    const Physics::Actor* pBody = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr;
    // Without a physics body the result is the origin, which a caller cannot tell from a truck
    // that really stands there.
    return pBody ? pBody->GetGlobalPosition() : Vector3();
}

void GwVehicle::SetEngineDown(RcVehicle* pCause)
{
    RcVehicle::SetEngineDown(pCause);
    // The base has already handled the loss, whatever the cause. Credit goes only to a human on a
    // local slot, whose index is then valid for the per-player arrays below.
    if (!pCause || !IsHuman(pCause->GetControl()) || !g_pGwGameEngine ||
        pCause->m_uPlayerIndex >= GwRaceManager::s_uLocalPlayers)
    {
        return;
    }
    const std::uint8_t uPlayer = pCause->m_uPlayerIndex;
    ++g_pGwGameEngine->m_aPlayerStats[uPlayer].m_uEliminations;
    const std::int32_t iKills = ++g_pGwGameEngine->m_aPlayerProgress[uPlayer].m_iCounter2;
    // Tested with >= and not ==, so later kills ask for the unlock again: the 15th kill requests
    // both achievements. UnlockAchievement must therefore accept repeats.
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
    // An incomplete paint changes nothing at all, not even the reflection map, so the materials
    // never end up with a mix of two paints.
    if (!pPaint || !pPaint->m_xMaskMap || !pPaint->m_pColor1 || !pPaint->m_pColor2 || !pPaint->m_pColor3 ||
        pPaint->m_iPresetIndex == -1)
    {
        return;
    }
    static const Core::StringId s_aColorNames[3][2] = {
        {Core::StringId("ColorStart"), Core::StringId("ColorEnd")},
        {Core::StringId("ColorStart2"), Core::StringId("ColorEnd2")},
        {Core::StringId("ColorStart3"), Core::StringId("ColorEnd3")}};
    // Kept in the order of the name table: entry 1, the second colour, goes to "ColorStart2" and
    // "ColorEnd2".
    const TruckColorData* apColors[3] = {pPaint->m_pColor1, pPaint->m_pColor2, pPaint->m_pColor3};
    for (Graphics::Material* pMaterial : m_lReflectionMaterials)
    {
        Graphics::MaterialDefinition& oDefinition = pMaterial->GetDefinition();
        oDefinition.SetTexture(Core::StringId("MaskMap"), pPaint->m_xMaskMap);
        oDefinition.SetFloat(Core::StringId("ReflectionFactor"), pPaint->m_fReflectionFactor);
        oDefinition.SetFloat(Core::StringId("StickerReflectionFactor"), pPaint->m_fStickerReflectionFactor);
        for (int iColor = 0; iColor < 3; ++iColor)
        {
            oDefinition.SetVector(s_aColorNames[iColor][0], apColors[iColor]->m_vStart);
            oDefinition.SetVector(s_aColorNames[iColor][1], apColors[iColor]->m_vEnd);
        }
    }
    // With an empty map this call returns early and the materials keep the reflection they had.
    SetReflectionMap(this, xReflectionMap);
}

bool GwVehicle::CanBoost() const
{
    // Tells only whether motor and gear permit a boost: gear 3 passes, gear 2 does not. The gauge
    // is not looked at, so a caller has to check m_fBoostTime itself.
    return IsMotorAlive() && m_pGearBox && m_pGearBox->GetCurrentGear() >= 3;
}

void GwVehicle::SetReflectionMap(GwVehicle* pVehicle,
                                 const Graphics::TextureManager::TextureHolder& xReflectionMap)
{
    if (!pVehicle || !xReflectionMap)
    {
        return;
    }
    for (Graphics::Material* pMaterial : pVehicle->m_lReflectionMaterials)
    {
        pMaterial->GetDefinition().SetTexture(Core::StringId("ReflectionMap"), xReflectionMap);
    }
}

void GwVehicle::StopEffects(GwVehicle* pVehicle)
{
    if (!pVehicle)
    {
        return;
    }
    for (Effect& pSmoke : pVehicle->m_apWheelSmoke)
    {
        StopEffect(pSmoke);
    }
    for (Effect* pEffect :
         {&pVehicle->m_pSandSmoke, &pVehicle->m_pEngineSmoke, &pVehicle->m_pEngineSmokeHeavy,
          &pVehicle->m_pDriftSmoke, &pVehicle->m_pImpactSparks, &pVehicle->m_pScrapeSparks})
    {
        StopEffect(*pEffect);
    }
    // The flares are hidden, not released, and UpdateLights decides their visibility anew the next
    // time it runs.
    for (const std::unique_ptr<Graphics::LensFlareInstance>& pFlare : pVehicle->m_apRearFlares)
    {
        if (pFlare)
        {
            pFlare->m_bVisible = false;
        }
    }
}

// Far views for the body, near ones for the rest of the model and the wheels; the flares glow red.
void GwVehicle::SetupRenderSettings()
{
    Graphics::GraphNode* pModelRoot = m_pMesh->GetNode();
    SetMeshRenderSettings(pModelRoot, Core::StringId(), 100.0f, 1.0f, 0, false);
    SetMeshRenderSettings(pModelRoot, s_oBodyNode, 800.0f, 0.25f, 1, true);
    for (const auto& pChild : GetOwner().GetChildren())
    {
        if (const GameServices::Mesh* pChildMesh = pChild->GetComponent<GameServices::Mesh>())
        {
            SetMeshRenderSettings(pChildMesh->GetNode(), Core::StringId(), 100.0f, 1.0f, 0, false);
        }
    }
    for (const std::unique_ptr<Graphics::LensFlareInstance>& pFlare : m_apRearFlares)
    {
        if (pFlare)
        {
            pFlare->m_vUserColor = Vector4(0.8f, 0.0f, 0.0f, 1.0f);
            // 2 * PI / 3 rad is 120 degrees.
            pFlare->m_fVisibleAngle = 2.0f * Math::PI / 3.0f;
            pFlare->m_bVisible = false;
            pFlare->m_afParams = {1.0f, 1.0f, 0.5f, 0.0f};
        }
    }
}

// ---- collisions, damage and effects

namespace
{

using Physics::ContactReport;
using Effect = GwVehicle::Effect;

// Impacts.
constexpr float SOLID_MASS = 1.0f;          // kg: a lighter moving body does not damage
constexpr float MIN_DAMAGE_SPEED = 1.0f;    // m/s of closing speed
// A unit normal with a z share of 0.7 leans about 44 degrees out of the truck's horizontal plane.
constexpr float MAX_DAMAGE_NORMAL_Z = 0.7f; // truck space: contacts from above or below do not damage
constexpr float HEAVY_SPEED = 8.0f;         // m/s: a heavier hit takes more of the motor
constexpr float HEAVY_MOTOR_SHARE = 0.75f;  // motor points per m/s of a heavy hit
constexpr float LIGHT_MOTOR_SHARE = 0.2f;   // and of any other
constexpr float KILLER_MOTOR_LOSS = 101.0f; // "Killer Mod": more than a full motor
constexpr float CAB_WEAR_SHARE = 0.0001f;   // of a part's damage points, onto the cab's paint
constexpr float STANDING_SPEED = 0.01f;     // m/s: a truck slower than that takes the full hit
constexpr float LIGHT_CONTACT_SPEED = 1.0f; // m/s: a graze rumbles the pad lightly
constexpr float RUMBLE_MIN_SPEED_KMH = 10.0f;
constexpr float SHAKE_AMPLITUDE = 3.0f; // at 15 m/s or more
constexpr float SHAKE_FULL_SPEED = 15.0f;
constexpr float SHAKE_DURATION = 0.25f;
constexpr float BOOST_REFILL_SHARE = 0.1f; // of the full gauge, from a hit at 30 m/s or more
constexpr float BOOST_REFILL_FULL_SPEED = 30.0f;
// Sparks and the scrape.
constexpr float IMPACT_SPARK_SPEED = 2.0f;   // m/s of closing speed
constexpr float SCRAPE_MIN_SPEED = 5.0f;     // m/s of the truck
// Looser than the limit for damage: 0.8 allows a lean of about 53 degrees.
constexpr float SCRAPE_MAX_NORMAL_Z = 0.8f;  // truck space: a side contact
constexpr float SCRAPE_TIMEOUT = 0.1f;       // s without a contact before the scrape ends
constexpr float SCRAPE_PART_DISTANCE = 1.7f; // m from the contact to a part it wears
// At this rate an unworn part is fully worn after ten seconds of scraping.
constexpr float SCRAPE_WEAR_RATE = 0.1f;     // damage ratio per second of scraping
constexpr float SCRAPE_SMOKE_AGE = 1.0f;     // s of scraping before the wheels of that side smoke
// Smoke.
constexpr float HARD_BRAKE_SPEED = 5.0f;  // m/s
constexpr float HARD_ACCELERATION = 7.0f; // m/s^2
constexpr float REVVING_THROTTLE = 0.75f;
constexpr float SAND_SMOKE_SPEED = 5.0f; // m/s
constexpr std::uint32_t SAND_SURFACE = 0x2000;
constexpr float DRIFT_SMOKE_SPEED = 10.0f;   // m/s
// The cosine of about 11.5 degrees: a wider angle between travel and axis counts as a slide.
constexpr float DRIFT_MAX_ALIGNMENT = 0.98f; // of the travel with the truck's Y axis
constexpr float BLACK_SMOKE_LIFE = 0.5f;     // of the motor's full life
constexpr float WHITE_SMOKE_LIFE = 0.2f;
constexpr int CROSS_RACE_TYPE = 2;
// Lights.
constexpr float STOP_LIGHT_RATE = 1.5f;           // intensity per second
// A full turn of the reflection takes 2 * PI * 60, about 377 m.
constexpr float REFLECTION_SCROLL = 1.0f / 60.0f; // radians per metre driven

const Core::StringId s_oPower("Power");
const Vector3 s_vWheelSmokeOffset(0.0f, -0.3f, 0.3f);

bool IsNetwork(const VehicleControl& eControl)
{
    return static_cast<int>(eControl) == VehicleControl::E_CONTROL_NETWORK;
}

bool HasPoint(const ContactReport& oReport)
{
    // A zero normal marks a report without contact geometry; its point is then not used either.
    return oReport.m_vNormal != Vector3();
}

bool IsCrossRace()
{
    return g_pGwRaceManager && g_pGwRaceManager->m_pSelectedRace &&
           g_pGwRaceManager->m_pSelectedRace->m_iType == CROSS_RACE_TYPE;
}

int Kind(int iPlain, int iCross)
{
    return IsCrossRace() ? iCross : iPlain;
}

const RcVehiclePhysic* VehiclePhysicOf(const GameServices::Actor* pActor)
{
    return pActor ? pActor->GetComponent<RcVehiclePhysic>() : nullptr;
}

const GameServices::RigidBody* RigidBodyOf(const GameServices::Actor* pActor)
{
    return pActor ? pActor->GetComponent<GameServices::RigidBody>() : nullptr;
}

// A body that stands or weighs enough to damage a truck.
bool IsSolid(const GameServices::RigidBody* pBody)
{
    // The static test comes first, so the mass of a static body does not matter. No body at all is
    // not solid.
    return pBody && (pBody->IsStatic() || pBody->GetMass() > SOLID_MASS);
}

// The velocity the body met its contacts of the last step with; zero without a body.
Vector3 ContactVelocityOf(const GameServices::RigidBody* pBody)
{
    const Physics::Actor* pActor = pBody ? pBody->GetPhysicActor(0) : nullptr;
    return pActor ? pActor->GetContactVelocity() : Vector3();
}

// Another vehicle's velocity counts while it moves as a vehicle: in a collision group from 1 to 8.
Vector3 OtherVelocity(const GameServices::Actor* pOther)
{
    const GameServices::RigidBody* pBody = VehiclePhysicOf(pOther) ? RigidBodyOf(pOther) : nullptr;
    constexpr std::uint32_t MOVING_VEHICLE_GROUPS = 0x1FE;
    // The group becomes a bit and is tested against the mask: group 3 gives 8 and passes, while
    // group 0 gives 1 and group 9 gives 512, and both fail. The shift needs a group from 0 to 31.
    if (!pBody || ((1u << static_cast<unsigned>(pBody->GetCollisionGroup())) & MOVING_VEHICLE_GROUPS) == 0)
    {
        return Vector3();
    }
    return ContactVelocityOf(pBody);
}

// The point seen from the truck: its frame, w = 1.
Vector4 LocalPoint(const Math::Matrix34& oInverse, const Vector3& vWorld)
{
    const Vector3 vLocal = oInverse.TransformPoint(vWorld);
    return Vector4(vLocal.x, vLocal.y, vLocal.z, 1.0f);
}

// The smaller of the squared distances from the point to the part's present mesh and to its anchor.
float SquaredPartDistance(const TruckBodyPart& oPart, const Vector3& vPoint)
{
    const Graphics::GraphNode* pMesh = oPart.GetCurrentMesh();
    const float fToMesh = (pMesh->GetWorldMatrix().GetTranslation() - vPoint).LengthSquared();
    const float fToAnchor = (oPart.m_pDummyNode->GetWorldMatrix().GetTranslation() - vPoint).LengthSquared();
    // With the nearer of the two, a part whose mesh has swung away from its anchor can still be
    // reached at either place. The value stays squared, so callers compare it with a squared
    // radius.
    return std::min(fToMesh, fToAnchor);
}

bool SharesCabPaint(const TruckBodyPart& oPart)
{
    return (oPart.m_xDef.m_iFlags & TruckBodyPartDef::s_iZoneFront) != 0;
}

// The effects' placement at a contact: (-1, 0, 0) turned onto the truck's Y axis, at the world point; then
// into the truck's frame.
Math::Matrix34 ContactEffectMatrix(const Math::Matrix34& oInverse, const Math::Matrix34& oWorld,
                                   const Vector3& vPoint)
{
    const Math::Quaternion qTurn =
        Math::QuaternionRotationVectors(Vector3(-1.0f, 0.0f, 0.0f), oWorld.GetAxisY(), Math::V_VECTOR3_Z);
    // StartEffect hangs the effect from the truck's node, so the placement has to be local to it.
    return oInverse * Math::Matrix34(qTurn, vPoint);
}

float RandomAngle()
{
    // Dividing by 2^32 maps the random number onto 0 to 1. The largest values round up to exactly
    // 1, which is merely a full turn.
    return static_cast<float>(Math::gen_rand32()) / 4294967296.0f * Math::TWO_PI;
}

// Ramps an intensity toward 1 or 0 at fStep a frame, never past either end.
void RampIntensity(float& fIntensity, bool bUp, float fStep)
{
    // An intensity already past the end it moves toward is left alone: 1.2 stays 1.2 on the way
    // up.
    if (bUp && fIntensity < 1.0f)
    {
        fIntensity = std::min(1.0f, fIntensity + fStep);
    }
    else if (!bUp && fIntensity > 0.0f)
    {
        fIntensity = std::max(0.0f, fIntensity - fStep);
    }
}

} // namespace

bool GwVehicle::IsLocalDriver() const
{
    // The index is tested as well because callers use it to fetch a camera or a player record.
    return IsLocalPlayer() && m_uPlayerIndex < GwRaceManager::s_uLocalPlayers;
}

void GwVehicle::StartEffect(Effect& pSlot, const Math::Matrix34& oLocal, int iKind)
{
    // A filled slot is left as it is, so callers may ask every frame and still have one effect;
    // its place and kind are those of the first call. Without a pool the slot stays empty.
    if (!pSlot && g_pParticleEffectPool)
    {
        pSlot = g_pParticleEffectPool->StartEffect(GetOwner().GetNode(), oLocal, iKind);
    }
}

// Only the body's own contacts count: the loose parts' boxes report to the truck too.
int GwVehicle::OnCollisionGameplay(const ContactReport& oReport)
{
    Physics::Actor* pBody = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr;
    if (!pBody || oReport.m_pActor != pBody)
    {
        return 0;
    }
    // Kept to recognise the hit that takes the motor below zero: a fall from 5 to -2 counts, a
    // further hit at -2 does not, so SetEngineDown is not called from here twice for one loss.
    const float fLifeBefore = m_fMotorLife;
    GameServices::Actor* pOtherActor = oReport.m_pOtherActor;
    RcVehicle* pOther = pOtherActor ? pOtherActor->GetComponent<RcVehicle>() : nullptr;
    if (HasPoint(oReport))
    {
        const Math::Matrix34 oInverse = GetOwner().GetWorldMatrix().GetInverse();
        LogCollision(oReport, oInverse);
        const Vector3 vOwn = m_pVehiclePhysic ? pBody->GetContactVelocity() : Vector3();
        // The relative velocity along the contact normal: 12 m/s of its own against 4 m/s of
        // another truck, both along the normal, gives 8. The sparks and the record use the signed
        // value, damage and shake its size.
        const float fClosing = (vOwn - OtherVelocity(pOtherActor)).Dot(oReport.m_vNormal);
        const float fSpeed = std::fabs(fClosing);
        FlagRacerContact(pOtherActor);
        // A graze gives a light rumble only while the truck itself moves: 10 km/h is about 2.8
        // m/s.
        if (IsLocalDriver() && IsHuman(m_eControl) && GetPhysicSpeed() * 3.6f > RUMBLE_MIN_SPEED_KMH &&
            fSpeed < LIGHT_CONTACT_SPEED && !m_bFinished && IsMotorAlive())
        {
            QelGameEngine::AddVibration(QelGameEngine::E_PAD_MOTOR_2, QelGameEngine::E_VIBRATION_SPEED_2,
                                        0.1f, m_uPlayerIndex);
        }
        UpdateCollisionSparks(&oInverse, oReport, &fClosing);
        RecordImpact(oReport, oInverse, fClosing);
        // The angle lessens the loss only between vehicles; a hit on anything else counts in full.
        const float fAngleFactor = VehiclePhysicOf(pOtherActor) ? GetAngleFactor(oReport) : 1.0f;
        if (IsSolid(RigidBodyOf(pOtherActor)))
        {
            Damage(oReport, oInverse, fSpeed, fAngleFactor, pOther);
            ShakeCamera(fSpeed);
        }
        // -1 stands for a contact with something that is no vehicle, and RefillBoostFromHit
        // ignores negative speeds.
        RefillBoostFromHit(VehiclePhysicOf(pOtherActor) ? fSpeed : -1.0f);
    }
    else
    {
        // Without a point no sparks can start, but the report may still prolong or end a running
        // scrape, so it is passed on.
        UpdateCollisionSparks(nullptr, oReport, nullptr);
    }
    // Runs after all damage of this contact, so the life compared here is final. A network truck
    // held at 0 by DamageMotor does not get here.
    if (pOther && m_fMotorLife < 0.0f && fLifeBefore >= 0.0f)
    {
        SetEngineDown(pOther);
    }
    return 0;
}

// The first local player's contacts fast enough for the developer's log.
void GwVehicle::LogCollision(const ContactReport& oReport, const Math::Matrix34& oInverse)
{
    const DebugToggles* pDebug = GetDebugToggles();
    // Needs no null test: OnCollisionGameplay calls this only after it has found the body.
    const Physics::Actor* pBody = m_pRigidBody->GetPhysicActor(0);
    if (!pDebug || !IsLocalPlayer() || m_uPlayerIndex != 0 ||
        pBody->GetLinearVelocity().Length() < pDebug->m_fActorCollideMinVelocity)
    {
        return;
    }
    const GameServices::Actor* pOther = oReport.m_pOtherActor;
    TruckCollisionLog::Add(pOther ? pOther->GetName().GetString().c_str() : nullptr, oReport.m_vPoint,
                           LocalPoint(oInverse, oReport.m_vPoint), pDebug->m_iActorCollideCount);
}

// What the race's achievements need to know of a local player's contacts: scenery touched, and any touch
// during a run on a full gauge.
void GwVehicle::FlagRacerContact(const GameServices::Actor* pOther)
{
    const bool bVehicle = VehiclePhysicOf(pOther) != nullptr;
    const bool bBody = RigidBodyOf(pOther) != nullptr;
    GwRace* pRace = g_pGwRaceManager ? g_pGwRaceManager->GetCurrentGwRace() : nullptr;
    GwRace::PlayerRecord* pRecord =
        pRace && IsLocalDriver() ? pRace->GetPlayerRecord(m_uPlayerIndex) : nullptr;
    if (!pRecord || (!bVehicle && !bBody))
    {
        return;
    }
    // A body without vehicle physics is taken for scenery.
    if (bBody && !bVehicle)
    {
        pRecord->m_bHitThisLap = true;
    }
    if (pRecord->m_bBoostingFromFull)
    {
        pRecord->m_bHitWhileBoostingFromFull = true;
    }
}

void GwVehicle::RecordImpact(const ContactReport& oReport, const Math::Matrix34& oInverse,
                             float fClosingSpeed)
{
    m_vLastImpactLocal = LocalPoint(oInverse, oReport.m_vPoint);
    m_vLastImpactWorld = oReport.m_vPoint;
    m_bLastImpactValid = true;
    m_fLastImpactForce = fClosingSpeed;
    // The last force keeps its sign while the maximum holds sizes: -7 followed by 5 shows a last
    // force of 5 and a maximum of 7. The maximum grows until the debug event clears it.
    m_fMaxImpactForce = std::max(m_fMaxImpactForce, std::fabs(fClosingSpeed));
}

// A truck that drives into the contact takes a fifth of the motor's loss, one hit from behind all of it. A
// standing truck has no direction of travel: it takes the full hit.
float GwVehicle::GetAngleFactor(const ContactReport& oReport) const
{
    const Physics::Actor* pBody = m_pRigidBody->GetPhysicActor(0);
    const Vector3 vOwn = m_pVehiclePhysic ? pBody->GetContactVelocity() : Vector3();
    if (vOwn.Length() < STANDING_SPEED)
    {
        return 1.0f;
    }
    const Vector3 vToContact = (oReport.m_vPoint - pBody->GetGlobalPosition()).GetNormalized();
    const float fCosine = vOwn.GetNormalized().Dot(vToContact);
    // The clamp keeps rounding from pushing the cosine out of the range of acos. A cosine that is
    // no finite number, as a contact right at the body's centre might give, counts as a hit from
    // the side.
    const float fAngle = std::isfinite(fCosine) ? std::acos(std::clamp(fCosine, -1.0f, 1.0f)) : Math::HALF_PI;
    // Straight ahead is angle 0 and gives 0.2, the side is PI / 2 and gives 0.6, and straight
    // behind is PI and gives 1.
    return 0.2f + 0.8f * fAngle / Math::PI;
}

void GwVehicle::Damage(const ContactReport& oReport, const Math::Matrix34& oInverse, float fSpeed,
                       float fAngleFactor, const RcVehicle* pOther)
{
    const float fNormalZ = oInverse.TransformVector(oReport.m_vNormal).z;
    // The negated comparisons also turn away a speed or normal that is not a number. The event
    // must be exactly a beginning contact, so a lasting one does not damage again on every step.
    if (!(fSpeed > MIN_DAMAGE_SPEED) || oReport.m_uEvents != ContactReport::E_CONTACT_BEGIN ||
        !(std::fabs(fNormalZ) < MAX_DAMAGE_NORMAL_Z))
    {
        return;
    }
    if (IsHuman(m_eControl))
    {
        // The strength is a percentage: 7.5 m/s gives 50, and 15 m/s or more gives 100.
        Vibrate(ClampFloat(fSpeed * 100.0f / 15.0f, 0.0f, 100.0f), QelGameEngine::E_PAD_MOTOR_1, 0.5f);
    }
    const bool bAbsorbed = DamageParts(oReport.m_vPoint, fSpeed, fAngleFactor);
    // The parts go first because they decide whether the hit still counts as heavy. At 10 m/s and
    // an angle factor of 1 the motor loses 7.5 points, but only 2 if a part absorbed the blow.
    DamageMotor(fSpeed, fAngleFactor, fSpeed > HEAVY_SPEED && !bAbsorbed, pOther);
}

bool GwVehicle::DamageParts(const Vector3& vPoint, float fSpeed, float fAngleFactor)
{
    // Faster hits reach further, within limits: 2 m/s gives 1.4 and is raised to 1.5, 10 m/s gives
    // 3, and from 15 m/s on it stays at 4.
    const float fRadius = ClampFloat(1.0f + 0.2f * fSpeed, 1.5f, 4.0f);
    bool bAbsorbed = false;
    for (std::uint32_t uPart = 0; uPart < m_uBodyPartCount; ++uPart)
    {
        TruckBodyPart& oPart = m_aBodyParts[uPart];
        if (!oPart.IsValid())
        {
            continue;
        }
        const float fSquared = SquaredPartDistance(oPart, vPoint);
        if (!(fSquared < fRadius * fRadius))
        {
            continue;
        }
        const float fAbsorbing = 0.75f * fRadius;
        // Asked before ApplyDamage, so a part that this very hit brings to its last state still
        // shields the motor. Only the inner three quarters of the radius count.
        bAbsorbed = bAbsorbed || (fSquared < fAbsorbing * fAbsorbing && oPart.CanDegrade());
        const float fDistance = fSquared > 0.0f ? std::sqrt(fSquared) : 0.0f;
        // The damage fades linearly to nothing at the edge of the radius. At 10 m/s the radius is
        // 3, so a part 1.5 away takes 0.5 * 10 = 5 points when both factors are 1.
        const float fPoints = (1.0f - fDistance / fRadius) * fSpeed * m_fDamageFactor * fAngleFactor;
        oPart.ApplyDamage(fPoints);
        if (SharesCabPaint(oPart))
        {
            // 100 damage points add 0.01 to the cab's wear, and each front part that is hit adds
            // its own share.
            m_xCab.m_fDamageRatio = std::min(1.0f, m_xCab.m_fDamageRatio + fPoints * CAB_WEAR_SHARE);
            m_xCab.UpdateDamageShader();
        }
    }
    return bAbsorbed;
}

// An eliminated truck only leaves the race: it stays visible and solid. A truck driven from another peer
// is neither eliminated nor killed here: its owner decides, and tells.
void GwVehicle::DamageMotor(float fSpeed, float fAngleFactor, bool bHeavy, const RcVehicle* pOther)
{
    const DebugToggles* pDebug = GetDebugToggles();
    // A motor counts as lost only below zero, so one at exactly 0 can still be hit. Once below, it
    // takes no further loss.
    if (m_fMotorLife < 0.0f || m_bFinished || (pDebug && pDebug->m_bMotorGodMod))
    {
        return;
    }
    if (pDebug && pDebug->m_bKillerMod && pOther && pOther->IsLocalPlayer())
    {
        m_fMotorLife -= KILLER_MOTOR_LOSS;
    }
    else
    {
        m_fMotorLife -= (bHeavy ? HEAVY_MOTOR_SHARE : LIGHT_MOTOR_SHARE) * fSpeed * fAngleFactor;
    }
    const bool bNetwork = IsNetwork(m_eControl);
    if (m_fMotorLife < 0.0f && !bNetwork && g_pGwRaceManager &&
        g_pGwRaceManager->m_iRaceMode == GwRace::s_iRaceModeElimination)
    {
        // Set directly and not through SetGhost, which would also run the base's ghosting and stop
        // the effects.
        m_bGhost = true;
        if (m_pRaceStats)
        {
            m_pRaceStats->Finish(true);
        }
    }
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    if (bNetwork && pEngine && pEngine->IsInNetworkSession() && m_fMotorLife < 0.0f)
    {
        // Held at 0 because a life below zero would make OnCollisionGameplay call SetEngineDown
        // for a truck that another peer decides about.
        m_fMotorLife = 0.0f;
    }
}

void GwVehicle::ShakeCamera(float fSpeed) const
{
    QelCamera* pCamera = IsLocalDriver() && !m_bFinished ? QelGameEngine::GetCamera(m_uPlayerIndex) : nullptr;
    if (pCamera)
    {
        // The shake grows with the speed: 7.5 m/s gives half the amplitude, 1.5, and 15 m/s or
        // more the full 3.
        pCamera->AddSmoothShake(SHAKE_AMPLITUDE * std::min(fSpeed, SHAKE_FULL_SPEED) / SHAKE_FULL_SPEED,
                                SHAKE_DURATION, false);
    }
}

// A hit on another vehicle (fSpeed >= 0) refills the gauge, unless the boost button is held.
void GwVehicle::RefillBoostFromHit(float fSpeed)
{
    if (fSpeed < 0.0f || !m_pPlayerController || m_pPlayerController->m_bBoostPressed)
    {
        return;
    }
    // With a full gauge of 10 s, a hit at 15 m/s adds 10 * 0.1 * 0.5 = 0.5 s. The outer min keeps
    // the gauge from running over.
    m_fBoostTime = std::min(m_fBoostMaxTime, m_fBoostTime + m_fBoostMaxTime * BOOST_REFILL_SHARE *
                                                                std::min(fSpeed, BOOST_REFILL_FULL_SPEED) /
                                                                BOOST_REFILL_FULL_SPEED);
}

void GwVehicle::UpdateCollisionSparks(const Math::Matrix34* pInverseWorld, const ContactReport& oReport,
                                      const float* pClosingSpeed)
{
    const bool bPoint = pInverseWorld && pClosingSpeed && HasPoint(oReport);
    // The signed speed is tested, so bodies that move apart raise no sparks. One burst runs at a
    // time: the slot is freed in UpdateEffects when the burst has ended.
    if (bPoint && !m_pImpactSparks && *pClosingSpeed > IMPACT_SPARK_SPEED)
    {
        StartEffect(m_pImpactSparks,
                    ContactEffectMatrix(*pInverseWorld, GetOwner().GetWorldMatrix(), oReport.m_vPoint),
                    ParticleEffectType::SPARK_IMPACT);
    }
    // Pair id 0 is refused because m_uScrapeContact uses 0 for no scrape. The filled slot keeps a
    // second contact from taking over a running scrape.
    if (bPoint && (oReport.m_uEvents & ContactReport::E_CONTACT_BEGIN) && m_pVehiclePhysic &&
        m_pVehiclePhysic->GetLinearVelocity().Length() >= SCRAPE_MIN_SPEED && oReport.m_uPairId != 0 &&
        !m_pScrapeSparks)
    {
        StartScrape(*pInverseWorld, oReport);
    }
    // Only the pair that began the scrape ends it; other contacts may come and go meanwhile.
    if ((oReport.m_uEvents & ContactReport::E_CONTACT_END) && oReport.m_uPairId == m_uScrapeContact)
    {
        EndScrape();
    }
    if ((oReport.m_uEvents & ContactReport::E_CONTACT_CONTINUE) && oReport.m_uPairId == m_uScrapeContact)
    {
        // Each continuing report renews the 0.1 s that UpdateEffects counts down, so a scrape also
        // ends when its reports cease without an ending one.
        m_fScrapeTimeout = SCRAPE_TIMEOUT;
        WearScrapedParts();
    }
    if (m_pScrapeSparks)
    {
        // The last entry of the gearbox's speeds, divided by 3.6 to turn km/h into m/s. Without a
        // gearbox or speeds it is 0, and so is the power.
        const float fTop =
            m_pGearBox && !m_pGearBox->m_vSpeed.empty() ? m_pGearBox->m_vSpeed.back() / 3.6f : 0.0f;
        const float fHalf = fTop * 0.5f;
        const float fRatio = fHalf > 0.0f ? std::fabs(m_fSpeed) / fHalf : 0.0f;
        // Full power comes at half the top speed. With a top of 180 km/h, or 50 m/s, a truck at
        // 12.5 m/s has a ratio of 0.5 and a power of 1.125; from 25 m/s on the power is 2.
        m_pScrapeSparks->SetAttribute(s_oPower,
                                      fRatio > 0.0f ? 0.25f + 1.75f * std::min(fRatio, 1.0f) : 0.0f);
    }
}

// A side contact at or above the truck's origin scrapes: sparks, and the parts near it wear.
void GwVehicle::StartScrape(const Math::Matrix34& oInverse, const ContactReport& oReport)
{
    // Kept in the truck's frame: UpdateWheelSmoke later takes the scraped side from the sign of
    // its x.
    m_vScrapePoint = oInverse.TransformPoint(oReport.m_vPoint);
    const Vector3 vNormal = oInverse.TransformVector(-oReport.m_vNormal);
    if (m_vScrapePoint.z < 0.0f || !(std::fabs(vNormal.z) < SCRAPE_MAX_NORMAL_Z))
    {
        return;
    }
    StartEffect(m_pScrapeSparks, ContactEffectMatrix(oInverse, GetOwner().GetWorldMatrix(), oReport.m_vPoint),
                ParticleEffectType::SPARK);
    // The slot doubles as the mark of a running scrape. If no effect could be started, the
    // contact, the times and the parts stay unset too.
    if (!m_pScrapeSparks)
    {
        return;
    }
    m_uScrapeContact = oReport.m_uPairId;
    m_fScrapeStartTime = static_cast<float>(QelGameContext::GetInstance().GetTime());
    m_fScrapeTimeout = SCRAPE_TIMEOUT;
    CollectScrapedParts(oReport.m_vPoint);
}

void GwVehicle::CollectScrapedParts(const Vector3& vPoint)
{
    for (std::uint32_t uPart = 0; uPart < m_uBodyPartCount; ++uPart)
    {
        const TruckBodyPart& oPart = m_aBodyParts[uPart];
        // The mesh is tested before SquaredPartDistance, which follows that pointer. A part that
        // is out is no longer worn.
        if (!oPart.IsValid() || oPart.m_eState == TruckBodyPartState::Out || !oPart.GetCurrentMesh() ||
            !(SquaredPartDistance(oPart, vPoint) < SCRAPE_PART_DISTANCE * SCRAPE_PART_DISTANCE))
        {
            continue;
        }
        m_aScrapedParts.push_back(static_cast<std::int32_t>(uPart));
        m_bScrapedCabPart = m_bScrapedCabPart || SharesCabPaint(oPart);
    }
}

// Scraping wears the paint only: the parts keep their state and their damage budget.
void GwVehicle::WearScrapedParts()
{
    // A frame of 1/60 s wears about 0.0017 per continuing report.
    const float fWear = QelGameContext::GetInstance().GetFrameTime() * SCRAPE_WEAR_RATE;
    for (const std::int32_t iPart : m_aScrapedParts)
    {
        TruckBodyPart& oPart = m_aBodyParts[static_cast<std::size_t>(iPart)];
        oPart.m_fDamageRatio = std::min(1.0f, oPart.m_fDamageRatio + fWear);
        oPart.UpdateDamageShader();
    }
    if (m_bScrapedCabPart)
    {
        m_xCab.m_fDamageRatio = std::min(1.0f, m_xCab.m_fDamageRatio + fWear);
        m_xCab.UpdateDamageShader();
    }
}

void GwVehicle::EndScrape()
{
    // Negative times mean that no scrape runs; 0 would not do, being a valid start time and a
    // timeout that still counts.
    m_fScrapeStartTime = -1.0f;
    m_uScrapeContact = 0;
    m_fScrapeTimeout = -1.0f;
    StopEffect(m_pScrapeSparks);
    m_aScrapedParts.clear();
    m_bScrapedCabPart = false;
}

void GwVehicle::UpdateEffects()
{
    const float fFrameTime = QelGameContext::GetInstance().GetFrameTime();
    const float fNow = static_cast<float>(QelGameContext::GetInstance().GetTime());
    // Taken before the timeout may end the scrape, so the wheels still smoke by its age in the
    // frame that ends it.
    const float fScrapeAge = m_fScrapeStartTime >= 0.0f ? fNow - m_fScrapeStartTime : -1.0f;
    if (m_fScrapeTimeout >= 0.0f)
    {
        m_fScrapeTimeout -= fFrameTime;
        if (m_fScrapeTimeout < 0.0f)
        {
            // EndScrape writes -1 over the timeout, so the overrun is saved and put back. With
            // 0.01 s left, a frame of 0.016 s leaves -0.006, and any negative value means off.
            const float fTimeout = m_fScrapeTimeout;
            EndScrape();
            m_fScrapeTimeout = fTimeout;
        }
    }
    UpdateWheelSmoke(fScrapeAge);
    UpdateSandAndDriftSmoke();
    UpdateMotorSmoke();
    // Freeing the slot of a burst that has run out lets the next impact start a new one.
    if (m_pImpactSparks && !m_pImpactSparks->Running())
    {
        m_pImpactSparks = nullptr;
    }
    // Too slow to scrape: the sparks stop at once. The timeout is left running, and the EndScrape
    // it leads to empties the list of parts.
    if (!m_pVehiclePhysic || m_pVehiclePhysic->GetLinearVelocity().Length() < SCRAPE_MIN_SPEED)
    {
        m_uScrapeContact = 0;
        m_fScrapeStartTime = -1.0f;
        StopEffect(m_pScrapeSparks);
    }
    UpdateLights(fFrameTime);
    ScrollReflection(fFrameTime);
}

// Hard braking, hard acceleration or revving at the start smoke the wheels (only the rear ones while
// revving); a long scrape smokes the wheels of its side.
void GwVehicle::UpdateWheelSmoke(float fScrapeAge)
{
    const int iWheels = std::min(GetWheelCount(), s_iWheelSmokes);
    // The physics pointer is followed only for a wheel count above zero, so GetWheelCount must
    // give 0 when there is none.
    RcPhysicWheel* const* apWheels = iWheels > 0 ? m_pVehiclePhysic->GetWheels() : nullptr;
    // The absolute value lets a throttle held backwards during the countdown count as revving too.
    const bool bRevving =
        g_pRcRaceManager && g_pRcRaceManager->IsCountingDown() && std::fabs(m_fThrottle) > REVVING_THROTTLE;
    const bool bHard = (m_fThrottle < 0.0f && m_fSpeed > HARD_BRAKE_SPEED) ||
                       m_fAcceleration >= HARD_ACCELERATION || bRevving;
    const int iKind = Kind(ParticleEffectType::SMOKE_BRAKE, ParticleEffectType::SMOKE_BRAKE_CROSS);
    // Runs over all smoke slots and not just the wheels present, so a slot without a wheel is also
    // stopped.
    for (int iWheel = 0; iWheel < s_iWheelSmokes; ++iWheel)
    {
        const RcPhysicWheel* pWheel = iWheel < iWheels ? apWheels[iWheel] : nullptr;
        bool bSmokes = false;
        if (pWheel && bHard)
        {
            // While revving, only rear wheels start to smoke, but a front wheel that already
            // smokes goes on. The slot from the last frame serves as memory.
            bSmokes = m_apWheelSmoke[iWheel] || !bRevving ||
                      static_cast<int>(pWheel->GetAxle()) == WheelAxle::E_AXLE_REAR;
        }
        else if (pWheel && fScrapeAge >= SCRAPE_SMOKE_AGE)
        {
            // Equal signs of x mean the same side: a wheel at -0.9 and a scrape at -1.2 give 1.08,
            // so that wheel smokes.
            bSmokes = pWheel->GetOffset().x * m_vScrapePoint.x > 0.0f;
        }
        if (!bSmokes)
        {
            StopEffect(m_apWheelSmoke[iWheel]);
            continue;
        }
        if (!m_apWheelSmoke[iWheel])
        {
            // The random turn about z keeps wheels that start together from showing the same
            // picture.
            const Math::Matrix34 oLocal(Math::Quaternion(Math::V_VECTOR3_Z, RandomAngle()),
                                        pWheel->GetOffset() + s_vWheelSmokeOffset);
            StartEffect(m_apWheelSmoke[iWheel], oLocal, iKind);
        }
    }
}

// Sand raises dust and rumbles a driver's pad; a slide raises the drift smoke.
void GwVehicle::UpdateSandAndDriftSmoke()
{
    // Without vehicle physics speed and ground flags are 0, so both kinds of smoke are stopped
    // below.
    const Vector3 vVelocity = m_pVehiclePhysic ? m_pVehiclePhysic->GetLinearVelocity() : Vector3();
    const float fSpeed = vVelocity.Length();
    const std::uint32_t uGround = m_pVehiclePhysic ? m_pVehiclePhysic->m_uGroundSurfaceFlags : 0u;
    if ((uGround & SAND_SURFACE) != 0 && fSpeed > SAND_SMOKE_SPEED)
    {
        StartEffect(m_pSandSmoke, Math::Matrix34(), ParticleEffectType::SMOKE_SAND);
        // The rumble lasts 0.1 s and is asked for again each frame on sand, so it fades soon after
        // the truck has left it.
        if (IsHuman(m_eControl) && fSpeed * 3.6f > RUMBLE_MIN_SPEED_KMH && !m_bFinished && IsMotorAlive())
        {
            QelGameEngine::AddVibration(QelGameEngine::E_PAD_MOTOR_1, QelGameEngine::E_VIBRATION_SPEED_1,
                                        0.1f, m_uPlayerIndex);
            QelGameEngine::AddVibration(QelGameEngine::E_PAD_MOTOR_2, QelGameEngine::E_VIBRATION_SPEED_2,
                                        0.1f, m_uPlayerIndex);
        }
    }
    else
    {
        StopEffect(m_pSandSmoke);
    }
    const Vector3 vAxisY = GetOwner().GetWorldMatrix().GetAxisY().GetNormalized();
    // The speed is tested first, so a zero velocity is never normalised. The absolute value makes
    // straight reversing count as aligned; a slide at 20 degrees has a cosine of 0.94 and smokes.
    if (fSpeed > DRIFT_SMOKE_SPEED && std::fabs(vVelocity.GetNormalized().Dot(vAxisY)) < DRIFT_MAX_ALIGNMENT)
    {
        StartEffect(m_pDriftSmoke, Math::Matrix34(),
                    Kind(ParticleEffectType::SMOKE_WHITE_BIG, ParticleEffectType::SMOKE_CROSS_BIG));
    }
    else
    {
        StopEffect(m_pDriftSmoke);
    }
}

// Black smoke from half the motor's life down, white (cross-country: its own) joining it from a fifth.
void GwVehicle::UpdateMotorSmoke()
{
    // With a full life of 100, a motor at 60 shows no smoke, at 40 black smoke, and at 15 both
    // kinds. A life below zero keeps both.
    const float fRatio = m_fMotorLifeMax > 0.0f ? m_fMotorLife / m_fMotorLifeMax : 0.0f;
    if (fRatio > BLACK_SMOKE_LIFE)
    {
        StopEffect(m_pEngineSmoke);
        StopEffect(m_pEngineSmokeHeavy);
        return;
    }
    Math::Matrix34 oLocal;
    oLocal.SetTranslation(Vector3(0.0f, -1.0f, 1.0f));
    StartEffect(m_pEngineSmoke, oLocal, ParticleEffectType::SMOKE_BLACK);
    if (fRatio > WHITE_SMOKE_LIFE)
    {
        StopEffect(m_pEngineSmokeHeavy);
        return;
    }
    oLocal.SetTranslation(Vector3(0.0f, -0.5f, 1.0f));
    StartEffect(m_pEngineSmokeHeavy, oLocal,
                Kind(ParticleEffectType::SMOKE_WHITE, ParticleEffectType::SMOKE_CROSS));
}

// The stop lights glow while the truck brakes and their part is whole; a headlight whose part is damaged
// goes dark until the truck is repaired.
void GwVehicle::UpdateLights(float fFrameTime)
{
    const int iModel = static_cast<int>(m_eTruckType);
    const Math::Matrix34 oWorld = GetOwner().GetWorldMatrix();
    for (int iSide = 0; iSide < TruckLights::s_iSideCount; ++iSide)
    {
        Graphics::LensFlareInstance* pFlare = m_apRearFlares[iSide].get();
        if (!pFlare)
        {
            continue;
        }
        const std::uint32_t uRear = TruckLights::GetRearLightPart(iModel, iSide);
        const TruckBodyPart* pRear = uRear < m_uBodyPartCount ? &m_aBodyParts[uRear] : nullptr;
        // Braking is read as a throttle below zero, whatever the direction of travel. A part that
        // is missing or no longer clean keeps the light dark.
        const bool bLit = m_fThrottle < 0.0f && pRear && pRear->m_eState == TruckBodyPartState::Clean;
        const bool bVariantB = !pRear || pRear->m_iBodyCode != TruckBodyPart::s_iCodeA;
        pFlare->m_vPosition =
            oWorld.TransformPoint(MirrorX(TruckLights::GetStopLightOffset(iModel, bVariantB), iSide));
        pFlare->m_vDirection = oWorld.GetAxisY();
        pFlare->m_bVisible = bLit;
        if (m_apStopLights[iSide])
        {
            // The light takes two thirds of a second from 0 to 1, while the flare switches at
            // once.
            RampIntensity(m_apStopLights[iSide]->m_fIntensity, bLit, fFrameTime * STOP_LIGHT_RATE);
        }
        const std::uint32_t uHead = TruckLights::GetHeadLightPart(iModel, iSide);
        if (m_apHeadLights[iSide] && uHead < m_uBodyPartCount &&
            m_aBodyParts[uHead].m_eState != TruckBodyPartState::Clean)
        {
            m_apHeadLights[iSide]->m_fIntensity = 0.0f;
        }
    }
}

// The paint's reflection turns with the distance driven, about the truck's own x axis; every paint material
// reads the turn from the vectors it shares with the truck.
void GwVehicle::ScrollReflection(float fFrameTime)
{
    // A standing truck keeps the vectors of its last moving frame.
    if (m_fSpeed == 0.0f)
    {
        return;
    }
    // 30 m/s for one second adds 0.5 rad; a negative speed winds the angle back.
    m_fReflectionAngle += fFrameTime * m_fSpeed * REFLECTION_SCROLL;
    const Math::Matrix34 oWorld = GetOwner().GetWorldMatrix();
    const Math::Matrix34 oRoll(Math::Quaternion(Math::V_VECTOR3_X, m_fReflectionAngle), Vector3());
    // Going into the truck's frame, rolling about x there and coming back gives the same turn
    // expressed in world space.
    const Math::Matrix34 oTurn = oWorld * oRoll * oWorld.GetInverse();
    const Vector3 avColumns[3] = {oTurn.GetAxisX(), oTurn.GetAxisY(), oTurn.GetAxisZ()};
    static const Core::StringId s_aScrollNames[3] = {Core::StringId("ReflectionScrollI"),
                                                     Core::StringId("ReflectionScrollJ"),
                                                     Core::StringId("ReflectionScrollK")};
    // Only the three axes are handed on, with w = 0, because the turn applies to directions and
    // not to points.
    for (int iColumn = 0; iColumn < 3; ++iColumn)
    {
        const Vector3& vColumn = avColumns[iColumn];
        m_pReflectionScroll->SetVector(s_aScrollNames[iColumn],
                                       Vector4(vColumn.x, vColumn.y, vColumn.z, 0.0f));
    }
}
