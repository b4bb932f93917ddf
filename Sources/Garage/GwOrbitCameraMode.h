#pragma once
// The orbit camera of the menu garage: the eye circles the shown truck at a bounded distance. Owned by
// the garage, which creates it with itself; it keeps the values of the garage's orbit properties (metres,
// world space).

#include "Corvane/Math/Vector3.h"

class GwOrbitCameraMode
{
public:
    float GetMaxDistance() const { return m_fMaxDistance; }
    void SetMaxDistance(float fDistance) { m_fMaxDistance = fDistance; }
    float GetTargetHeight() const { return m_fTargetHeight; }
    void SetTargetHeight(float fHeight) { m_fTargetHeight = fHeight; }
    const Corvane::Math::Vector3& GetStartPosition() const { return m_vStartPosition; }
    void SetStartPosition(const Corvane::Math::Vector3& vPosition) { m_vStartPosition = vPosition; }

private:
    float m_fMaxDistance = 5.0f;                               // upper bound of the eye's distance
    float m_fTargetHeight = 0.8f;                              // height of the look-at point when created
    Corvane::Math::Vector3 m_vStartPosition{0.0f, 3.0f, 0.8f}; // the eye when created: 3 m from the target
};
