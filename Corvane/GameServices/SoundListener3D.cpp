/*
 * Stores the latest placement and counts calls; the flag changes nothing.
 */
#include "Corvane/GameServices/SoundListener3D.h"

namespace Corvane::GameServices
{

void SoundListener3D::Place(const Math::Matrix34& oMatrix, bool)
{
    m_oPlacement = oMatrix;
    ++m_iPlacements;
}

} // namespace Corvane::GameServices
