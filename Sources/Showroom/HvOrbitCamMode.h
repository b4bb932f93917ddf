#pragma once
// The showroom's orbit camera: a camera mode named "HvOrbitCamMode" that blends between the tour's shot and
// a view circling the presented car. Free while the visitor holds the orbit view, its blend rising toward
// the blend time; cleared, the blend falls back to 0 and the showroom returns to the tour. Owned by the
// showroom, added to camera 0; main thread.

#include "Corvane/Qel/QelCameraMode.h"

namespace Corvane::GameServices
{
class Actor;
}

class HvOrbitCamMode : public Corvane::QelCameraMode
{
public:
    static constexpr float s_fBlendTime = 1.0f; // seconds of a whole blend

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

    // Takes the view it starts from as its own and blends toward the orbit.
    void Enter(Corvane::QelCamera& oCamera) override;

private:
    bool m_bFree = false;
    float m_fBlend = 0.0f;
    Corvane::GameServices::Actor* m_pTarget = nullptr;
    Corvane::Math::Matrix34 m_oStartMatrix;
    float m_fStartFov = 0.0f;
};
