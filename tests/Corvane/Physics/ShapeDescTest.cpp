// A shape's box along the axes of the frame it is placed in: a box turned and moved, a mesh by its
// vertices, and the shapes that have no box of their own.

#include "Corvane/Physics/ShapeDesc.h"

#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/TriangleMeshDesc.h"

#include "tests/Support/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;
using Math::Vector3;
using Math::Test::IsNear;

namespace
{

// The two corners are given in the axes of the frame the pose leads to, so turning a box can swap
// its extents, and a mesh is measured by its placed vertices.
TEST(ShapeDescTest, TheBoundingBoxHoldsTheShapeInTheFramesAxes)
{
    Physics::ShapeDesc oBox;
    oBox.m_vDimensions = Vector3(2.0f, 6.0f, 1.0f);
    // The box reaches 1, 3 and 0.5 from its centre. A quarter turn about Z swaps the first two,
    // and the move to (10, 0, 1) gives 10 - 3 = 7 to 13 in X, -1 to 1 in Y and 0.5 to 1.5 in Z.
    const Math::Matrix34 oQuarterTurn(Math::Quaternion(Vector3(0.0f, 0.0f, 1.0f), Math::HALF_PI),
                                      Vector3(10.0f, 0.0f, 1.0f));
    const struct
    {
        const char* szCase;
        Math::Matrix34 oPose;
        Vector3 vMin;
        Vector3 vMax;
    } aCases[] = {
        {"as it stands", Math::Matrix34(), {-1.0f, -3.0f, -0.5f}, {1.0f, 3.0f, 0.5f}},
        {"turned a quarter and moved", oQuarterTurn, {7.0f, -1.0f, 0.5f}, {13.0f, 1.0f, 1.5f}},
    };
    for (const auto& oCase : aCases)
    {
        Vector3 vMin;
        Vector3 vMax;
        ASSERT_TRUE(oBox.GetBoundingBox(oCase.oPose, vMin, vMax)) << oCase.szCase;
        EXPECT_TRUE(IsNear(vMin, oCase.vMin, 1e-5f)) << oCase.szCase;
        EXPECT_TRUE(IsNear(vMax, oCase.vMax, 1e-5f)) << oCase.szCase;
    }

    auto pMesh = std::make_shared<Physics::TriangleMeshDesc>();
    // Three vertices, flat as x, y, z. Their least and greatest values are (0, -2, 0) and (4, 3,
    // 2), and no single vertex holds either corner. The pose then lifts both by 5 in Z.
    pMesh->m_vVertices = {0.0f, 0.0f, 0.0f, 4.0f, -2.0f, 0.0f, 1.0f, 3.0f, 2.0f};
    pMesh->m_vIndices = {0, 1, 2};
    Physics::ShapeDesc oMesh;
    oMesh.m_eType = Physics::ShapeDesc::E_SHAPE_TRIANGLE_MESH;
    oMesh.m_pTriangleMesh = pMesh;
    Vector3 vMin;
    Vector3 vMax;
    ASSERT_TRUE(
        oMesh.GetBoundingBox(Math::Matrix34(Math::Quaternion(), Vector3(0.0f, 0.0f, 5.0f)), vMin, vMax));
    EXPECT_TRUE(IsNear(vMin, Vector3(0.0f, -2.0f, 5.0f), 1e-6f));
    EXPECT_TRUE(IsNear(vMax, Vector3(4.0f, 3.0f, 7.0f), 1e-6f));
}

// A shape without a box answers false and leaves the caller's two vectors alone, so a caller can
// keep earlier values in them.
TEST(ShapeDescTest, APlaneAnEmptyMeshOrAHeightFieldHaveNoBox)
{
    const Vector3 vUntouched(9.0f, 9.0f, 9.0f);
    Physics::ShapeDesc oPlane;
    oPlane.m_eType = Physics::ShapeDesc::E_SHAPE_PLANE;
    Physics::ShapeDesc oEmptyMesh;
    oEmptyMesh.m_eType = Physics::ShapeDesc::E_SHAPE_TRIANGLE_MESH;
    // The mesh object exists but has no vertices, which is a different case from a shape with no
    // mesh set.
    oEmptyMesh.m_pTriangleMesh = std::make_shared<Physics::TriangleMeshDesc>();
    Physics::ShapeDesc oHeightField;
    oHeightField.m_eType = Physics::ShapeDesc::E_SHAPE_HEIGHT_FIELD;
    for (const Physics::ShapeDesc* pShape : {&oPlane, &oEmptyMesh, &oHeightField})
    {
        Vector3 vMin = vUntouched;
        Vector3 vMax = vUntouched;
        EXPECT_FALSE(pShape->GetBoundingBox(Math::Matrix34(), vMin, vMax)) << pShape->m_eType;
        // With a tolerance of zero, even a slight change to the vectors fails.
        EXPECT_TRUE(IsNear(vMin, vUntouched, 0.0f));
        EXPECT_TRUE(IsNear(vMax, vUntouched, 0.0f));
    }
}

} // namespace
