/*
 * Checks the affine matrix against known turns, its own simpler operations and the identity. The
 * matrices are built from a quaternion and a translation, or from scaled or sheared axes where a
 * plain rotation would hide a mistake. Most comparisons allow for rounding, but the product is
 * compared byte by byte.
 */
#include "Corvane/Math/Matrix34.h"

#include "Corvane/Math/Angles.h"
#include "tests/Support/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Corvane::Math;
using Corvane::Math::PI;
using Corvane::Math::Test::IsIdentity;
using Corvane::Math::Test::IsNear;
using Corvane::Math::Test::IsSameRotation;

namespace
{

// The tilted axis brings all three components into play, which a turn about a main axis would not.
// It needn't have unit length.
const Quaternion Q_TILTED(Vector3(1.0f, -2.0f, 3.0f), 2.5f);

// Scales each rotated axis by its own factor, so a point is scaled along the local axes first,
// then turned, then moved.
Matrix34 MakeScaled(const Quaternion& qRotation, const Vector3& vScale, const Vector3& vTranslation)
{
    const Matrix34 oRotation(qRotation, vTranslation);
    return Matrix34(oRotation.GetAxisX() * vScale.x, oRotation.GetAxisY() * vScale.y,
                    oRotation.GetAxisZ() * vScale.z, vTranslation);
}

} // namespace

TEST(Matrix34Test, PointsMoveWithTheTranslationAndVectorsDoNot)
{
    // The quarter turn takes X to Y, and adding (1, 2, 3) gives (1, 3, 3).
    const Matrix34 oMatrix(Quaternion(V_VECTOR3_Z, PI / 2.0f), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(IsNear(oMatrix.TransformPoint(V_VECTOR3_X), Vector3(1.0f, 3.0f, 3.0f)));
    EXPECT_TRUE(IsNear(oMatrix.TransformVector(V_VECTOR3_X), V_VECTOR3_Y));
    EXPECT_TRUE(IsNear(oMatrix.TransformPoint(V_VECTOR3_0), oMatrix.GetTranslation()));
}

TEST(Matrix34Test, ProductAppliesTheRightOperandFirst)
{
    const Matrix34 oShift(Quaternion(), V_VECTOR3_X);
    const Matrix34 oTurn(Quaternion(V_VECTOR3_Z, PI / 2.0f), V_VECTOR3_0);
    // Here X turns to Y and is then shifted to (1, 1, 0). In the other order it is shifted to (2,
    // 0, 0) first and then turned to (0, 2, 0).
    EXPECT_TRUE(IsNear((oShift * oTurn).TransformPoint(V_VECTOR3_X), Vector3(1.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(IsNear((oTurn * oShift).TransformPoint(V_VECTOR3_X), Vector3(0.0f, 2.0f, 0.0f)));
}

// A product is its right operand's axes and translation transformed by the left one, bit for bit: a race
// composes the same frames every step and must give the same positions whichever way they are composed.
// Signed zeros count, as a later division or angle can tell them apart.
TEST(Matrix34Test, AProductIsTheRightOperandTransformedBitForBit)
{
    const Matrix34 oTilted = MakeScaled(Q_TILTED, Vector3(0.5f, 2.0f, 3.0f), Vector3(-4.0f, 1.0e-3f, 7.5f));
    const Matrix34 oTurn(Quaternion(V_VECTOR3_Z, PI / 2.0f), Vector3(1.0e6f, -2.0f, 0.0f));
    const Matrix34 oNegativeZeros(Vector3(-1.0f, 0.0f, -0.0f), Vector3(-0.0f, -1.0f, 0.0f),
                                  Vector3(0.0f, -0.0f, 1.0f), Vector3(-0.0f, -0.0f, -0.0f));
    // Holds values near both ends of the float range, 1.0e-45f being about the smallest above
    // zero, so a different order of operations or tiny values flushed to zero would show.
    const Matrix34 oTiny(Vector3(1.0e-30f, -3.0e-38f, 0.0f), Vector3(2.0e30f, 1.0f, -1.0e-45f),
                         Vector3(0.0f, 0.0f, -1.0f), Vector3(1.0e-38f, -0.0f, 3.0e38f));
    const Matrix34 aMatrices[] = {Matrix34(), oTilted, oTurn, oNegativeZeros, oTiny};
    for (const Matrix34& oLeft : aMatrices)
    {
        for (const Matrix34& oRight : aMatrices)
        {
            const Matrix34 oExpected(
                oLeft.TransformVector(oRight.GetAxisX()), oLeft.TransformVector(oRight.GetAxisY()),
                oLeft.TransformVector(oRight.GetAxisZ()), oLeft.TransformPoint(oRight.GetTranslation()));
            const Matrix34 oProduct = oLeft * oRight;
            // Compares bytes, since == takes 0 and -0 for equal.
            EXPECT_EQ(std::memcmp(oProduct.m, oExpected.m, sizeof(oProduct.m)), 0);
        }
    }
}

// The turn acts after the matrix, about the world origin: the translation turns with the axes, and a scaled
// rotation is normalised first.
TEST(Matrix34Test, RotateTurnsTheAxesAndTheTranslationAboutTheOrigin)
{
    Matrix34 oMatrix(Quaternion(V_VECTOR3_X, PI / 2.0f), Vector3(1.0f, 2.0f, 3.0f));
    const Matrix34 oBefore = oMatrix;
    const Quaternion qTurn(V_VECTOR3_Z, PI / 2.0f);
    oMatrix.Rotate(Quaternion(qTurn.x * 3.0f, qTurn.y * 3.0f, qTurn.z * 3.0f, qTurn.w * 3.0f));
    // A quarter turn about Z takes (x, y, z) to (-y, x, z), so (1, 2, 3) becomes (-2, 1, 3). The
    // factor 3 on the quaternion must leave no trace.
    EXPECT_TRUE(IsNear(oMatrix.GetTranslation(), Vector3(-2.0f, 1.0f, 3.0f)));
    const Vector3 vPoint(0.5f, -1.0f, 2.0f);
    EXPECT_TRUE(IsNear(oMatrix.TransformPoint(vPoint), qTurn.Rotate(oBefore.TransformPoint(vPoint))));
    EXPECT_TRUE(IsSameRotation(oMatrix.GetQuaternion(), qTurn * oBefore.GetQuaternion()));
}

TEST(Matrix34Test, InverseComposesToIdentity)
{
    struct Case
    {
        Matrix34 oMatrix;
        // Set where the axes are perpendicular and of unit length, which GetRigidInverse needs;
        // the scaled and sheared cases go through GetInverse alone.
        bool bRigid;
    };
    Matrix34 oSheared = MakeScaled(Q_TILTED, Vector3(1.5f, 0.5f, 2.0f), Vector3(-3.0f, 4.0f, 0.5f));
    // Adding part of X to Y makes the axes no longer perpendicular, so transposing them and
    // dividing by the scale wouldn't give the inverse.
    oSheared.SetAxisY(oSheared.GetAxisY() + oSheared.GetAxisX() * 0.7f);
    const Case aCases[] = {
        {Matrix34(), true},
        {Matrix34(Quaternion(V_VECTOR3_Z, PI / 2.0f), Vector3(1.0f, 2.0f, 3.0f)), true},
        {Matrix34(Q_TILTED, Vector3(-5.0f, 0.25f, 10.0f)), true},
        {MakeScaled(Q_TILTED, Vector3(2.0f, 2.0f, 2.0f), Vector3(1.0f, -1.0f, 0.0f)), false},
        {MakeScaled(Quaternion(), Vector3(0.01f, 3.0f, 40.0f), Vector3(7.0f, 0.0f, -2.0f)), false},
        {oSheared, false}};
    for (const Case& oCase : aCases)
    {
        const Matrix34 oInverse = oCase.oMatrix.GetInverse();
        EXPECT_TRUE(IsIdentity(oCase.oMatrix * oInverse));
        EXPECT_TRUE(IsIdentity(oInverse * oCase.oMatrix));
        if (oCase.bRigid)
        {
            EXPECT_TRUE(IsIdentity(oCase.oMatrix * oCase.oMatrix.GetRigidInverse()));
            EXPECT_TRUE(IsIdentity(oCase.oMatrix.GetRigidInverse() * oCase.oMatrix));
        }
    }
}

TEST(Matrix34Test, SingularInverseIsIdentity)
{
    Matrix34 oFlat(Quaternion(V_VECTOR3_Z, 0.4f), Vector3(1.0f, 2.0f, 3.0f));
    // Without a Z axis the determinant is 0. The result is the whole identity, so the translation
    // isn't kept either.
    oFlat.SetAxisZ(V_VECTOR3_0);
    EXPECT_TRUE(IsIdentity(oFlat.GetInverse()));
    // Axes that are dependent up to float noise have no meaningful inverse either.
    Matrix34 oNearlyDependent = oFlat;
    // The determinant here is about 1e-7 and not 0, so comparing it with zero wouldn't be enough.
    // The scales 0.01, 3 and 40 above give 1.2 and must still be inverted.
    oNearlyDependent.SetAxisZ(oFlat.GetAxisX() * 2.0f - oFlat.GetAxisY() + V_VECTOR3_Z * 1.0e-7f);
    EXPECT_TRUE(IsIdentity(oNearlyDependent.GetInverse()));
}

TEST(Matrix34Test, ScaleAndRotationSeparate)
{
    const Matrix34 oMatrix = MakeScaled(Q_TILTED, Vector3(0.5f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f));
    // The scale is the length of each axis, and it has to be taken out before the axes can give
    // the rotation.
    EXPECT_TRUE(IsNear(oMatrix.GetScale(), Vector3(0.5f, 2.0f, 3.0f)));
    EXPECT_TRUE(IsSameRotation(oMatrix.GetQuaternion(), Q_TILTED));
}
