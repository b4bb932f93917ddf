#pragma once
// The orbit camera of the menu garage: the framework's orbit rig with the garage's own numbers (the distance
// changes by 4 m/s at full deflection, the bodies' speed dies out at a rate of 10 per second), whose maximum
// distance, start target height and start position are the garage's orbit properties (metres, world space).
// Owned by the garage, which creates it with itself; camera 0 updates it while it is current.

#include "Common/Racing/Garage/RcOrbitCameraMode.h"

class GwOrbitCameraMode : public RcOrbitCameraMode
{
public:
    static constexpr float s_fZoomSpeed = 4.0f;    // m/s
    static constexpr float s_fDampingRate = 10.0f; // 1/s

    GwOrbitCameraMode() : RcOrbitCameraMode(s_fZoomSpeed, s_fDampingRate) {}
};
