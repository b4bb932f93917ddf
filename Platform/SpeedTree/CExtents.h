#pragma once
// A box along the forest's axes: a tree's bounds around its base, or a cell's around its instances. A new
// box is empty: its least corner is the largest finite float and its greatest the most negative one, so
// that the first point taken in becomes both.

#include "Platform/SpeedTree/Vec3.h"

namespace SpeedTree
{

class CExtents
{
public:
    CExtents();
    CExtents(const Vec3& vMin, const Vec3& vMax) : m_vMin(vMin), m_vMax(vMax) {}

    const Vec3& Min() const { return m_vMin; }
    const Vec3& Max() const { return m_vMax; }
    // False for the empty box (nothing taken in), and for a box whose least corner lies above its greatest.
    bool Valid() const;

    void Reset();
    void ExpandAround(const Vec3& vPoint);
    // Takes in oOther scaled about the origin by fScale (above 0) and moved by vOffset; an empty oOther adds
    // nothing.
    void ExpandAround(const CExtents& oOther, const Vec3& vOffset, float fScale);

private:
    Vec3 m_vMin;
    Vec3 m_vMax;
};

} // namespace SpeedTree
