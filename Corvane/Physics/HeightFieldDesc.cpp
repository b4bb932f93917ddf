/*
 * Checks a height grid from its sizes up, reading the heights only once their count fits.
 */
#include "Corvane/Physics/HeightFieldDesc.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Physics
{

bool HeightFieldDesc::IsUsable() const
{
    const bool bGrid = m_iColumns >= 2 && m_iRows >= 2 && m_fSpacingX > 0.0f && m_fSpacingY > 0.0f &&
                       std::isfinite(m_fSpacingX) && std::isfinite(m_fSpacingY);
    // bGrid goes first, so no negative count reaches the casts; 3 columns by 2 rows need 6
    // heights.
    return bGrid &&
           m_vHeights.size() == static_cast<std::size_t>(m_iColumns) * static_cast<std::size_t>(m_iRows) &&
           std::all_of(m_vHeights.begin(), m_vHeights.end(),
                       [](float fHeight) { return std::isfinite(fHeight); });
}

} // namespace Corvane::Physics
