#include "Corvane/Physics/GriddedMeshShape.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

using Corvane::Physics::GriddedMeshShape;

namespace
{

// Every triangle a walk hands over, in order, with its corners.
class TriangleLog : public btTriangleCallback
{
public:
    void processTriangle(btVector3* pCorners, int iPart, int iTriangle) override
    {
        m_vEntries.push_back({iPart, iTriangle, {pCorners[0], pCorners[1], pCorners[2]}});
    }

    struct Entry
    {
        int m_iPart;
        int m_iTriangle;
        btVector3 m_avCorners[3];
        bool operator==(const Entry& oOther) const
        {
            return m_iPart == oOther.m_iPart && m_iTriangle == oOther.m_iTriangle &&
                   m_avCorners[0] == oOther.m_avCorners[0] && m_avCorners[1] == oOther.m_avCorners[1] &&
                   m_avCorners[2] == oOther.m_avCorners[2];
        }
    };
    std::vector<Entry> m_vEntries;
};

// A closest-hit ray callback that keeps its hit.
class ClosestTriangle : public btTriangleRaycastCallback
{
public:
    ClosestTriangle(const btVector3& vFrom, const btVector3& vTo) : btTriangleRaycastCallback(vFrom, vTo) {}
    btScalar reportHit(const btVector3& vNormal, btScalar fFraction, int /*iPart*/, int iTriangle) override
    {
        m_iTriangle = iTriangle;
        m_vNormal = vNormal;
        return fFraction;
    }
    int m_iTriangle = -1;
    btVector3 m_vNormal{0.0f, 0.0f, 0.0f};
};

// A gridded mesh of the triangles a derived class adds before it builds the shape.
class TestMesh
{
public:
    GriddedMeshShape& GetShape() const { return *m_pShape; }

protected:
    void AddVertex(float fX, float fY, float fZ) { m_vVertices.insert(m_vVertices.end(), {fX, fY, fZ}); }
    void AddTriangle(int iA, int iB, int iC) { m_vIndices.insert(m_vIndices.end(), {iA, iB, iC}); }
    int GetVertexCount() const { return static_cast<int>(m_vVertices.size() / 3); }
    void Build()
    {
        m_pArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(m_vIndices.size() / 3), m_vIndices.data(), static_cast<int>(3 * sizeof(int)),
            GetVertexCount(), m_vVertices.data(), static_cast<int>(3 * sizeof(float)));
        m_pShape = std::make_unique<GriddedMeshShape>(m_pArray.get());
    }

private:
    std::vector<float> m_vVertices;
    std::vector<int> m_vIndices;
    std::unique_ptr<btTriangleIndexVertexArray> m_pArray;
    std::unique_ptr<GriddedMeshShape> m_pShape;
};

// A road-like landscape: a hilly grid of quads 4 m apart, their corners on whole and half metres, so that
// rays meet shared edges and corners, and walls standing along two lines of the grid.
class LandscapeMesh : public TestMesh
{
public:
    LandscapeMesh()
    {
        constexpr int iSide = 41;
        for (int iRow = 0; iRow < iSide; ++iRow)
        {
            for (int iColumn = 0; iColumn < iSide; ++iColumn)
            {
                const float fHeight =
                    std::round(2.0f * std::sin(0.3f * iColumn) * std::cos(0.2f * iRow)) * 0.5f;
                AddVertex(-80.0f + 4.0f * iColumn, -80.0f + 4.0f * iRow, fHeight);
            }
        }
        for (int iRow = 0; iRow + 1 < iSide; ++iRow)
        {
            for (int iColumn = 0; iColumn + 1 < iSide; ++iColumn)
            {
                const int i = iRow * iSide + iColumn;
                AddTriangle(i, i + 1, i + iSide + 1);
                AddTriangle(i, i + iSide + 1, i + iSide);
            }
        }
        for (int iWall = 0; iWall < 2; ++iWall)
        {
            const float fY = iWall == 0 ? -20.0f : 36.0f;
            for (int iStep = 0; iStep < 10; ++iStep)
            {
                const int i = GetVertexCount();
                const float fX = -40.0f + 8.0f * iStep;
                AddVertex(fX, fY, 0.0f);
                AddVertex(fX + 8.0f, fY, 0.0f);
                AddVertex(fX + 8.0f, fY, 3.0f);
                AddVertex(fX, fY, 3.0f);
                AddTriangle(i, i + 1, i + 2);
                AddTriangle(i, i + 2, i + 3);
            }
        }
        Build();
    }
};

// Small flat right triangles of unit legs along x and y, scattered over a few metres, so that the tree's
// boxes are fine and a box's side can come closer to a triangle's edge than the tolerance of Bullet's
// triangle test, which lets a point a tenth of a millimetre outside an edge hit.
class EdgeMesh : public TestMesh
{
public:
    EdgeMesh()
    {
        for (int i = 0; i < 12; ++i)
        {
            const btVector3 vCorner = GetCorner(i);
            const int iFirst = GetVertexCount();
            AddVertex(vCorner.x(), vCorner.y(), vCorner.z());
            AddVertex(vCorner.x() + 1.0f, vCorner.y(), vCorner.z());
            AddVertex(vCorner.x(), vCorner.y() + 1.0f, vCorner.z());
            AddTriangle(iFirst, iFirst + 1, iFirst + 2);
        }
        Build();
    }

    // The right-angle corner of triangle i.
    static btVector3 GetCorner(int i)
    {
        const float fStep = static_cast<float>(i);
        return btVector3(1.37f * fStep, 0.73f * static_cast<float>(i % 3) * fStep, 0.01f * fStep);
    }

    // Rays straight down just outside the x and y edges of each triangle, from on the edge to a little
    // beyond the tolerance.
    static std::vector<std::pair<btVector3, btVector3>> MakeRays()
    {
        std::vector<std::pair<btVector3, btVector3>> vRays;
        for (int i = 0; i < 12; ++i)
        {
            const btVector3 vCorner = GetCorner(i);
            for (int iStep = 0; iStep <= 150; ++iStep)
            {
                const float fOut = 1e-6f * static_cast<float>(iStep);
                for (const btVector3& vAt :
                     {vCorner + btVector3(-fOut, 0.5f, 0.0f), vCorner + btVector3(0.5f, -fOut, 0.0f)})
                {
                    vRays.push_back({vAt + btVector3(0.0f, 0.0f, 1.0f), vAt - btVector3(0.0f, 0.0f, 1.0f)});
                }
            }
        }
        return vRays;
    }
};

// Square decks stacked over one another, each a little wider than the one above it and some of them
// tilted, so that a ray down meets decks whose boxes lie wholly below the nearest hit, and a ray up or
// slanted meets them in another order.
class StackMesh : public TestMesh
{
public:
    StackMesh()
    {
        for (int iDeck = 0; iDeck < 8; ++iDeck)
        {
            const float fHalf = 3.0f + 0.5f * static_cast<float>(iDeck);
            const float fHeight = 12.0f - 1.5f * static_cast<float>(iDeck);
            const float fTilt = iDeck % 3 == 1 ? 0.2f : 0.0f; // rise per metre along x
            const int i = GetVertexCount();
            for (const auto& [fX, fY] :
                 {std::pair{-fHalf, -fHalf}, {fHalf, -fHalf}, {fHalf, fHalf}, {-fHalf, fHalf}})
            {
                AddVertex(fX, fY, fHeight + fTilt * fX);
            }
            AddTriangle(i, i + 1, i + 2);
            AddTriangle(i, i + 2, i + 3);
        }
        Build();
    }

    static std::vector<std::pair<btVector3, btVector3>> MakeRays()
    {
        std::mt19937 oRandom(20261228u);
        std::uniform_real_distribution<float> oAcross(-8.0f, 8.0f);
        std::uniform_real_distribution<float> oHeight(-2.0f, 16.0f);
        std::vector<std::pair<btVector3, btVector3>> vRays;
        for (int i = 0; i < 2000; ++i)
        {
            const btVector3 vAt(oAcross(oRandom), oAcross(oRandom), oHeight(oRandom));
            const btVector3 vDown(0.1f * oAcross(oRandom), 0.1f * oAcross(oRandom), -6.0f);
            vRays.push_back({vAt, vAt + vDown});
            vRays.push_back({vAt, vAt - vDown});
            vRays.push_back({vAt, btVector3(oAcross(oRandom), oAcross(oRandom), oHeight(oRandom))});
        }
        return vRays;
    }
};

// Rays of every kind a level meets: short probes straight down (a wheel's), some of them on the grid's
// lines and corners, slanted rays across many cells, level rays into the walls, rays that start or end
// outside the mesh.
std::vector<std::pair<btVector3, btVector3>> MakeRays()
{
    std::mt19937 oRandom(20261219u);
    std::uniform_real_distribution<float> oAcross(-100.0f, 100.0f);
    std::uniform_int_distribution<int> oLine(-20, 20);
    std::vector<std::pair<btVector3, btVector3>> vRays;
    for (int i = 0; i < 3000; ++i)
    {
        const btVector3 vTop(oAcross(oRandom), oAcross(oRandom), 6.0f);
        vRays.push_back({vTop, vTop - btVector3(0.0f, 0.0f, 9.0f)});
        const btVector3 vOnLine(4.0f * static_cast<float>(oLine(oRandom)),
                                i % 2 ? oAcross(oRandom) : 4.0f * static_cast<float>(oLine(oRandom)), 4.0f);
        vRays.push_back({vOnLine, vOnLine - btVector3(0.0f, 0.0f, 6.0f)});
        const btVector3 vFrom(oAcross(oRandom), oAcross(oRandom), oAcross(oRandom) * 0.1f);
        const btVector3 vTo(oAcross(oRandom), oAcross(oRandom), oAcross(oRandom) * 0.1f);
        vRays.push_back({vFrom, vTo});
        const btVector3 vLevel(oAcross(oRandom), -60.0f, 1.5f);
        vRays.push_back({vLevel, vLevel + btVector3(0.0f, 150.0f, 0.0f)});
    }
    return vRays;
}

// Whether Bullet's triangle test finds a hit on any of the shape's triangles, the tree's boxes left aside.
bool HitsAnyTriangle(GriddedMeshShape& oShape, const btVector3& vFrom, const btVector3& vTo, btScalar fSoFar)
{
    ClosestTriangle oAll(vFrom, vTo);
    oAll.m_hitFraction = fSoFar;
    btVector3 vMin;
    btVector3 vMax;
    oShape.getAabb(btTransform::getIdentity(), vMin, vMax);
    oShape.btBvhTriangleMeshShape::processAllTriangles(&oAll, vMin, vMax);
    return oAll.m_iTriangle >= 0;
}

} // namespace

// The grid is only a faster way to the tree's answer: for every ray, the triangles handed over and their
// order are those of the tree's own ray walk, and so is the closest hit.
TEST(GriddedMeshShapeTest, ARayMeetsTheTreesTrianglesInTheTreesOrder)
{
    const LandscapeMesh oMesh;
    GriddedMeshShape& oShape = oMesh.GetShape();
    int iRaysWithTriangles = 0;
    for (const auto& [vFrom, vTo] : MakeRays())
    {
        TriangleLog oGridded;
        oShape.CastRay(oGridded, vFrom, vTo);
        TriangleLog oTree;
        oShape.performRaycast(&oTree, vFrom, vTo);
        ASSERT_EQ(oGridded.m_vEntries, oTree.m_vEntries)
            << "ray (" << vFrom.x() << ", " << vFrom.y() << ", " << vFrom.z() << ") to (" << vTo.x() << ", "
            << vTo.y() << ", " << vTo.z() << ")";
        iRaysWithTriangles += oTree.m_vEntries.empty() ? 0 : 1;

        ClosestTriangle oAsked(vFrom, vTo);
        oShape.processAllTriangles(&oAsked, vFrom, vTo);
        ClosestTriangle oWalked(vFrom, vTo);
        oShape.performRaycast(&oWalked, vFrom, vTo);
        EXPECT_EQ(oAsked.m_iTriangle, oWalked.m_iTriangle);
        EXPECT_EQ(oAsked.m_hitFraction, oWalked.m_hitFraction);
        EXPECT_EQ(oAsked.m_vNormal, oWalked.m_vNormal);
    }
    EXPECT_GT(iRaysWithTriangles, 7000);
}

// Anything else than a ray (a body's box in a contact test) walks the tree as before.
TEST(GriddedMeshShapeTest, ABoxQueryWalksTheTree)
{
    const LandscapeMesh oMesh;
    GriddedMeshShape& oShape = oMesh.GetShape();
    const btVector3 vMin(-10.0f, -22.0f, -1.0f);
    const btVector3 vMax(6.0f, -12.0f, 2.0f);
    TriangleLog oShapeLog;
    oShape.processAllTriangles(&oShapeLog, vMin, vMax);
    TriangleLog oTreeLog;
    oShape.btBvhTriangleMeshShape::processAllTriangles(&oTreeLog, vMin, vMax);
    EXPECT_EQ(oShapeLog.m_vEntries, oTreeLog.m_vEntries);
    EXPECT_GT(oShapeLog.m_vEntries.size(), 20u);
}

// A box told through the cells that it holds no leaf hands over nothing; any other gets the tree's walk:
// boxes of a truck's size lying on, just above, just below and well above the landscape's hills, walls
// and decks, boxes between two decks (whose cells list a higher leaf first), and boxes reaching out of
// the mesh.
TEST(GriddedMeshShapeTest, ABoxGetsTheTreesTrianglesOrNone)
{
    const LandscapeMesh oLandscape;
    const StackMesh oStack;
    std::mt19937 oRandom(20261228u);
    std::uniform_real_distribution<float> oAcross(-110.0f, 110.0f);
    std::uniform_real_distribution<float> oUnit(0.0f, 1.0f);
    std::uniform_real_distribution<float> oSize(0.5f, 5.0f);
    int aiCounts[2] = {0, 0}; // boxes with no triangle, boxes with some
    for (const TestMesh* pMesh :
         {static_cast<const TestMesh*>(&oLandscape), static_cast<const TestMesh*>(&oStack)})
    {
        GriddedMeshShape& oShape = pMesh->GetShape();
        for (int i = 0; i < 4000; ++i)
        {
            const float fScale = pMesh == &oStack ? 0.1f : 1.0f;
            const float fHeight = -2.0f + (pMesh == &oStack ? 16.0f : 6.0f) * oUnit(oRandom);
            const btVector3 vMin(fScale * oAcross(oRandom), fScale * oAcross(oRandom), fHeight);
            const btVector3 vMax = vMin + btVector3(oSize(oRandom), oSize(oRandom), 0.3f * oSize(oRandom));
            TriangleLog oShapeLog;
            oShape.processAllTriangles(&oShapeLog, vMin, vMax);
            TriangleLog oTreeLog;
            oShape.btBvhTriangleMeshShape::processAllTriangles(&oTreeLog, vMin, vMax);
            ASSERT_EQ(oShapeLog.m_vEntries, oTreeLog.m_vEntries)
                << "box (" << vMin.x() << ", " << vMin.y() << ", " << vMin.z() << ") to (" << vMax.x() << ", "
                << vMax.y() << ", " << vMax.z() << ")";
            ++aiCounts[oTreeLog.m_vEntries.empty() ? 0 : 1];
        }
    }
    EXPECT_GT(aiCounts[0], 1000);

    EXPECT_GT(aiCounts[1], 1000);
}

// The mesh's box at a place is Bullet's, also when the place asked changes by a rotation alone, by its
// origin alone, and when an earlier place is asked again.
TEST(GriddedMeshShapeTest, TheBoxAtAPlaceIsBulletsWhereverAsked)
{
    const LandscapeMesh oMesh;
    GriddedMeshShape& oShape = oMesh.GetShape();
    const btTransform oTurned(btQuaternion(btVector3(0.0f, 0.0f, 1.0f), 0.4f), btVector3(1.0f, 2.0f, 3.0f));
    const btTransform oMoved(btQuaternion(btVector3(0.0f, 0.0f, 1.0f), 0.4f), btVector3(1.0f, 2.5f, 3.0f));
    const btTransform oTilted(btQuaternion(btVector3(1.0f, 0.0f, 0.0f), 0.4f), btVector3(1.0f, 2.5f, 3.0f));
    for (const btTransform& oPlace : {btTransform::getIdentity(), btTransform::getIdentity(), oTurned, oMoved,
                                      oTilted, oTurned, btTransform::getIdentity()})
    {
        btVector3 vMin;
        btVector3 vMax;
        oShape.getAabb(oPlace, vMin, vMax);
        btVector3 vBulletMin;
        btVector3 vBulletMax;
        oShape.btBvhTriangleMeshShape::getAabb(oPlace, vBulletMin, vBulletMax);
        EXPECT_EQ(vMin, vBulletMin);
        EXPECT_EQ(vMax, vBulletMax);
    }
}

// The nearest hit comes without a call per triangle, and is the one Bullet's own ray test of the tree's
// triangles reports last: the same triangle, fraction and normal, bit for bit, also when an earlier hit
// (the fraction so far) is nearer than the mesh. Rays of the landscape, rays along its flat faces and
// rays starting or ending on one, where Bullet's test meets a zero; rays just outside the small
// triangles' edges, where only the tree's box test tells a hit from a miss.
TEST(GriddedMeshShapeTest, TheNearestHitIsBulletsOwnBitForBit)
{
    const LandscapeMesh oLandscape;
    std::vector<std::pair<btVector3, btVector3>> vLandscapeRays = MakeRays();
    for (int i = -20; i <= 20; ++i)
    {
        const float fAcross = 4.0f * static_cast<float>(i) + 0.25f;
        vLandscapeRays.push_back({btVector3(-90.0f, fAcross, 0.0f), btVector3(90.0f, fAcross, 0.0f)});
        vLandscapeRays.push_back({btVector3(fAcross, -90.0f, 0.5f), btVector3(fAcross, 90.0f, 0.5f)});
        vLandscapeRays.push_back({btVector3(fAcross, 4.0f, 0.0f), btVector3(fAcross, 4.0f, -5.0f)});
        vLandscapeRays.push_back({btVector3(fAcross, -4.0f, 5.0f), btVector3(fAcross, -4.0f, 0.0f)});
    }
    const EdgeMesh oEdges;
    const StackMesh oStack;
    const struct
    {
        const TestMesh& m_oMesh;
        std::vector<std::pair<btVector3, btVector3>> m_vRays;
        int m_iMinHits;
        bool m_bNearEdges; // counts the rays that only the tree's boxes keep from a hit
    } aCases[] = {{oLandscape, vLandscapeRays, 12000, false},
                  {oEdges, EdgeMesh::MakeRays(), 3000, true},
                  {oStack, StackMesh::MakeRays(), 6000, false}};
    int iOutsideBoxes = 0;
    for (const auto& oCase : aCases)
    {
        GriddedMeshShape& oShape = oCase.m_oMesh.GetShape();
        int iHits = 0;
        for (const btScalar fSoFar : {1.0f, 0.6f, 0.3f})
        {
            for (const auto& [vFrom, vTo] : oCase.m_vRays)
            {
                ClosestTriangle oBullet(vFrom, vTo);
                oBullet.m_hitFraction = fSoFar;
                oShape.performRaycast(&oBullet, vFrom, vTo);
                GriddedMeshShape::RayHit oHit;
                oHit.m_fFraction = fSoFar;
                const bool bHit = oShape.CastClosestRay(vFrom, vTo, oHit);
                ASSERT_EQ(bHit, oBullet.m_iTriangle >= 0)
                    << "ray (" << vFrom.x() << ", " << vFrom.y() << ", " << vFrom.z() << ") to (" << vTo.x()
                    << ", " << vTo.y() << ", " << vTo.z() << "), fraction so far " << fSoFar;
                EXPECT_EQ(oHit.m_iTriangle, oBullet.m_iTriangle);
                EXPECT_EQ(oHit.m_iPart, bHit ? 0 : -1);
                EXPECT_EQ(oHit.m_fFraction, oBullet.m_hitFraction);
                EXPECT_EQ(oHit.m_vNormal, oBullet.m_vNormal);
                iHits += bHit ? 1 : 0;
                iOutsideBoxes += oCase.m_bNearEdges && !bHit && HitsAnyTriangle(oShape, vFrom, vTo, fSoFar);
            }
        }
        EXPECT_GT(iHits, oCase.m_iMinHits);
    }
    EXPECT_GT(iOutsideBoxes, 0);
}
