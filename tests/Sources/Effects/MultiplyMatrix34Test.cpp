/*
 * Multiplies pairs of 3x4 matrices from one table of worked cases and compares the products with
 * the expected ones. Rows builds a matrix from twelve numbers in reading order, and ExpectMatrix
 * compares two matrices element by element within a small tolerance. The first test writes into a
 * separate output, the second over each argument in turn, and both must reach the same result.
 */
#include "Sources/Effects/MultiplyMatrix34.h"

#include <gtest/gtest.h>

#include <array>

using Corvane::Math::Matrix34;

namespace
{

Matrix34 Rows(const std::array<float, 12>& aValues)
{
    Matrix34 oMatrix;
    for (int i = 0; i < 12; ++i)
    {
        // i / 4 is the row and i % 4 the column, so value 7 lands in m[1][3].
        oMatrix.m[i / 4][i % 4] = aValues[i];
    }
    return oMatrix;
}

void ExpectMatrix(const Matrix34& oActual, const Matrix34& oExpected)
{
    for (int iRow = 0; iRow < 3; ++iRow)
    {
        for (int iColumn = 0; iColumn < 4; ++iColumn)
        {
            EXPECT_NEAR(oActual.m[iRow][iColumn], oExpected.m[iRow][iColumn], 1e-6f)
                << "m[" << iRow << "][" << iColumn << "]";
        }
    }
}

struct Case
{
    const char* m_szName;
    Matrix34 m_oA;
    Matrix34 m_oB;
    Matrix34 m_oExpected;
};

// The last column is A's rotation applied to B's offset, plus A's own offset: row 0 of the general
// case gives 1*1 + 2*0 + 0*(-1) + 1 = 2.
const Case s_aCases[] = {
    {"identities", Matrix34(), Matrix34(), Matrix34()},
    {"translations add", Rows({1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3}),
     Rows({1, 0, 0, 4, 0, 1, 0, 5, 0, 0, 1, 6}), Rows({1, 0, 0, 5, 0, 1, 0, 7, 0, 0, 1, 9})},
    // A quarter turn round Z at (10, 0, 0) carries a child one metre along its X to (10, 1, 0).
    {"the parent turns the child's offset", Rows({0, -1, 0, 10, 1, 0, 0, 0, 0, 0, 1, 0}),
     Rows({1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0}), Rows({0, -1, 0, 10, 1, 0, 0, 1, 0, 0, 1, 0})},
    {"general rows", Rows({1, 2, 0, 1, 0, 1, 0, 2, 0, 0, 2, 3}), Rows({0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1, -1}),
     Rows({2, 1, 0, 2, 1, 0, 0, 2, 0, 0, 2, 1})},
    {"the order matters", Rows({0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1, -1}),
     Rows({1, 2, 0, 1, 0, 1, 0, 2, 0, 0, 2, 3}), Rows({0, 1, 0, 3, 1, 2, 0, 1, 0, 0, 2, 2})},
};

} // namespace

TEST(MultiplyMatrix34Test, ComposesAParentOverAChild)
{
    for (const Case& oCase : s_aCases)
    {
        SCOPED_TRACE(oCase.m_szName);
        // Starts as nines so that an element left unwritten fails in at least one case.
        Matrix34 oOut = Rows({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
        MultiplyMatrix34(oCase.m_oA, oCase.m_oB, oOut);
        ExpectMatrix(oOut, oCase.m_oExpected);
    }
}

TEST(MultiplyMatrix34Test, TheResultMayReplaceEitherArgument)
{
    for (const Case& oCase : s_aCases)
    {
        SCOPED_TRACE(oCase.m_szName);
        // Copies keep the shared table unchanged while the output overwrites an input.
        Matrix34 oA = oCase.m_oA;
        MultiplyMatrix34(oA, oCase.m_oB, oA);
        ExpectMatrix(oA, oCase.m_oExpected);
        Matrix34 oB = oCase.m_oB;
        MultiplyMatrix34(oCase.m_oA, oB, oB);
        ExpectMatrix(oB, oCase.m_oExpected);
    }
}
