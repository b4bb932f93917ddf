/*
 * Checks quaternions by what they do to vectors, as q and -q stand for the same rotation and
 * comparing components would tell them apart. Covered are building from axis and angle, Euler
 * angles or two vectors, composing, undoing and blending, and the way back to matrices, angles and
 * axes. Degenerate input has a defined answer in each place tested: a zero quaternion, a zero axis
 * or a zero vector gives the identity. Rotate alone is held to exact bytes.
 */
#include "Corvane/Math/Quaternion.h"

#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Matrix34.h"
#include "tests/Support/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace Corvane::Math;
using Corvane::Math::PI;
using Corvane::Math::Test::IsNear;
using Corvane::Math::Test::IsSameRotation;

TEST(QuaternionTest, AxisAngleRotatesRightHanded)
{
    struct Case
    {
        Vector3 vAxis;
        float fAngle;
        Vector3 vInput;
        Vector3 vRotated;
    };
    // The axis needn't have unit length, as (0, 0, 5) shows, and a zero axis gives no turn
    // whatever the angle.
    const Case aCases[] = {
        {V_VECTOR3_Z, PI / 2.0f, V_VECTOR3_X, V_VECTOR3_Y},
        {V_VECTOR3_X, PI / 2.0f, V_VECTOR3_Y, V_VECTOR3_Z},
        {V_VECTOR3_Y, PI / 2.0f, V_VECTOR3_Z, V_VECTOR3_X},
        {V_VECTOR3_Z, -PI / 2.0f, V_VECTOR3_X, -V_VECTOR3_Y},
        {Vector3(0.0f, 0.0f, 5.0f), PI, Vector3(1.0f, 2.0f, 3.0f), Vector3(-1.0f, -2.0f, 3.0f)},
        {V_VECTOR3_0, PI, Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f)}};
    for (const Case& oCase : aCases)
    {
        EXPECT_TRUE(IsNear(Quaternion(oCase.vAxis, oCase.fAngle).Rotate(oCase.vInput), oCase.vRotated));
    }
}

// A rotation is the cross-product formula on Vector3's own operations, bit for bit: the race turns the same
// vectors every step and must land on the same floats. Signed zeros and tiny and huge components count.
TEST(QuaternionTest, RotateGivesTheFloatsOfTheCrossProductFormula)
{
    const Quaternion aRotations[] = {
        Quaternion(), Quaternion(Vector3(1.0f, -2.0f, 3.0f), 2.5f), Quaternion(V_VECTOR3_Z, PI / 2.0f),
        Quaternion(-0.0f, 0.6f, -0.0f, -0.8f), Quaternion(1.0e-20f, -0.0f, 1.0f, 1.0e-30f)};
    const Vector3 aVectors[] = {V_VECTOR3_0, Vector3(-0.0f, 0.0f, -0.0f), Vector3(1.0f, 2.0f, -3.0f),
                                Vector3(1.0e30f, -1.0e-38f, 7.0f), Vector3(0.0f, -1.0f, 1.0e-45f)};
    for (const Quaternion& q : aRotations)
    {
        for (const Vector3& v : aVectors)
        {
            const Vector3 vPart(q.x, q.y, q.z);
            // The formula is t = 2 (q x v), then v + w t + q x t, with q the vector part. The sums
            // must be taken in this order, since adding floats in another order can round
            // differently.
            const Vector3 vTwist = vPart.Cross(v) * 2.0f;
            const Vector3 vExpected = v + vTwist * q.w + vPart.Cross(vTwist);
            const Vector3 vRotated = q.Rotate(v);
            EXPECT_EQ(std::memcmp(&vRotated, &vExpected, sizeof(Vector3)), 0);
        }
    }
}

TEST(QuaternionTest, ProductAppliesTheRightOperandFirst)
{
    const Quaternion qAboutZ(V_VECTOR3_Z, PI / 2.0f);
    const Quaternion qAboutX(V_VECTOR3_X, PI / 2.0f);
    // Y about X gives Z, which Z leaves alone; Y about Z gives -X, which X leaves alone.
    EXPECT_TRUE(IsNear((qAboutZ * qAboutX).Rotate(V_VECTOR3_Y), V_VECTOR3_Z));
    EXPECT_TRUE(IsNear((qAboutX * qAboutZ).Rotate(V_VECTOR3_Y), -V_VECTOR3_X));
    // Euler angles are applied about X first, then Y, then Z, which puts Z leftmost in the
    // product.
    EXPECT_TRUE(IsSameRotation(Quaternion::FromEulerAngles(PI / 2.0f, 0.0f, PI / 2.0f), qAboutZ * qAboutX));
    EXPECT_TRUE(IsSameRotation(Quaternion::FromEulerAngles(0.3f, -1.1f, 2.0f),
                               Quaternion(V_VECTOR3_Z, 2.0f) * Quaternion(V_VECTOR3_Y, -1.1f) *
                                   Quaternion(V_VECTOR3_X, 0.3f)));
}

TEST(QuaternionTest, ConjugateUndoesTheRotation)
{
    const Quaternion qRotation(Vector3(1.0f, -2.0f, 0.5f), 0.9f);
    const Vector3 vPoint(0.3f, 4.0f, -2.0f);
    // The conjugate is the inverse for unit quaternions, which the axis and angle constructor
    // gives.
    EXPECT_TRUE(IsNear(qRotation.GetConjugate().Rotate(qRotation.Rotate(vPoint)), vPoint));
    EXPECT_TRUE(IsSameRotation(qRotation * qRotation.GetConjugate(), Quaternion()));
}

TEST(QuaternionTest, NormalizeReturnsTheOldLengthAndZeroBecomesIdentity)
{
    Quaternion qZero(0.0f, 0.0f, 0.0f, 0.0f);
    // A zero length can't be divided by, so the identity is put in its place while 0 is still
    // returned, letting the caller notice.
    EXPECT_EQ(qZero.Normalize(), 0.0f);
    EXPECT_EQ(qZero.w, 1.0f);
    EXPECT_EQ(qZero.x, 0.0f);

    Quaternion qScaled(0.0f, 0.0f, 3.0f, 4.0f);
    // The length is sqrt(9 + 16) = 5, which leaves 3 / 5 and 4 / 5.
    EXPECT_FLOAT_EQ(qScaled.Normalize(), 5.0f);
    EXPECT_FLOAT_EQ(qScaled.z, 0.6f);
    EXPECT_FLOAT_EQ(qScaled.w, 0.8f);
}

TEST(QuaternionTest, SlerpHitsTheEndpointsAndTakesTheShortArc)
{
    const Quaternion qStart;
    const Quaternion qEnd(V_VECTOR3_Z, PI / 2.0f);
    // The same rotation as qEnd, but its dot product with qStart is negative. Blending towards it
    // without changing the sign would go the long way round.
    const Quaternion qEndFlipped(-qEnd.x, -qEnd.y, -qEnd.z, -qEnd.w);
    const Vector3 vHalfway(std::sqrt(0.5f), std::sqrt(0.5f), 0.0f);
    struct Case
    {
        Quaternion qTo;
        float fT;
        Vector3 vRotatedX;
    };
    // The halfway result is X turned by 45 degrees, for both signs of the end. In the last case
    // the ends are equal, where the usual division by the sine of the angle between them would be
    // by zero.
    const Case aCases[] = {{qEnd, 0.0f, V_VECTOR3_X},        {qEnd, 1.0f, V_VECTOR3_Y},
                           {qEnd, 0.5f, vHalfway},           {qEndFlipped, 0.5f, vHalfway},
                           {qEndFlipped, 1.0f, V_VECTOR3_Y}, {qStart, 0.5f, V_VECTOR3_X}};
    for (const Case& oCase : aCases)
    {
        const Quaternion qResult = Quaternion::Slerp(qStart, oCase.qTo, oCase.fT);
        EXPECT_NEAR(qResult.Dot(qResult), 1.0f, 1.0e-5f);
        EXPECT_TRUE(IsNear(qResult.Rotate(V_VECTOR3_X), oCase.vRotatedX)) << "t = " << oCase.fT;
    }
}

TEST(QuaternionTest, MatrixRoundTripKeepsTheRotation)
{
    // Near half turns about tilted axes drive every branch of the matrix-to-quaternion conversion
    // (w, x, y or z largest) with all off-diagonal terms non-zero.
    const Quaternion aRotations[] = {Quaternion(),
                                     Quaternion(V_VECTOR3_Z, PI / 2.0f),
                                     Quaternion(V_VECTOR3_X, PI),
                                     Quaternion(V_VECTOR3_Y, PI),
                                     Quaternion(V_VECTOR3_Z, PI),
                                     Quaternion(Vector3(1.0f, -2.0f, 3.0f), 0.7f),
                                     Quaternion(Vector3(1.0f, 0.3f, -0.2f), 3.0f),
                                     Quaternion(Vector3(0.3f, 1.0f, 0.2f), 3.0f),
                                     Quaternion(Vector3(-0.2f, 0.4f, 1.0f), 3.0f),
                                     Quaternion(Vector3(1.0f, -2.0f, 3.0f), 2.5f),
                                     Quaternion::FromEulerAngles(0.3f, -1.1f, 2.0f)};
    for (const Quaternion& qRotation : aRotations)
    {
        const Matrix34 oMatrix = qRotation.ToMatrix();
        // A matrix's axes are the images of the unit vectors, so they must match what the
        // quaternion makes of them.
        EXPECT_TRUE(IsNear(oMatrix.GetAxisX(), qRotation.Rotate(V_VECTOR3_X)));
        EXPECT_TRUE(IsNear(oMatrix.GetAxisY(), qRotation.Rotate(V_VECTOR3_Y)));
        EXPECT_TRUE(IsNear(oMatrix.GetAxisZ(), qRotation.Rotate(V_VECTOR3_Z)));
        EXPECT_TRUE(IsSameRotation(oMatrix.GetQuaternion(), qRotation));
    }
}

TEST(QuaternionTest, RotationBetweenVectorsTakesTheFirstOntoTheSecond)
{
    struct Case
    {
        Vector3 vFrom;
        Vector3 vTo;
    };
    // The lengths differ on purpose, as just the directions count. None of the pairs is opposite,
    // so the hint has no effect on where vFrom ends up.
    const Case aCases[] = {
        {V_VECTOR3_Z, {0.0f, 0.3f, 0.95f}},
        {{2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}},
        {{1.0f, 1.0f, 0.0f}, {-1.0f, 0.2f, 0.4f}},
        {V_VECTOR3_Y, V_VECTOR3_Y},
    };
    for (const Case& oCase : aCases)
    {
        const Quaternion qRotation = QuaternionRotationVectors(oCase.vFrom, oCase.vTo, V_VECTOR3_X);
        EXPECT_TRUE(IsNear(qRotation.Rotate(oCase.vFrom.GetNormalized()), oCase.vTo.GetNormalized()));
        // The dot product with itself is the squared length, so the result must be a unit
        // quaternion.
        EXPECT_NEAR(std::fabs(qRotation.Dot(qRotation)), 1.0f, 1e-5f);
    }
}

TEST(QuaternionTest, OppositeVectorsTurnHalfRoundTheHint)
{
    // Any axis perpendicular to Z would do, so the hint decides. Its 0.3 along Z has to be
    // dropped, as a half turn about a tilted axis wouldn't end on -Z. That leaves -Y, and half
    // turns about -Y and Y are the same.
    const Quaternion qHalf = QuaternionRotationVectors(V_VECTOR3_Z, -V_VECTOR3_Z, {0.0f, -1.0f, 0.3f});
    EXPECT_TRUE(IsNear(qHalf.Rotate(V_VECTOR3_Z), -V_VECTOR3_Z));
    EXPECT_TRUE(IsSameRotation(qHalf, Quaternion(V_VECTOR3_Y, PI)));
    // The hint lies along the vector and has no perpendicular part, so some other perpendicular
    // axis must be found.
    const Quaternion qAny = QuaternionRotationVectors(V_VECTOR3_X, -V_VECTOR3_X, V_VECTOR3_X);
    EXPECT_TRUE(IsNear(qAny.Rotate(V_VECTOR3_X), -V_VECTOR3_X));
    EXPECT_TRUE(
        IsSameRotation(QuaternionRotationVectors(V_VECTOR3_0, V_VECTOR3_X, V_VECTOR3_Y), Quaternion()));
}

TEST(QuaternionTest, AngleAxisGivesTheUnitAxisAndTheAngleUpToHalfATurn)
{
    struct Case
    {
        Quaternion qRotation;
        Vector3 vAxis;
        float fAngle;
    };
    // The angle comes back between 0 and pi, with the axis turned round where needed: -0.7 about Z
    // is 0.7 about -Z, and three quarters of a turn about Y is one quarter about -Y. The identity
    // has no axis of its own and gives X with angle 0.
    const Case aCases[] = {
        {Quaternion(V_VECTOR3_X, 0.4f), V_VECTOR3_X, 0.4f},
        {Quaternion({0.0f, 0.0f, 2.0f}, -0.7f), -V_VECTOR3_Z, 0.7f},
        {Quaternion(V_VECTOR3_Y, 1.5f * PI), -V_VECTOR3_Y, 0.5f * PI},
        {Quaternion(), V_VECTOR3_X, 0.0f},
    };
    for (const Case& oCase : aCases)
    {
        Vector3 vAxis;
        // Starts at a value no case expects, so the identity's 0 must really have been written.
        float fAngle = -1.0f;
        AngleAxis(oCase.qRotation, vAxis, fAngle);
        EXPECT_TRUE(IsNear(vAxis, oCase.vAxis, 1e-4f));
        EXPECT_NEAR(fAngle, oCase.fAngle, 1e-4f);
    }
}

// The angles come back from the rotation they make, the heading about Z among them, also past pi/2 and
// near the poles of Y.
TEST(QuaternionTest, ToEulerAnglesGivesBackTheAnglesOfFromEulerAngles)
{
    // Y stays within a quarter turn either way, with 1.5 just short of the pole, because beyond it
    // other angles describe the same rotation. X and Z may go up to half a turn, as -2.9 and -3.0
    // do.
    const Vector3 aAngles[] = {Vector3(0.0f, 0.0f, 0.0f),   Vector3(0.0f, 0.0f, 2.5f),
                               Vector3(0.0f, 0.0f, -3.0f),  Vector3(0.3f, -1.1f, 2.0f),
                               Vector3(-2.9f, 0.2f, -0.4f), Vector3(0.1f, 1.5f, 1.0f)};
    for (const Vector3& vAngles : aAngles)
    {
        SCOPED_TRACE(vAngles.z);
        const Vector3 vBack = Quaternion::FromEulerAngles(vAngles.x, vAngles.y, vAngles.z).ToEulerAngles();
        EXPECT_TRUE(IsNear(vBack, vAngles, 1e-4f)) << vBack.x << " " << vBack.y << " " << vBack.z;
    }
    // A quarter turn about Y either way: only the difference or the sum of X and Z counts; the angles give
    // the same rotation, Z being 0.
    for (const float fPole : {PI / 2.0f, -PI / 2.0f})
    {
        // At +pi/2 the rotation depends on X - Z = 0.3, at -pi/2 on X + Z = 0.5. The angles 0.4
        // and 0.1 themselves can't be recovered, so the rotations are compared instead.
        const Quaternion qPole = Quaternion::FromEulerAngles(0.4f, fPole, 0.1f);
        const Vector3 vPole = qPole.ToEulerAngles();
        EXPECT_EQ(vPole.z, 0.0f);
        EXPECT_TRUE(IsSameRotation(Quaternion::FromEulerAngles(vPole.x, vPole.y, vPole.z), qPole));
    }
}
