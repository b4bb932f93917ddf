#pragma once
// The graphics camera a view is drawn from: its placement (a world matrix whose translation is the eye
// and whose -Z axis is the view direction), its field of view and its clip planes. Headless it is the
// record of what the view shows. Owned by its engine camera (Game::Camera), which writes it every frame.

#include "Corvane/Math/Matrix34.h"

namespace Corvane::Graphics
{

class Camera
{
public:
    const Math::Matrix34& GetMatrix() const { return m_oMatrix; }
    void SetMatrix(const Math::Matrix34& oMatrix) { m_oMatrix = oMatrix; }
    // Radians.
    float GetFov() const { return m_fFov; }
    void SetFov(float fFov) { m_fFov = fFov; }
    // Metres from the eye.
    float GetNearPlane() const { return m_fNear; }
    float GetFarPlane() const { return m_fFar; }
    void SetPlanes(float fNear, float fFar)
    {
        m_fNear = fNear;
        m_fFar = fFar;
    }

private:
    Math::Matrix34 m_oMatrix;
    float m_fFov = 1.04719758f; // 60 degrees
    float m_fNear = 1.0f;
    float m_fFar = 1000.0f;
};

} // namespace Corvane::Graphics
