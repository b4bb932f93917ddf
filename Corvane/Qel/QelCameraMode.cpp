#include "Corvane/Qel/QelCameraMode.h"

#include "Corvane/Qel/QelCamera.h"

namespace Corvane
{

QelCameraMode::~QelCameraMode()
{
    // Each removal takes the camera out of the list.
    while (!m_vCameras.empty())
    {
        m_vCameras.back()->Forget(*this);
    }
}

} // namespace Corvane
