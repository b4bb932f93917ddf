#pragma once
// The engine camera with modes: camera modes are added to it by name, one added mode at a time is current,
// and every frame the camera updates its current mode and shows that mode's matrix, field of view and
// planes through its graphics camera. Without a current mode the graphics camera keeps what it showed last
// (or what a playing camera animation puts there). The engine owns its two cameras
// (QelGameEngine::GetCamera); the modes belong to whoever added them. Main thread.

#include "Corvane/Core/StringId.h"
#include "Corvane/Game/Camera.h"

#include <vector>

namespace Corvane
{

class QelCameraMode;

class QelCamera : public Game::Camera
{
public:
    QelCamera() = default;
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

    // The frame's camera work: the current mode's Update, then the graphics camera takes its results.
    void Update();

private:
    friend class QelCameraMode;

    // Takes a mode that is being deleted out of the camera, without calling its hooks.
    void Forget(QelCameraMode& oMode);

    std::vector<QelCameraMode*> m_vModes;
    QelCameraMode* m_pCurrentMode = nullptr;
};

} // namespace Corvane
