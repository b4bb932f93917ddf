/*
 * Adds the world matrix's translation, the projection mode and the field of view to the node's
 * dump line, with a leading space to separate them from what precedes.
 */
#include "Corvane/Graphics/HudList3D.h"

#include <cstdio>

namespace Corvane::Graphics
{

void HudList3D::AppendDumpState(std::string& sLine) const
{
    const Math::Vector3 vAt = m_oWorldMatrix.GetTranslation();
    char szState[160];
    std::snprintf(szState, sizeof(szState), " at=(%g,%g,%g) projection=%d fov=%g", static_cast<double>(vAt.x),
                  static_cast<double>(vAt.y), static_cast<double>(vAt.z), m_iProjectionMode,
                  static_cast<double>(m_fFieldOfView));
    sLine += szState;
}

} // namespace Corvane::Graphics
