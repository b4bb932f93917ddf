#pragma once
// The engine camera with modes: camera modes are added to it by name, one added mode at a time is current,
// and every frame the camera updates its current mode and shows that mode's matrix, field of view and
// planes through its graphics camera, swayed by the shakes that are running. Without a current mode the
// graphics camera keeps what it showed last (or what a playing camera animation puts there). The engine owns
// its two cameras (QelGameEngine::GetCamera); the modes belong to whoever added them. Main thread.

#include "Corvane/Core/StringId.h"
#include "Corvane/Game/Camera.h"

#include <vector>

namespace Corvane
{

class QelCameraMode;

class QelCamera : public Game::Camera
{
public:
    // A shake of the view that runs for its duration of game time; the flag is kept as it was given and
    // changes nothing headless.
    struct Shake
    {
        float m_fAmplitude; // degrees: the largest turn of the view
        float m_fDuration;  // seconds
        bool m_bFlag;
        float m_fElapsed; // seconds run so far
    };

    QelCamera();
    // The modes still added forget the camera.
    ~QelCamera() override;

    // A mode already added is not added again.
    void AddMode(QelCameraMode* pMode);
    // Makes an added mode current (see QelCameraMode for the hooks called); entering the current mode again
    // calls its hooks again. A null mode or one not added is refused (reported) and changes nothing.
    void EnterMode(QelCameraMode* pMode);
    // Leaves the mode when it is the current one; otherwise nothing happens.
    void ExitMode(QelCameraMode* pMode);
    // Takes out the first added mode of that name, leaving it first when it is current; an unknown name
    // is ignored.
    void RemoveMode(Core::StringId oName);

    QelCameraMode* GetCurrentMode() const { return m_pCurrentMode; }
    // The first added mode of that name, or null.
    QelCameraMode* FindMode(Core::StringId oName) const;
    // In the order they were added.
    const std::vector<QelCameraMode*>& GetModes() const { return m_vModes; }

    // Starts a shake: from this frame's update on the view sways about its own side and up axes, easing in
    // and out over fDuration seconds of game time, by at most fAmplitude degrees; the eye stays where the
    // mode put it. Shakes add up.
    void AddSmoothShake(float fAmplitude, float fDuration, bool bFlag);
    // The shakes still running, in the order they were added.
    const std::vector<Shake>& GetShakes() const { return m_vShakes; }
    void ClearShakes() { m_vShakes.clear(); }

    // The frame's camera work: the current mode's Update; the shakes run on by the game context's frame
    // time (also without a current mode); then the graphics camera takes the mode's results, swayed by the
    // shakes still running.
    void Update();

private:
    friend class QelCameraMode;

    // Takes a mode that is being deleted out of the camera, without calling its hooks.
    void Forget(QelCameraMode& oMode);

    // Shakes past their duration end.
    void RunShakes(float fFrameTime);
    // The matrix shown: oMatrix turned by the running shakes about its own eye.
    Math::Matrix34 GetShakenMatrix(const Math::Matrix34& oMatrix) const;

    std::vector<QelCameraMode*> m_vModes;
    QelCameraMode* m_pCurrentMode = nullptr;
    std::vector<Shake> m_vShakes;
};

} // namespace Corvane
