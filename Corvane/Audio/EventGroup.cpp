/*
 * Load sets the flag that IsLoaded reports and returns 0.
 */
#include "Corvane/Audio/EventGroup.h"

namespace Corvane::Audio
{

int EventGroup::Load()
{
    m_bLoaded = true;
    return 0;
}

} // namespace Corvane::Audio
