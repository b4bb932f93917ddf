#include "Sources/Effects/MultiplyMatrix34.h"

void MultiplyMatrix34(const Corvane::Math::Matrix34& oA, const Corvane::Math::Matrix34& oB,
                      Corvane::Math::Matrix34& oOut)
{
    // Into a copy first, so that oOut may alias either argument.
    Corvane::Math::Matrix34 oResult;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            oResult.m[i][j] = oA.m[i][0] * oB.m[0][j] + oA.m[i][1] * oB.m[1][j] + oA.m[i][2] * oB.m[2][j];
        }
        oResult.m[i][3] += oA.m[i][3];
    }
    oOut = oResult;
}
