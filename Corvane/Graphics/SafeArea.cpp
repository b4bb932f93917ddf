/*
 * Defines the safe area share, which starts at 0.05, or 5% at each edge.
 */
#include "Corvane/Graphics/SafeArea.h"

namespace Corvane::Graphics
{

float g_fSafeArea = 0.05f;

} // namespace Corvane::Graphics
