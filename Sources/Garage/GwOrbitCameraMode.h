#pragma once
// The orbit camera of the menu garage: the framework's orbit camera, whose maximum distance, start target
// height and start position are the garage's orbit properties (metres, world space). Owned by the garage,
// which creates it with itself.

#include "Common/Racing/Garage/RcOrbitCameraMode.h"

class GwOrbitCameraMode : public RcOrbitCameraMode
{
};
