/*
 * The default hook does nothing, leaving each new material unchanged.
 */
#include "Corvane/Graphics/HHParticlesMaterialWatcher.h"

namespace Corvane::Graphics
{

void HHParticlesMaterialWatcher::OnMaterialCreated(const char*, Material*) {}

} // namespace Corvane::Graphics
