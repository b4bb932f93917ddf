#pragma once
// The garage's fixed-camera cuts: while current, camera 0 cuts between the fixed cameras placed under the
// level actor "Camera_Truck", in a shuffled order, each shot a few seconds long and drifting slowly along a
// random direction through the fixed camera's position. Owned by the garage manager, which puts it on
// camera 0; camera 0 updates it while it is current.

#include "Corvane/Math/Vector3.h"
#include "Corvane/Qel/QelCameraMode.h"

#include <cstdint>
#include <vector>

namespace Corvane
{
class QelCameraFixed;
}

class RcGarageCameraMode : public Corvane::QelCameraMode
{
public:
    RcGarageCameraMode();

    // Collects the fixed cameras (direct children of "Camera_Truck" with a fixed camera, in child order),
    // shuffles them and starts a shot: with two or more, the camera at index 1 of the shuffled list.
    void Enter(Corvane::QelCamera& oCamera) override;
    // Forgets the cameras.
    void Exit(Corvane::QelCamera& oCamera) override;
    // Runs the shot on by the frame time, the next one once it is over, and places the view on the drift
    // path; a shot whose camera is gone leaves the matrix as it is. 0.
    int Update(Corvane::QelCamera& oCamera) override;
    // The next camera of the list (the same one when there is only one) with a new length and drift.
    void NextShot();

    // Unique ids of the cameras' actors, in shot order.
    const std::vector<std::uint32_t>& GetCameras() const { return m_vCameras; }
    std::uint32_t GetShot() const { return m_uShot; }
    float GetShotRemaining() const { return m_fShotRemaining; }
    const Corvane::Math::Vector3& GetDriftDir() const { return m_vDriftDir; }
    const Corvane::Math::Vector3& GetShotStart() const { return m_vShotStart; }

private:
    // The fixed camera of the current shot, or null.
    Corvane::QelCameraFixed* GetShotCamera() const;

    std::vector<std::uint32_t> m_vCameras;                // unique ids of this stay's fixed cameras, shuffled
    float m_fShotDuration = 5.0f;                         // seconds, the shortest shot
    float m_fShotRandom = 3.0f;                           // seconds a shot may last beyond that
    float m_fDriftSpeed = 0.05f;                          // m/s
    std::uint32_t m_uShot = 0;                            // index of the current shot's camera in m_vCameras
    float m_fShotRemaining = 0.0f;                        // seconds left in the shot
    Corvane::Math::Vector3 m_vDriftDir{1.0f, 0.0f, 0.0f}; // world, unit
    Corvane::Math::Vector3 m_vShotStart;                  // world, where the drift of the shot starts
    float m_fDrift = 0.0f;                                // metres drifted in the shot
};
