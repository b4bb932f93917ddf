#pragma once
// The close-up every camera mode of the test drive carries: on the player's toggle the game freezes (a time
// factor of 0), the race music's bus pauses while the boost sounds play on the first bus, a shallow depth
// of field focuses on the car, and a small orbit eye circles it, blended in over 2 s of unscaled time; the
// player zooms and drags it, and after 2 s without input it circles on its own. Held by value by its mode,
// which calls Update after its own update; Cancel ends it at once (the mode's exit and destruction, the
// manager's stop, the race before its start), so that nothing outlives it frozen or muted.

#include "Corvane/Audio/BusSounds.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"

class RcVehicle;

class HvCloseUpState
{
public:
    static constexpr float s_fDefaultDistance = (0.0f + 4.0f) * 0.5f; // m from the car's surface
    static constexpr float s_fMaxDistance = 4.0f;
    static constexpr float s_fZoomStep = 0.2f;
    static constexpr float s_fMaxBlend = 2.0f;
    static constexpr int s_iDofSlot = 3;

    HvCloseUpState() { Init(); }
    ~HvCloseUpState() { Cancel(); }
    HvCloseUpState(const HvCloseUpState&) = delete;
    HvCloseUpState& operator=(const HvCloseUpState&) = delete;

    void Init();
    // The enter, loop and exit sounds (event ids of the car's bank); kept only once an audio driver exists.
    void SetSounds(int iEnter, int iLoop, int iExit);
    // The three sounds from the target car's sound bank, when it has one.
    void LookUpSounds(const RcVehicle* pTarget);
    // Each frame, after the mode's own update: oCamera is the mode's camera matrix, changed in place;
    // oTarget the followed car's world matrix.
    void Update(Corvane::Math::Matrix34& oCamera, const Corvane::Math::Matrix34& oTarget);
    void Cancel();

    bool IsOn() const { return m_bInCloseUp; }
    float GetBlend() const { return m_fBlend; }
    float GetTargetDistance() const { return m_fTargetDistance; }
    float GetDistance() const { return m_fDistance; }
    const Corvane::Math::Vector3& GetEye() const { return m_vEye; }
    // +1 or -1: the way the idle eye circles.
    float GetOrbitDirection() const { return m_fOrbitDirection; }

    bool m_bEnabled = false;       // set by the mode's Enter
    bool m_bSoundsPending = false; // the sounds are still to be looked up

private:
    bool IsInputAllowed() const;
    void Toggle(const Corvane::Math::Vector3& vTarget, const Corvane::Math::Matrix34& oCamera);
    void ReadInput();
    void Place(const Corvane::Math::Matrix34& oTarget);
    void Begin(const Corvane::Math::Vector3& vTarget, const Corvane::Math::Matrix34& oCamera);
    void End();
    void SwitchBuses(bool bCloseUp);
    void StopSound(Corvane::Audio::BusSounds::Handle& hSound);
    // The eye moved by this frame's orbit input, turned into the world by the close-up's axes.
    Corvane::Math::Vector3 OrbitEye(const Corvane::Math::Vector3& vTarget) const;

    bool m_bInCloseUp = false;
    bool m_bDepthOfField = true;
    float m_fIdleTime = 0.0f;    // s without zoom or drag input, at most 5
    float m_fBlockedTime = 0.0f; // s the eye was held back
    float m_fOrbitDirection = 1.0f;
    float m_fDistance = s_fDefaultDistance;
    float m_fTargetDistance = s_fDefaultDistance;
    // The distance's smoothing toward its target.
    float m_fZoomStart = s_fDefaultDistance;
    float m_fZoomElapsed = 0.0f;
    float m_fZoomDuration = 0.2f;
    float m_fBlend = 0.0f; // 0: the mode's own camera, 2: the close-up eye
    int m_iLastPauseCount = 0;
    Corvane::Math::Vector3 m_vRotationInput;
    Corvane::Math::Vector3 m_vEye;
    Corvane::Math::Matrix34 m_oCloseUpMatrix;
    bool m_bHasDriver = false;
    Corvane::Audio::BusSounds::Handle m_hEnter = 0;
    Corvane::Audio::BusSounds::Handle m_hExit = 0;
    Corvane::Audio::BusSounds::Handle m_hLoop = 0;
    int m_iEnterSound = -1;
    int m_iExitSound = -1;
    int m_iLoopSound = -1;
    bool m_bFrozen = false; // this close-up's time factor is on the stack
};
