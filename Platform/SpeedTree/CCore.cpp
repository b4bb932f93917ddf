/*
 * Holds the model's out-of-line members, of which only the check of the level-of-detail distances
 * has logic.
 */
#include "Platform/SpeedTree/CCore.h"

namespace SpeedTree
{

CCore::CCore() = default;

CCore::~CCore() = default;

// Written so that a NaN anywhere is refused.
bool CCore::SetLodRange(const SLodProfile& oProfile)
{
    const bool bRising = oProfile.m_fHighDetail < oProfile.m_f3dEnd &&
                         oProfile.m_f3dEnd < oProfile.m_fBillboardStart &&
                         oProfile.m_fBillboardStart < oProfile.m_fBillboardEnd;
    // Comparing with NaN gives false, hence "not at least 0" instead of "below 0".
    if (!bRising || !(oProfile.m_f3dSpan >= 0.0f) || !(oProfile.m_fBillboardSpan >= 0.0f))
    {
        return false;
    }
    m_oLodProfile = oProfile;
    return true;
}

} // namespace SpeedTree
