#include "Corvane/Physics/JointDesc.h"

#include "Corvane/Core/DataCheck.h"

namespace Corvane::Physics
{

namespace
{

// A frame needs an axis and a normal that leaves a direction across it.
bool HasFrame(const Math::Vector3& vAxis, const Math::Vector3& vNormal)
{
    constexpr float MIN_LENGTH_SQUARED = 1e-12f;
    return vAxis.LengthSquared() > MIN_LENGTH_SQUARED &&
           vAxis.Cross(vNormal).LengthSquared() > MIN_LENGTH_SQUARED;
}

} // namespace

bool JointDesc::Validate() const
{
    return CV_TEST(m_apActors[0] && m_apActors[1] && m_apActors[0] != m_apActors[1]) &&
           CV_TEST(HasFrame(m_avLocalAxis[0], m_avLocalNormal[0])) &&
           CV_TEST(HasFrame(m_avLocalAxis[1], m_avLocalNormal[1]));
}

} // namespace Corvane::Physics
