/*
 * Checks what marker components do in the editor: settling on the ground after a move, and drawing
 * themselves. The fixture lays a ground box and turns editor mode on, and AddMarker hangs flagged
 * markers above it. One shared template runs the same snapping cases for two component classes,
 * with a single frame doing the work. The drawing test runs the gizmo slot by itself and reads
 * back the recorded shapes.
 */
#include "Common/Racing/Race/RcStartPos.h"

#include "Common/Racing/Path/RcFastValuePathComp.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Graphics/RenderUtilsInterface.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Racing/PathActors.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;
using Corvane::Graphics::GraphNode;
using Corvane::Math::Vector3;

namespace
{

// Level geometry with its top at z = 3 under the markers, and the editor moving them.
class GroundSnapTest : public VehicleWorld
{
protected:
    void SetUp() override
    {
        VehicleWorld::SetUp();
        // The box is centred at z = 1.5 and 3 m high, so its top is at 3; it reaches 20 m from the
        // origin along X and Y.
        AddGroundBox(Vector3(0.0f, 0.0f, 1.5f), Vector3(40.0f, 40.0f, 3.0f), 0x20);
        // The context is shared, and ChecksGroundSnap leaves the mode off, so it is turned on
        // again for each test.
        QelGameContext::GetInstance().SetEditorMode(true);
    }

    // A marker with a component of class T at (x, y, 10), its node flagged as the editor moves it.
    template <class T> GameServices::Actor* AddMarker(float fX, float fY, bool bGroundSnap = true)
    {
        GameServices::Actor* pMarker = m_pLevel->CreateActor("Marker", nullptr);
        pMarker->SetPos(Vector3(fX, fY, 10.0f));
        auto* pComponent = static_cast<T*>(
            pMarker->AddComponent(std::make_unique<T>(*pMarker, GameServices::CreationDesc())));
        // The property is found by its name, so every class T used here must have one called
        // "Ground Snap".
        PathTesting::SetProperty(*pComponent, "Ground Snap", bGroundSnap);
        pMarker->GetNode()->SetFlags(GraphNode::E_FLAG_MOVED_IN_EDITOR);
        m_pLevel->CatchUp(*pMarker);
        return pMarker;
    }

    // Five markers start at z = 10 and share one frame. Only the first meets every condition over
    // the box; the others differ from it by one thing each.
    template <class T> void ChecksGroundSnap()
    {
        GameServices::Actor* pMoved = AddMarker<T>(2.0f, 3.0f);
        GameServices::Actor* pOff = AddMarker<T>(4.0f, 3.0f, false);
        GameServices::Actor* pPending = AddMarker<T>(6.0f, 3.0f);
        // Moved, but with its node's update still pending: the snap must hold off.
        pPending->GetNode()->SetFlags(GraphNode::E_FLAG_MOVED_IN_EDITOR | GraphNode::E_FLAG_UPDATE_PENDING);
        GameServices::Actor* pStill = AddMarker<T>(8.0f, 3.0f);
        pStill->GetNode()->SetFlags(0);
        // Lies beyond the box's edge at x = 20, so it comes down to z = 0 instead of 3.
        GameServices::Actor* pOffTheGround = AddMarker<T>(100.0f, 3.0f);
        pOffTheGround->GetNode()->SetFlags(GraphNode::E_FLAG_MOVED_IN_EDITOR);
        RunFrames(1);
        EXPECT_NEAR(pMoved->GetWorldPos().z, 3.0f, 0.02f);
        EXPECT_NEAR(pMoved->GetWorldPos().x, 2.0f, 1e-4f);
        EXPECT_EQ(pOff->GetWorldPos().z, 10.0f);
        EXPECT_EQ(pPending->GetWorldPos().z, 10.0f);
        EXPECT_EQ(pStill->GetWorldPos().z, 10.0f);
        EXPECT_NEAR(pOffTheGround->GetWorldPos().z, 0.0f, 0.02f);

        // Outside the editor markers stay where they are.
        QelGameContext::GetInstance().SetEditorMode(false);
        // The first frame left this marker at 3, so it has to be lifted again for a snap to show.
        pMoved->SetPos(Vector3(2.0f, 3.0f, 10.0f));
        RunFrames(1);
        EXPECT_EQ(pMoved->GetWorldPos().z, 10.0f);
    }
};

} // namespace

TEST_F(GroundSnapTest, AStartPositionMovedInTheEditorSitsOnTheGround)
{
    ChecksGroundSnap<RcStartPos>();
}

TEST_F(GroundSnapTest, AValuePathPointMovedInTheEditorSitsOnTheGround)
{
    ChecksGroundSnap<RcFastValuePathComp>();
}

TEST_F(GroundSnapTest, AStartPositionDrawsItsPlaceAndItsNumber)
{
    GameServices::Actor* pMarker = AddMarker<RcStartPos>(2.0f, 3.0f);
    PathTesting::SetProperty(*pMarker->GetComponent<RcStartPos>(), "Id", 4);
    pMarker->SetQuaternion(Math::Quaternion(Math::V_VECTOR3_Z, Math::HALF_PI));
    ASSERT_EQ(m_pLevel->GetSlotCount(GameServices::E_CALLBACK_DRAW_GIZMO), 1u);
    // Only the drawing slot runs, not a frame, so the marker is not snapped and is drawn at z =
    // 10.
    m_pLevel->RunSlot(GameServices::E_CALLBACK_DRAW_GIZMO, QelGameContext::GetInstance(), FRAME);
    ASSERT_EQ(GameServices::GizmoManager::GetBoxes().size(), 1u);
    EXPECT_EQ(GameServices::GizmoManager::GetBoxes()[0].m_vHalfExtents, Vector3(1.3f, 2.5f, 0.75f));
    EXPECT_EQ(GameServices::GizmoManager::GetBoxes()[0].m_oPose.GetTranslation(), Vector3(2.0f, 3.0f, 10.0f));
    ASSERT_EQ(Graphics::RenderUtils::GetTexts3D().size(), 1u);
    EXPECT_EQ(Graphics::RenderUtils::GetTexts3D()[0].m_sText, "4");
    // The number stands 0.8 m above the marker, just clear of the box's top at 10.75.
    EXPECT_NEAR(Graphics::RenderUtils::GetTexts3D()[0].m_vPosition.z, 10.8f, 1e-5f);
    // The heading line runs along the position's -Y axis, here world +X.
    const auto& vLines = Graphics::RenderUtilsInterface::GetPrimitives();
    ASSERT_EQ(vLines.size(), 1u);
    ASSERT_EQ(vLines[0].m_vVertices.size(), 4u);
    // The marker stands at x = 2, so this end of the line is 5 m out; a quarter turn about Z takes
    // -Y to +X.
    EXPECT_NEAR(vLines[0].m_vVertices[1].m_vPosition.x, 7.0f, 1e-4f);
}
