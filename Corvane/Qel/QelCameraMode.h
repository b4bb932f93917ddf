#pragma once
// One way of placing an engine camera (a chase view, a fixed shot, an orbit): a named mode with the camera
// matrix, field of view and clip planes it computes. Modes are added to a QelCamera, which enters one of
// them at a time and calls its Update every frame; whoever made a mode owns it. A mode deleted while still
// added to a camera leaves that camera first.

#include "Corvane/Core/StringId.h"
#include "Corvane/Math/Matrix34.h"

#include <vector>

namespace Corvane
{

class QelCamera;

class QelCameraMode
{
public:
    explicit QelCameraMode(Core::StringId oName) : m_oName(oName) {}
    QelCameraMode(const QelCameraMode&) = delete;
    QelCameraMode& operator=(const QelCameraMode&) = delete;
    virtual ~QelCameraMode();

    // The camera's hooks, in the engine's slot order. EnterMode calls PreEnter, then Overrided on the mode it
    // replaces, makes this mode current and calls Enter; ExitMode calls PreExit, clears the current mode and
    // calls Exit. The base versions do nothing.
    virtual void PreEnter(QelCamera& /*oCamera*/) {}
    virtual void Enter(QelCamera& /*oCamera*/) {}
    virtual void Overrided(QelCamera& /*oCamera*/, QelCameraMode& /*oOther*/) {}
    virtual void PreExit(QelCamera& /*oCamera*/) {}
    virtual void Exit(QelCamera& /*oCamera*/) {}
    // Every frame while current: computes the matrix, field of view and planes the camera shows. 0.
    virtual int Update(QelCamera& /*oCamera*/) { return 0; }
    // Puts the view straight behind what it follows; the base mode has nothing to centre.
    virtual void CenterView(QelCamera& /*oCamera*/) {}
    // Forgets what the mode kept from its last stay; the base mode keeps nothing.
    virtual void Reset() {}

    Core::StringId GetName() const { return m_oName; }
    // World space: the eye at the translation, looking along -Z.
    const Math::Matrix34& GetMatrix() const { return m_oMatrix; }
    // Radians.
    float GetFov() const { return m_fFov; }
    // Metres from the eye.
    float GetNearPlane() const { return m_fNear; }
    float GetFarPlane() const { return m_fFar; }

protected:
    Math::Matrix34 m_oMatrix;
    float m_fFov = 1.04719758f; // 60 degrees, until the mode sets its own
    float m_fNear = 1.0f;
    float m_fFar = 1000.0f;

private:
    friend class QelCamera;

    Core::StringId m_oName;
    std::vector<QelCamera*> m_vCameras; // the cameras the mode is added to
};

} // namespace Corvane
