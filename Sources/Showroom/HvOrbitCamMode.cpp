#include "Sources/Showroom/HvOrbitCamMode.h"

using namespace Corvane;

HvOrbitCamMode::HvOrbitCamMode() : QelCameraMode(Core::StringId("HvOrbitCamMode")) {}

void HvOrbitCamMode::SetStartView(const Math::Matrix34& oMatrix, float fFov)
{
    m_oStartMatrix = oMatrix;
    m_fStartFov = fFov;
}

void HvOrbitCamMode::Enter(QelCamera& /*oCamera*/)
{
    m_oMatrix = m_oStartMatrix;
    m_fFov = m_fStartFov;
    m_bFree = true;
}
