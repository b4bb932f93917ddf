#pragma once
// The showroom's orbit camera: a camera mode named "HvOrbitCamMode" that blends between the tour's shot and
// a view circling the presented car. Free while the visitor holds the orbit view, its blend rising toward
// the blend time; cleared, the blend falls back to 0 and the showroom returns to the tour. The visitor drags
// it round (events 168, 163, 164) and zooms it (169, 170); left alone five seconds it circles by itself. The
// eye keeps its distance from the car's capsule, stays above the floor and stops short of the walls. Owned
// by the showroom, added to camera 0; runs in the camera's update; main thread.

#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/Qel/QelCameraMode.h"

namespace Corvane::GameServices
{
class Actor;
}

class HvOrbitCamMode : public Corvane::QelCameraMode
{
public:
    static constexpr float s_fBlendTime = 1.0f;          // seconds of a whole blend
    static constexpr float s_fDefaultDistance = 6.5f;    // m from the car's body
    static constexpr float s_fZoomStep = 0.5f;           // m a wheel notch
    static constexpr float s_fMaxDistance = 10.0f;       // m
    static constexpr float s_fIdleCircling = 5.0f;       // seconds without input before the view circles
    static constexpr float s_fOrbitFov = 0.785398163f;   // radians
    static constexpr float s_fTargetHeight = 0.5f;       // m above the target actor's origin
    static constexpr float s_fFloorClearance = 0.3f;     // m above the target actor's origin
    static constexpr float s_fWallClearance = 0.3f;      // m short of a wall
    static constexpr unsigned s_uCapsuleMask = 1u << 10; // the cars' capsules
    static constexpr unsigned s_uWallMask = 1u;          // the level's static geometry

    HvOrbitCamMode();

    // Free: the view blends toward the orbit; not free: back toward the tour.
    void SetFree(bool bFree) { m_bFree = bFree; }
    bool IsFree() const { return m_bFree; }
    // Seconds, 0 (the tour's view) to the blend time (the orbit's).
    void SetBlend(float fBlend) { m_fBlend = fBlend; }
    float GetBlend() const { return m_fBlend; }
    // The actor the view circles.
    void SetTarget(Corvane::GameServices::Actor* pTarget) { m_pTarget = pTarget; }
    Corvane::GameServices::Actor* GetTarget() const { return m_pTarget; }
    // The view it blends from: the shot's matrix and field of view (radians).
    void SetStartView(const Corvane::Math::Matrix34& oMatrix, float fFov);

    // Takes the camera's view as its own; from a blend at 0 the orbit starts at the shot's eye (turned
    // 22.5 degrees about Y when the shot looks almost straight down), idle, at the default distance.
    void Enter(Corvane::QelCamera& oCamera) override;
    // The visitor's input, the orbit's step, the blend and the blended view and field of view. 0.
    int Update(Corvane::QelCamera& oCamera) override;

    // The point swung from B to A round the pivot Q: the horizontal direction turned and the radius and
    // height interpolated; B at t = 0, A at t = 1.
    static Corvane::Math::Vector3 InterpolateAroundPivot(const Corvane::Math::Vector3& vQ,
                                                         const Corvane::Math::Vector3& vB,
                                                         const Corvane::Math::Vector3& vA, float fT);
    // The camera at vEye looking at vTarget, Z up (its -Z axis toward the target).
    static Corvane::Math::Matrix34 LookAt(const Corvane::Math::Vector3& vEye,
                                          const Corvane::Math::Vector3& vTarget);

    float GetDistance() const { return m_fDistance; }
    float GetTargetDistance() const { return m_fTargetDistance; }
    float GetIdleTime() const { return m_fIdleTime; }
    float GetAutoDirection() const { return m_fAutoDirection; }
    const Corvane::Math::Vector3& GetEye() const { return m_vEye; }
    const Corvane::Math::Matrix34& GetOrbitMatrix() const { return m_oOrbitMatrix; }

private:
    // The distance's smoothing toward the zoom's: linear over its duration from where it was asked.
    struct Smoother
    {
        float m_fStart = s_fDefaultDistance;
        float m_fCurrent = s_fDefaultDistance;
        float m_fTarget = s_fDefaultDistance;
        float m_fDuration = 0.2f; // s
        float m_fElapsed = 0.0f;  // s
        void Restart(float fValue);
        void SetTarget(float fTarget, float fDuration);
        float Advance(float fTime);
    };

    void UpdateInput(float fFrameTime);
    void UpdateOrbit(const Corvane::Math::Matrix34& oTarget, const Corvane::Math::Matrix34& oView,
                     float fFrameTime);
    Corvane::Math::Vector3 GetTargetPoint() const;

    Corvane::GameServices::Actor* m_pTarget = nullptr;
    bool m_bFree = false;
    float m_fIdleTime = 0.0f;                     // s since the last zoom or drag, up to 6
    float m_fBlockedTime = 0.0f;                  // s a wall stopped the eye
    float m_fAutoDirection = 1.0f;                // +1 or -1: the circling's way round
    float m_fDistance = s_fDefaultDistance;       // m from the car's body
    float m_fTargetDistance = s_fDefaultDistance; // m, asked by the zoom
    float m_fBlend = 0.0f;
    Smoother m_oDistanceSmoother;
    Corvane::Math::Vector3 m_vRotationInput; // this frame's eye move, camera axes (x sideways, y up)
    Corvane::Math::Vector3 m_vEye;           // world
    Corvane::Math::Matrix34 m_oOrbitMatrix;  // world: the orbit's own view
    Corvane::Math::Matrix34 m_oStartMatrix;  // world: the shot's view when the orbit began
    float m_fStartFov = 0.0f;                // radians
};
