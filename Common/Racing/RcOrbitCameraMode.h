#pragma once
// The garage's orbit camera: an eye and a look-at point held at a distance that the player changes, the
// eye circling the presented truck. Owned by the garage manager; camera 0 updates it while it is current.

#include "Corvane/Math/Vector3.h"

class RcOrbitCameraMode
{
public:
    float GetMaxDistance() const { return m_fMaxDistance; }
    void SetMaxDistance(float fDistance) { m_fMaxDistance = fDistance; }
    float GetTargetHeight() const { return m_fTargetHeight; }
    void SetTargetHeight(float fHeight) { m_fTargetHeight = fHeight; }
    const Corvane::Math::Vector3& GetStartPosition() const { return m_vStartPosition; }
    void SetStartPosition(const Corvane::Math::Vector3& vPosition) { m_vStartPosition = vPosition; }

private:
    float m_fDistance = 3.0f;     // metres between the eye and the look-at point
    float m_fMaxDistance = 5.0f;  // upper bound of the distance
    float m_fTargetHeight = 0.8f; // world height of the look-at point when it is placed
    Corvane::Math::Vector3 m_vStartPosition{0.0f, m_fDistance,
                                            m_fTargetHeight}; // world, where the eye starts
};
