#include "Corvane/Math/OrientedBox.h"

namespace Corvane::Math
{

OrientedBox OrientedBox::BuildFromSphere(const Vector3& vCentre, float fRadius, const Matrix34& oFrame)
{
    OrientedBox oBox;
    oBox.m_vCentre = oFrame.TransformPoint(vCentre);
    const std::array<Vector3, 3> avAxes = {oFrame.GetAxisX(), oFrame.GetAxisY(), oFrame.GetAxisZ()};
    float afHalf[3] = {};
    for (std::size_t i = 0; i < avAxes.size(); ++i)
    {
        const float fLength = avAxes[i].Length();
        // A flattened axis keeps the unit axis it had: the box is then flat along it.
        if (fLength > 0.0f)
        {
            oBox.m_avAxes[i] = avAxes[i] * (1.0f / fLength);
        }
        afHalf[i] = fRadius * fLength;
    }
    oBox.m_vHalfExtents = Vector3(afHalf[0], afHalf[1], afHalf[2]);
    return oBox;
}

} // namespace Corvane::Math
