#include "Corvane/Math/Matrix34.h"

#include <cmath>
#include <cstring>

namespace Corvane::Math
{

namespace
{

// Below this ratio of the determinant to the product of the axis lengths (its largest possible
// magnitude) the axes are too close to dependent for a float inverse to mean anything.
constexpr float SINGULAR_DETERMINANT_RATIO = 1.0e-6f;

// One row of m: four floats side by side, which the compiler works on at once where the machine can.
using Row = float __attribute__((vector_size(4 * sizeof(float))));
static_assert(sizeof(Row) == sizeof(Matrix34::m[0]));

Row LoadRow(const float (&aRow)[4])
{
    Row vRow;
    std::memcpy(&vRow, aRow, sizeof(Row));
    return vRow;
}

// Row aOwn of a product times the other's rows: see operator*.
void StoreProductRow(const float (&aOwn)[4], const Row& vOther0, const Row& vOther1, const Row& vOther2,
                     float (&aProduct)[4])
{
    const Row vTranslation = {-0.0f, -0.0f, -0.0f, aOwn[3]};
    const Row vRow = ((aOwn[0] * vOther0 + aOwn[1] * vOther1) + aOwn[2] * vOther2) + vTranslation;
    std::memcpy(aProduct, &vRow, sizeof(Row));
}

// Shepperd's method: recover the component of largest magnitude from the diagonal, the others from
// off-diagonal sums and differences divided by it, so no division ever approaches zero.
Quaternion QuaternionFromRotation(const float aRotation[3][3])
{
    const float fTrace = aRotation[0][0] + aRotation[1][1] + aRotation[2][2];
    // Four times the square of w, x, y, z. They always sum to 4, so the largest is at least 1.
    const float aFourSquared[4] = {1.0f + fTrace, 1.0f + 2.0f * aRotation[0][0] - fTrace,
                                   1.0f + 2.0f * aRotation[1][1] - fTrace,
                                   1.0f + 2.0f * aRotation[2][2] - fTrace};
    int iLargest = 0;
    for (int i = 1; i < 4; ++i)
    {
        if (aFourSquared[i] > aFourSquared[iLargest])
        {
            iLargest = i;
        }
    }
    const float fLargest = 0.5f * std::sqrt(aFourSquared[iLargest]);
    const float fScale = 0.25f / fLargest;
    const float fDiff21 = (aRotation[2][1] - aRotation[1][2]) * fScale;
    const float fDiff02 = (aRotation[0][2] - aRotation[2][0]) * fScale;
    const float fDiff10 = (aRotation[1][0] - aRotation[0][1]) * fScale;
    const float fSum01 = (aRotation[0][1] + aRotation[1][0]) * fScale;
    const float fSum02 = (aRotation[0][2] + aRotation[2][0]) * fScale;
    const float fSum12 = (aRotation[1][2] + aRotation[2][1]) * fScale;
    Quaternion qResult;
    switch (iLargest)
    {
    case 0:
        qResult = Quaternion(fDiff21, fDiff02, fDiff10, fLargest);
        break;
    case 1:
        qResult = Quaternion(fLargest, fSum01, fSum02, fDiff21);
        break;
    case 2:
        qResult = Quaternion(fSum01, fLargest, fSum12, fDiff02);
        break;
    default:
        qResult = Quaternion(fSum02, fSum12, fLargest, fDiff10);
        break;
    }
    return qResult.GetNormalized();
}

} // namespace

Matrix34::Matrix34(const Quaternion& qRotation, const Vector3& vTranslation)
{
    const Quaternion q = qRotation.GetNormalized();
    const float fXX = q.x * q.x;
    const float fYY = q.y * q.y;
    const float fZZ = q.z * q.z;
    const float fXY = q.x * q.y;
    const float fXZ = q.x * q.z;
    const float fYZ = q.y * q.z;
    const float fWX = q.w * q.x;
    const float fWY = q.w * q.y;
    const float fWZ = q.w * q.z;
    SetAxisX(Vector3(1.0f - 2.0f * (fYY + fZZ), 2.0f * (fXY + fWZ), 2.0f * (fXZ - fWY)));
    SetAxisY(Vector3(2.0f * (fXY - fWZ), 1.0f - 2.0f * (fXX + fZZ), 2.0f * (fYZ + fWX)));
    SetAxisZ(Vector3(2.0f * (fXZ + fWY), 2.0f * (fYZ - fWX), 1.0f - 2.0f * (fXX + fYY)));
    SetTranslation(vTranslation);
}

Matrix34::Matrix34(const Vector3& vAxisX, const Vector3& vAxisY, const Vector3& vAxisZ,
                   const Vector3& vTranslation)
{
    SetAxisX(vAxisX);
    SetAxisY(vAxisY);
    SetAxisZ(vAxisZ);
    SetTranslation(vTranslation);
}

// Row i of the product is the other's rows weighted by this row's three axis entries, plus this row's
// translation: the products and sums of transforming the other's axes and translation one by one, in the
// same order, four entries at a time. The axes add -0, which leaves every float as it is (a +0 would turn
// a -0 into +0).
Matrix34 Matrix34::operator*(const Matrix34& oOther) const
{
    const Row vOther0 = LoadRow(oOther.m[0]);
    const Row vOther1 = LoadRow(oOther.m[1]);
    const Row vOther2 = LoadRow(oOther.m[2]);
    Matrix34 oProduct;
    StoreProductRow(m[0], vOther0, vOther1, vOther2, oProduct.m[0]);
    StoreProductRow(m[1], vOther0, vOther1, vOther2, oProduct.m[1]);
    StoreProductRow(m[2], vOther0, vOther1, vOther2, oProduct.m[2]);
    return oProduct;
}

void Matrix34::Rotate(const Quaternion& qRotation)
{
    *this = Matrix34(qRotation, V_VECTOR3_0) * *this;
}

Matrix34 Matrix34::GetRigidInverse() const
{
    // The inverse rotation is the transpose: its rows are this matrix's axes.
    const Vector3 vAxisX = GetAxisX();
    const Vector3 vAxisY = GetAxisY();
    const Vector3 vAxisZ = GetAxisZ();
    const Vector3 vTranslation = GetTranslation();
    Matrix34 oInverse(Vector3(vAxisX.x, vAxisY.x, vAxisZ.x), Vector3(vAxisX.y, vAxisY.y, vAxisZ.y),
                      Vector3(vAxisX.z, vAxisY.z, vAxisZ.z), V_VECTOR3_0);
    oInverse.SetTranslation(
        -Vector3(vAxisX.Dot(vTranslation), vAxisY.Dot(vTranslation), vAxisZ.Dot(vTranslation)));
    return oInverse;
}

Matrix34 Matrix34::GetInverse() const
{
    // The rows of the inverse of a matrix with columns a, b, c are (b x c, c x a, a x b) / det.
    const Vector3 vAxisX = GetAxisX();
    const Vector3 vAxisY = GetAxisY();
    const Vector3 vAxisZ = GetAxisZ();
    const Vector3 aRows[3] = {vAxisY.Cross(vAxisZ), vAxisZ.Cross(vAxisX), vAxisX.Cross(vAxisY)};
    const float fDeterminant = vAxisX.Dot(aRows[0]);
    const float fLargestDeterminant = vAxisX.Length() * vAxisY.Length() * vAxisZ.Length();
    if (!(std::fabs(fDeterminant) > SINGULAR_DETERMINANT_RATIO * fLargestDeterminant))
    {
        return Matrix34();
    }
    Matrix34 oInverse;
    const Vector3 vTranslation = GetTranslation();
    for (int iRow = 0; iRow < 3; ++iRow)
    {
        const Vector3 vRow = aRows[iRow] / fDeterminant;
        oInverse.m[iRow][0] = vRow.x;
        oInverse.m[iRow][1] = vRow.y;
        oInverse.m[iRow][2] = vRow.z;
        oInverse.m[iRow][3] = -vRow.Dot(vTranslation);
    }
    return oInverse;
}

Quaternion Matrix34::GetQuaternion() const
{
    const Vector3 aAxes[3] = {GetAxisX().GetNormalized(), GetAxisY().GetNormalized(),
                              GetAxisZ().GetNormalized()};
    float aRotation[3][3];
    for (int iColumn = 0; iColumn < 3; ++iColumn)
    {
        aRotation[0][iColumn] = aAxes[iColumn].x;
        aRotation[1][iColumn] = aAxes[iColumn].y;
        aRotation[2][iColumn] = aAxes[iColumn].z;
    }
    return QuaternionFromRotation(aRotation);
}

Vector3 Matrix34::GetScale() const
{
    return Vector3(GetAxisX().Length(), GetAxisY().Length(), GetAxisZ().Length());
}

void Matrix34::SetColumn(int iColumn, const Vector3& vColumn)
{
    m[0][iColumn] = vColumn.x;
    m[1][iColumn] = vColumn.y;
    m[2][iColumn] = vColumn.z;
}

} // namespace Corvane::Math
