#pragma once
// The garage's orbit camera: an eye and a look-at point, two small physics bodies held at a distance that
// the player changes by a distance joint, pushed around by four analog axes, the camera looking from the
// one to the other. Owned by the garage manager, which makes the bodies when its level starts; camera 0
// updates it while it is current.

#include "Corvane/Math/Vector3.h"
#include "Corvane/Physics/DistanceJointDesc.h"
#include "Corvane/Qel/QelCameraMode.h"

namespace Corvane::Physics
{
class Actor;
class DistanceJoint;
} // namespace Corvane::Physics

class RcOrbitCameraMode : public Corvane::QelCameraMode
{
public:
    // The input events of the four axes (device 4): side, distance, look-at side, look-at height.
    static constexpr unsigned s_auAxisEvents[4] = {0x80000021u, 0x80000022u, 0x80000023u, 0x80000024u};
    static constexpr float s_fMinDistance = 0.5f; // m

    RcOrbitCameraMode();
    // Destroys the bodies (their joint goes with them).
    ~RcOrbitCameraMode() override;

    // The look-at body at (0, 0, target height), the eye at the start position, and the joint between them
    // at the current distance; once the joint exists the distance becomes the start one. A missing or
    // refused material file (reported), or a body that cannot be made, ends it there.
    virtual void CreateBodies();
    virtual void DestroyBodies();
    // Without both bodies and the joint the mode leaves its matrix as it is. 0, or the joint's refusal.
    int Update(Corvane::QelCamera& oCamera) override;

    float GetDistance() const { return m_fDistance; }
    float GetMaxDistance() const { return m_fMaxDistance; }
    void SetMaxDistance(float fDistance) { m_fMaxDistance = fDistance; }
    float GetTargetHeight() const { return m_fTargetHeight; }
    void SetTargetHeight(float fHeight) { m_fTargetHeight = fHeight; }
    const Corvane::Math::Vector3& GetStartPosition() const { return m_vStartPosition; }
    void SetStartPosition(const Corvane::Math::Vector3& vPosition) { m_vStartPosition = vPosition; }
    Corvane::Physics::Actor* GetTargetBody() const { return m_pTargetBody; }
    Corvane::Physics::Actor* GetCameraBody() const { return m_pCameraBody; }
    Corvane::Physics::DistanceJoint* GetJoint() const { return m_pJoint; }

protected:
    // A rig of other numbers: the distance's change at full deflection (m/s) and the bodies' damping rate
    // (1/s: a body left alone keeps e^(-rate t) of its speed after t seconds).
    RcOrbitCameraMode(float fZoomSpeed, float fDampingRate);

private:
    void SetJointDistance();

    float m_fZoomSpeed;   // m/s at full deflection
    float m_fDampingRate; // 1/s

    float m_fDistance = 3.0f;     // metres between the eye and the look-at point
    float m_fMaxDistance = 5.0f;  // upper bound of the distance
    float m_fTargetHeight = 0.8f; // world height of the look-at point when it is placed
    Corvane::Math::Vector3 m_vStartPosition{0.0f, m_fDistance,
                                            m_fTargetHeight}; // world, where the eye starts
    Corvane::Physics::Actor* m_pTargetBody = nullptr;         // the look-at body, the world's
    Corvane::Physics::Actor* m_pCameraBody = nullptr;         // the eye body, the world's
    Corvane::Physics::DistanceJoint* m_pJoint = nullptr;      // the world's while both bodies exist
    Corvane::Physics::DistanceJointDesc m_JointDesc;          // kept to change the joint every frame
};
