/*
 * Copies vectors, quaternions and poses component by component between the engine's types and
 * Bullet's, without normalising or checking; the pose conversions reuse the vector ones.
 */
#include "Corvane/Physics/BulletMath.h"

namespace Corvane::Physics
{

btVector3 ToBullet(const Math::Vector3& vVector)
{
    return btVector3(vVector.x, vVector.y, vVector.z);
}

Math::Vector3 ToEngine(const btVector3& vVector)
{
    return Math::Vector3(vVector.x(), vVector.y(), vVector.z());
}

btQuaternion ToBullet(const Math::Quaternion& qRotation)
{
    // Bullet takes w last, so no rotation is (0, 0, 0, 1).
    return btQuaternion(qRotation.x, qRotation.y, qRotation.z, qRotation.w);
}

Math::Quaternion ToEngine(const btQuaternion& qRotation)
{
    return Math::Quaternion(qRotation.x(), qRotation.y(), qRotation.z(), qRotation.w());
}

btTransform ToBullet(const Math::Matrix34& oPose)
{
    // Bullet reads these nine values row by row: m[0][1] lands in row 0, column 1.
    const btMatrix3x3 oBasis(oPose.m[0][0], oPose.m[0][1], oPose.m[0][2], oPose.m[1][0], oPose.m[1][1],
                             oPose.m[1][2], oPose.m[2][0], oPose.m[2][1], oPose.m[2][2]);
    return btTransform(oBasis, ToBullet(oPose.GetTranslation()));
}

Math::Matrix34 ToEngine(const btTransform& oPose)
{
    const btMatrix3x3& oBasis = oPose.getBasis();
    // Columns, the images of the body's axes, are passed here; btMatrix3x3's operator[] gives
    // rows, which would turn the rotation into its inverse.
    return Math::Matrix34(ToEngine(oBasis.getColumn(0)), ToEngine(oBasis.getColumn(1)),
                          ToEngine(oBasis.getColumn(2)), ToEngine(oPose.getOrigin()));
}

} // namespace Corvane::Physics
