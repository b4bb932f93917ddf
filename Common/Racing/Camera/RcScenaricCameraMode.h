#pragma once
// A player's scenaric mode (mode 8, "Scenaric"): shows one trackside camera of the level, aimed at the
// truck or along the camera's own orientation. The camera-mode manager owns the mode and sets the camera
// it shows before it enters it; a mode without a camera is never entered.

#include "Common/Racing/Camera/RcCameraMode.h"

class RcScenaricCamera;

class RcScenaricCameraMode : public RcCameraMode
{
public:
    using RcCameraMode::RcCameraMode;

    int Update(Corvane::QelCamera& oCamera) override;

    RcScenaricCamera* GetCamera() const { return m_pCamera; }
    void SetCamera(RcScenaricCamera* pCamera) { m_pCamera = pCamera; }

private:
    RcScenaricCamera* m_pCamera = nullptr; // not owned
};
