/*
 * Builds each matrix from the identity, overwriting only the entries that differ from it.
 */
#include "Corvane/Math/Matrix44.h"

#include <cmath>

namespace Corvane::Math
{

Matrix44::Matrix44(const Matrix34& oAffine) : Matrix44()
{
    for (int iRow = 0; iRow < 3; ++iRow)
    {
        for (int iCol = 0; iCol < 4; ++iCol)
        {
            m[iRow][iCol] = oAffine.m[iRow][iCol];
        }
    }
}

Matrix44 Matrix44::Perspective(float fFov, float fAspect, float fNear, float fFar)
{
    const float fFocal = 1.0f / std::tan(fFov / 2.0f);
    Matrix44 oProjection;
    oProjection.m[0][0] = fFocal / fAspect;
    oProjection.m[1][1] = fFocal;
    // With fNear 1 and fFar 3 both terms are -1.5: z = -1 gives 0, and z = -3 gives 3, equal to
    // its w.
    oProjection.m[2][2] = -fFar / (fFar - fNear);
    oProjection.m[2][3] = -fNear * fFar / (fFar - fNear);
    oProjection.m[3][2] = -1.0f;
    // Clears the identity's 1, which would make w equal 1 - z instead of -z.
    oProjection.m[3][3] = 0.0f;
    return oProjection;
}

Matrix44 Matrix44::Orthographic(float fHalfWidth, float fNear, float fFar)
{
    Matrix44 oProjection;
    oProjection.m[0][0] = 1.0f / fHalfWidth;
    oProjection.m[1][1] = 1.0f / fHalfWidth;
    oProjection.m[2][2] = -1.0f / (fFar - fNear);
    oProjection.m[2][3] = -fNear / (fFar - fNear);
    return oProjection;
}

} // namespace Corvane::Math
