/*
 * Grows a box by componentwise minimum and maximum from the inverted state Reset leaves.
 */
#include "Platform/SpeedTree/CExtents.h"

#include <algorithm>
#include <cfloat>

namespace SpeedTree
{

CExtents::CExtents()
{
    Reset();
}

bool CExtents::Valid() const
{
    // Equal corners pass, so a single point is a valid box.
    return m_vMin.x <= m_vMax.x && m_vMin.y <= m_vMax.y && m_vMin.z <= m_vMax.z;
}

void CExtents::Reset()
{
    m_vMin = Vec3(FLT_MAX, FLT_MAX, FLT_MAX);
    m_vMax = Vec3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
}

void CExtents::ExpandAround(const Vec3& vPoint)
{
    m_vMin = Vec3(std::min(m_vMin.x, vPoint.x), std::min(m_vMin.y, vPoint.y), std::min(m_vMin.z, vPoint.z));
    m_vMax = Vec3(std::max(m_vMax.x, vPoint.x), std::max(m_vMax.y, vPoint.y), std::max(m_vMax.z, vPoint.z));
}

void CExtents::ExpandAround(const CExtents& oOther, const Vec3& vOffset, float fScale)
{
    // An empty box's corners are huge finite values that would stretch this box enormously.
    if (!oOther.Valid())
    {
        return;
    }
    // A positive scale keeps least and greatest in order, so two corners suffice.
    ExpandAround(oOther.m_vMin * fScale + vOffset);
    ExpandAround(oOther.m_vMax * fScale + vOffset);
}

} // namespace SpeedTree
