/*
 * Eases a camera mode's matrix toward an orbiting close-up of its target car and back, while the
 * game's time is stopped. Each Update reads the input or the toggle, lets Place move the eye
 * around the car, then blends the close-up matrix into the camera it was given. Place runs on
 * every update, so the eye and matrix it keeps carry over from one frame to the next. Begin and
 * End are a pair around the frozen time, the sounds and the depth of field, and Cancel runs the
 * same ending at once. Sounds stay silent until LookUpSounds has found a bank and a driver.
 */
#include "Sources/Showroom/HvCloseUpState.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/BankSound.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "Corvane/Qel/QelDof.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Sources/Showroom/LinkedPhysicCapsule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace Corvane;
using Math::Vector3;

namespace
{

// The close-up's events: the toggle (mouse button 2, pad button 18), the wheel and the drag.
constexpr int TOGGLE_MOUSE = 165, TOGGLE_PAD = 132, DRAG = 168, ZOOM_IN = 169, ZOOM_OUT = 170;
constexpr int POINTER_X = 163, POINTER_Y = 164;
constexpr int ENTER_BUS = 1, EXIT_BUS = 2;
constexpr float SOUND_MIN_DISTANCE = 50.0f, SOUND_MAX_DISTANCE = 500.0f;          // m
// The idle clock is held at 5 s, above both thresholds, so the cap never changes which of them has
// passed.
constexpr float IDLE_CAP = 5.0f, IDLE_ORBIT_AFTER = 2.0f, SLOW_ZOOM_AFTER = 1.0f; // s
// OrbitEye multiplies this by 8 to 16, so the idle circling moves the eye at 0.6 to 1.2 m/s.
constexpr float IDLE_ORBIT_RATE = 0.075f;
constexpr float FLOOR_CLEARANCE = 0.3f; // m above the car's origin
constexpr float WALL_CLEARANCE = 0.3f;  // m short of a wall
constexpr float CAPSULE_REACH = 100.0f; // m out from the eye, where the ray toward the car starts
constexpr float BLOCKED_REVERSE = 0.5f; // s held by a wall before the circling turns round
// 0.9 is an axis about 64 degrees above the horizontal. Nearer the vertical, the look-at would run
// out of a usable sideways direction, as its up vector is the world's Z.
constexpr float STEEPEST = 0.9f;        // the view axis's largest upward share
constexpr std::uint32_t CAPSULE_MASK = 1u << LinkedPhysicCapsule::s_iCollisionGroup;
constexpr std::uint32_t WALL_MASK = 1u; // the level's static geometry
const Core::VirtualPath s_oEnter("DATA:/SOUNDS/BOOST/BOOST_ACTIVATION.CAF");
const Core::VirtualPath s_oLoop("DATA:/SOUNDS/BOOST/BOOST_LOOP.CAF");
const Core::VirtualPath s_oExit("DATA:/SOUNDS/RACING/LONGPSHIT.CAF");

// Whether the event's flag is set for any local player.
bool ForAnyPlayer(int iEvent, bool Input::InputManager::EventState::*pFlag)
{
    const Input::InputManager& oInput = Input::InputManager::GetInstance();
    for (int iPlayer = 0; iPlayer < Input::InputManager::s_iMaxPlayers; ++iPlayer)
    {
        // The member pointer picks the field: m_bPressed for the toggle and the zoom steps,
        // m_bDown for the drag, which acts for as long as it is held.
        if (oInput.GetEvent(iEvent, iPlayer).*pFlag)
        {
            return true;
        }
    }
    return false;
}

bool IsPressedByAnyPlayer(int iEvent)
{
    return ForAnyPlayer(iEvent, &Input::InputManager::EventState::m_bPressed);
}

bool IsDownForAnyPlayer(int iEvent)
{
    return ForAnyPlayer(iEvent, &Input::InputManager::EventState::m_bDown);
}

int GetPauseCounter()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    // Without an engine the count is 0, which IsInputAllowed takes as not paused.
    return pEngine ? pEngine->GetPauseCounter() : 0;
}

// The frame step for everything here. Begin pushes a time factor of 0, so a step scaled by it
// would stop the orbit, the zoom and the blend.
float GetUnscaledTime()
{
    return QelGameContext::GetInstance().GetUnmodifiedTime();
}

Audio::AudioDriver* GetDriver()
{
    return Audio::AudioDriver::GetInstance();
}

// Each axis and the translation blended apart, as the close-up eases in and out.
Math::Matrix34 LerpMatrix(const Math::Matrix34& oFrom, const Math::Matrix34& oTo, float fShare)
{
    const auto Lerp = [fShare](const Vector3& vFrom, const Vector3& vTo)
    { return vFrom + (vTo - vFrom) * fShare; };
    // A share of 0 gives oFrom back, which is how Update leaves the mode's own view alone while
    // m_fBlend is 0.
    return Math::Matrix34(Lerp(oFrom.GetAxisX(), oTo.GetAxisX()), Lerp(oFrom.GetAxisY(), oTo.GetAxisY()),
                          Lerp(oFrom.GetAxisZ(), oTo.GetAxisZ()),
                          Lerp(oFrom.GetTranslation(), oTo.GetTranslation()));
}

Vector3 Normalised(const Vector3& v)
{
    const float fLength = v.Length();
    // A zero vector stays zero instead of being divided by its length.
    return fLength > 0.0f ? v / fLength : Vector3();
}

// The closest hit of the segment among the shapes of the mask: false on a miss, vHit unchanged.
bool CastSegment(const Vector3& vFrom, const Vector3& vTo, std::uint32_t uMask,
                 Physics::PhysicsManager::RaycastShapes eShapes, Vector3& vHit)
{
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    Physics::RaycastHit oHit;
    // No physics manager counts as a miss too, so the caller keeps what it had in vHit. Place
    // relies on this when it passes its eye as the result.
    if (!pPhysics ||
        !pPhysics->RaycastClosest(Physics::Ray::BuildFromSegment(vFrom, vTo), uMask, oHit, eShapes))
    {
        return false;
    }
    vHit = oHit.m_vPoint;
    return true;
}

} // namespace

void HvCloseUpState::Init()
{
    m_bEnabled = false;
    m_bSoundsPending = false;
    m_bInCloseUp = false;
    m_bDepthOfField = true;
    m_fIdleTime = 0.0f;
    m_fBlockedTime = 0.0f;
    m_fOrbitDirection = 1.0f;
    m_fDistance = m_fTargetDistance = m_fZoomStart = s_fDefaultDistance;
    m_fZoomElapsed = 0.0f;
    m_fZoomDuration = 0.2f;
    m_fBlend = 0.0f;
    m_iLastPauseCount = 0;
    m_vRotationInput = m_vEye = Vector3();
    m_oCloseUpMatrix = Math::Matrix34();
}

void HvCloseUpState::SetSounds(int iEnter, int iLoop, int iExit)
{
    m_bHasDriver = GetDriver() != nullptr;
    // Without a driver the sounds stay pending, and HvCloseUpMode asks again after its next
    // update.
    if (m_bHasDriver)
    {
        m_iEnterSound = iEnter;
        m_iLoopSound = iLoop;
        m_iExitSound = iExit;
        m_bSoundsPending = false;
    }
}

void HvCloseUpState::LookUpSounds(const RcVehicle* pTarget)
{
    const GameServices::BankSound* pBank =
        pTarget ? pTarget->GetOwner().GetComponent<GameServices::BankSound>() : nullptr;
    if (pBank)
    {
        SetSounds(pBank->GetResource(s_oEnter), pBank->GetResource(s_oLoop), pBank->GetResource(s_oExit));
    }
}

// A pause, a menu or a message box holds the close-up as it is.
bool HvCloseUpState::IsInputAllowed() const
{
    // The pause count of the previous update must be 0 as well, so the first update after a pause
    // still ignores input and a press that ended the pause cannot also toggle the close-up.
    return m_bEnabled && !QelGuiManager::GetInstance().HasCurrentMenu() &&
           !Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped() && GetPauseCounter() == 0 &&
           m_iLastPauseCount == 0;
}

void HvCloseUpState::Update(Math::Matrix34& oCamera, const Math::Matrix34& oTarget)
{
    // Taken once, so the input and the blend below follow the same answer for the whole update.
    const bool bInput = IsInputAllowed();
    if (!bInput)
    {
        // Place applies the rotation on every update, so a leftover one would keep turning the eye
        // during a pause or a menu.
        m_vRotationInput = Vector3();
    }
    else if (IsPressedByAnyPlayer(TOGGLE_MOUSE) || IsPressedByAnyPlayer(TOGGLE_PAD))
    {
        Toggle(oTarget.GetTranslation(), oCamera);
    }
    else
    {
        ReadInput();
    }
    Place(oTarget);
    if (m_bInCloseUp && m_bDepthOfField)
    {
        QelDof::SetFocus(s_iDofSlot, oTarget.GetTranslation());
    }
    if (bInput)
    {
        // The blend counts seconds, up while in the close-up and down after it, and half of it is
        // the share: 1 s in, the view is halfway to the close-up.
        m_fBlend =
            std::clamp(m_fBlend + (m_bInCloseUp ? 1.0f : -1.0f) * GetUnscaledTime(), 0.0f, s_fMaxBlend);
    }
    oCamera = LerpMatrix(oCamera, m_oCloseUpMatrix, m_fBlend * 0.5f);
    m_iLastPauseCount = GetPauseCounter();
}

void HvCloseUpState::Toggle(const Vector3& vTarget, const Math::Matrix34& oCamera)
{
    m_bInCloseUp = !m_bInCloseUp;
    // Comes before Begin and End, so that the bus each of them plays its sound on is already
    // resumed.
    SwitchBuses(m_bInCloseUp);
    if (m_bInCloseUp)
    {
        Begin(vTarget, oCamera);
    }
    else
    {
        End();
    }
    // Reads input in the same update, so the idle circling that Begin prepares starts without a
    // frame's delay.
    ReadInput();
}

// The music's bus pauses while the boost sounds' bus plays, and the other way round.
void HvCloseUpState::SwitchBuses(bool bCloseUp)
{
    if (Audio::AudioDriver* pDriver = m_bHasDriver ? GetDriver() : nullptr)
    {
        Audio::BusSounds& oBuses = pDriver->GetBusSounds();
        if (bCloseUp)
        {
            oBuses.PauseBus(EXIT_BUS);
            oBuses.ResumeBus(ENTER_BUS);
        }
        else
        {
            oBuses.ResumeBus(EXIT_BUS);
            oBuses.PauseBus(ENTER_BUS);
        }
    }
}

void HvCloseUpState::ReadInput()
{
    // On the way out the last rotation is kept, so the eye goes on moving while the view blends
    // back.
    if (!m_bInCloseUp)
    {
        return;
    }
    const float fDt = GetUnscaledTime();
    if (m_fZoomDuration > 0.0f && m_fZoomElapsed < m_fZoomDuration)
    {
        m_fZoomElapsed = std::min(m_fZoomElapsed + fDt, m_fZoomDuration);
        // As the block at the end restarts the smoothing while a gap remains, each frame covers
        // step / duration of what is left: with a 0.015 s step and 0.075 s, a fifth of the gap. A
        // step longer than the duration closes it whole.
        m_fDistance = m_fZoomStart + (m_fTargetDistance - m_fZoomStart) * (m_fZoomElapsed / m_fZoomDuration);
    }
    m_vRotationInput = Vector3();
    m_fIdleTime = std::min(m_fIdleTime + fDt, IDLE_CAP);
    if (IsPressedByAnyPlayer(ZOOM_IN))
    {
        // The distance is measured from the car's body, not its origin, so 0 is a valid target.
        m_fTargetDistance = std::max(m_fTargetDistance - s_fZoomStep, 0.0f);
        m_fIdleTime = 0.0f;
    }
    else if (IsPressedByAnyPlayer(ZOOM_OUT))
    {
        m_fTargetDistance = std::min(m_fTargetDistance + s_fZoomStep, s_fMaxDistance);
        m_fIdleTime = 0.0f;
    }
    if (IsDownForAnyPlayer(DRAG))
    {
        const Input::InputManager& oInput = Input::InputManager::GetInstance();
        const float fX = oInput.GetEvent(POINTER_X, 0).m_fValue;
        const float fY = -oInput.GetEvent(POINTER_Y, 0).m_fValue;
        m_vRotationInput = Vector3(fX, fY, 0.0f) * fDt;
        m_fIdleTime = 0.0f;
        // The drag's sideways direction is remembered, and the idle circling later carries on the
        // same way.
        m_fOrbitDirection = fX >= 0.0f ? 1.0f : -1.0f;
    }
    // Past 2 s without a zoom or a drag, the eye circles by itself and the zoom returns to the
    // default distance, at the slow rate since the idle time is also over 1 s.
    if (m_fIdleTime > IDLE_ORBIT_AFTER)
    {
        m_vRotationInput = Vector3(IDLE_ORBIT_RATE * m_fOrbitDirection * fDt, 0.0f, 0.0f);
        m_fTargetDistance = s_fDefaultDistance;
    }
    if (m_fTargetDistance != m_fDistance)
    {
        // A new target restarts the smoothing from where the distance is.
        m_fZoomStart = m_fDistance;
        m_fZoomElapsed = 0.0f;
        m_fZoomDuration = m_fIdleTime > SLOW_ZOOM_AFTER ? 1.0f : 0.075f;
    }
}

Vector3 HvCloseUpState::OrbitEye(const Vector3& vTarget) const
{
    const float fShare =
        std::clamp((m_oCloseUpMatrix.GetTranslation() - vTarget).Length() / 4.0f, 0.0f, 1.0f);
    // The eye moves faster from further off: 8 at the car's origin, 12 at 2 m, 16 from 4 m on. The
    // step follows the close-up's own axes and is straight; Place then sets the distance again.
    const float fSpeed = 16.0f * fShare + 8.0f * (1.0f - fShare);
    return m_vEye + m_oCloseUpMatrix.TransformVector(m_vRotationInput * fSpeed);
}

void HvCloseUpState::Place(const Math::Matrix34& oTarget)
{
    const Vector3 vTarget = oTarget.GetTranslation();
    Vector3 vEye = OrbitEye(vTarget);
    Math::Matrix34 oLook;
    BuildLookAtMatrix(oLook, vTarget, vEye, Vector3(0.0f, 0.0f, 1.0f));
    // Tested on the trial eye: if it ends up too steep, only the vertical part of the movement is
    // dropped and the sideways part still counts.
    if (oLook.GetAxisZ().z > STEEPEST)
    {
        m_vRotationInput.y = 0.0f;
        vEye = OrbitEye(vTarget);
    }
    // The distance counts from the car's body, where a ray from far out toward the car meets its capsule.
    CastSegment(vEye + Normalised(vEye - vTarget) * CAPSULE_REACH, vTarget, CAPSULE_MASK,
                Physics::PhysicsManager::E_RAYCAST_DYNAMIC_SHAPES, vEye);
    // Kept squared, from before the eye is moved out, to compare with the wall below.
    const float fSurface = (vEye - vTarget).LengthSquared();
    vEye = vEye + Normalised(vEye - vTarget) * m_fDistance;
    vEye.z = std::max(vEye.z, vTarget.z + FLOOR_CLEARANCE);
    // A wall between the car and the eye brings the eye in front of it, unless that is inside the body:
    // then the eye stays where it was, and held there long enough it circles the other way.
    const Vector3 vAway = Normalised(vEye - vTarget);
    Vector3 vWall;
    // With the body's surface at 1.2 m and a distance of 3 m, the eye is at 4.2 m and the ray
    // reaches 4.5 m. A wall at 2.5 m puts the eye at 2.2 m; one at 1.4 m would put it at 1.1 m,
    // inside the body, so the previous eye is kept.
    if (CastSegment(vTarget, vEye + vAway * WALL_CLEARANCE, WALL_MASK,
                    Physics::PhysicsManager::E_RAYCAST_STATIC_SHAPES, vWall))
    {
        const Vector3 vShort = vWall - vAway * WALL_CLEARANCE;
        if (fSurface < (vShort - vTarget).LengthSquared())
        {
            vEye = vShort;
        }
        else
        {
            vEye = m_vEye;
            m_fBlockedTime += GetUnscaledTime();
        }
    }
    m_vEye = vEye;
    BuildLookAtMatrix(m_oCloseUpMatrix, vTarget, m_vEye, Vector3(0.0f, 0.0f, 1.0f));
    if (m_fBlockedTime > BLOCKED_REVERSE)
    {
        m_fBlockedTime = 0.0f;
        m_fOrbitDirection = -m_fOrbitDirection;
    }
}

void HvCloseUpState::Begin(const Vector3& vTarget, const Math::Matrix34& oCamera)
{
    if (Audio::AudioDriver* pDriver = m_bHasDriver ? GetDriver() : nullptr)
    {
        Audio::BusSounds& oBuses = pDriver->GetBusSounds();
        StopSound(m_hExit);
        m_hEnter = pDriver->PlayOnBus(ENTER_BUS, m_iEnterSound,
                                      {1.0f, SOUND_MIN_DISTANCE, SOUND_MAX_DISTANCE, false});
        // The loop's handle outlives a close-up: while it is still valid the sound is set going
        // again instead of a second one being started.
        if (oBuses.IsValid(m_hLoop))
        {
            oBuses.SetState(m_hLoop, Audio::BusSounds::s_iStateGo);
        }
        else
        {
            m_hLoop = pDriver->PlayOnBus(ENTER_BUS, m_iLoopSound,
                                         {0.5f, SOUND_MIN_DISTANCE, SOUND_MAX_DISTANCE, true});
        }
    }
    QelGameContext::GetInstance().PushTimeFactor(0.0f);
    // Records that the time factor was pushed, so End pops it exactly once.
    m_bFrozen = true;
    // Starts from the camera only when nothing of an earlier close-up is still blended in.
    // Reopened halfway out, it keeps its own eye, so the view does not jump.
    if (m_fBlend <= 0.0f)
    {
        m_vEye = oCamera.GetTranslation();
        m_oCloseUpMatrix = oCamera;
    }
    // Already past the 2 s threshold, so the circling begins at once.
    m_fIdleTime = 2.5f;
    m_fBlockedTime = 0.0f;
    m_fTargetDistance = m_fDistance = m_fZoomStart = s_fDefaultDistance;
    // Marks the smoothing as finished, as the distance already equals its target.
    m_fZoomElapsed = m_fZoomDuration;
    if (m_bDepthOfField)
    {
        QelDof::Activate("CSVeryCloseUp", s_iDofSlot, vTarget);
    }
}

void HvCloseUpState::StopSound(Audio::BusSounds::Handle& hSound)
{
    Audio::AudioDriver* pDriver = GetDriver();
    if (pDriver && pDriver->GetBusSounds().IsValid(hSound))
    {
        pDriver->GetBusSounds().SetState(hSound, Audio::BusSounds::s_iStateStopped);
    }
}

void HvCloseUpState::End()
{
    if (Audio::AudioDriver* pDriver = m_bHasDriver ? GetDriver() : nullptr)
    {
        StopSound(m_hEnter);
        StopSound(m_hLoop);
        m_hExit =
            pDriver->PlayOnBus(EXIT_BUS, m_iExitSound, {1.0f, SOUND_MIN_DISTANCE, SOUND_MAX_DISTANCE, false});
    }
    if (m_bFrozen)
    {
        QelGameContext::GetInstance().PopTimeFactor();
        m_bFrozen = false;
    }
    if (m_bDepthOfField)
    {
        QelDof::Desactivate(s_iDofSlot);
    }
}

void HvCloseUpState::Cancel()
{
    if (m_bInCloseUp)
    {
        m_bInCloseUp = false;
        SwitchBuses(false);
        End();
    }
    // Drops the blend with no easing, even when the close-up was already on its way out, and makes
    // the next Begin start from the camera again.
    m_fBlend = 0.0f;
}
