/*
 * Checks the geometry that turns a vehicle's movement over one frame into a crossing code. Each
 * test builds its gates, and the passage tests then hand TestActor a segment from the vehicle's
 * last position to its current one. The code depends on where that segment meets the gate's
 * rectangle, on its direction against the normal and on the sides the gate accepts. GetLastSide
 * has to agree with the returned code. The last test leaves passages aside and checks the normal
 * and the gizmo of a rotated gate in editor mode.
 */
#include "Common/Racing/Race/RcPortalTrigger.h"

#include "Common/Racing/Race/PortalOrientation.h"
#include "Common/Racing/Race/PortalSide.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Racing/PathActors.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;
using Corvane::Math::Vector3;
using PathTesting::SetProperty;

namespace
{

// These are crossing codes as TestActor returns them. PortalSide has values of the same names,
// which are a separate set: the side a gate accepts and the side it last saw.
constexpr int NONE = RcPortalTrigger::s_iNoCrossing;
constexpr int NORMAL = RcPortalTrigger::s_iCrossingNormal;
constexpr int REVERSE = RcPortalTrigger::s_iCrossingReverse;

// A gate at the origin, not rotated: 12 m wide along X, 8 m high along Z, its normal +Y, so that a
// passage in its direction runs towards -Y.
class RcPortalTriggerTest : public VehicleWorld
{
protected:
    // The scale counts from the centre to the edge, so 6 and 4 give the 12 m by 8 m opening, and x
    // = 6.5 or z = 4.5 already misses it.
    RcPortalTrigger& AddGate(PortalSide::Side eSide, const Vector3& vScale = Vector3(6.0f, 1.0f, 4.0f),
                             PortalOrientation::Orientation eType = PortalOrientation::VERTICAL)
    {
        GameServices::Actor* pGate = m_pLevel->CreateActor("Gate", nullptr);
        pGate->SetScale(vScale);
        auto* pTrigger = static_cast<RcPortalTrigger*>(
            pGate->AddComponent(std::make_unique<RcPortalTrigger>(*pGate, GameServices::CreationDesc())));
        SetProperty(*pTrigger, "Side", Core::GenericStringEnum(PortalSide(eSide)));
        SetProperty(*pTrigger, "Type", Core::GenericStringEnum(PortalOrientation(eType)));
        m_pLevel->CatchUp(*pGate);
        return *pTrigger;
    }

    // The code of a vehicle that moved from vFrom at its last frame to vTo now.
    int Move(RcPortalTrigger& oGate, const Vector3& vFrom, const Vector3& vTo)
    {
        if (!m_pVehicle)
        {
            m_pVehicle = AddVehicle("Truck", Vector3());
        }
        // No frame runs between these calls, so the last position is written by hand. Both ends
        // are set anew on every call, which lets one vehicle serve many moves without a trace of
        // the move before.
        m_pVehicle->m_vLastPosition = vFrom;
        m_pVehicle->GetOwner().SetWorldPos(vTo);
        return oGate.TestActor(m_pVehicle->GetOwner());
    }

    RcVehicle* m_pVehicle = nullptr;
};

} // namespace

TEST_F(RcPortalTriggerTest, APassageThroughTheRectangleGivesItsDirection)
{
    struct Case
    {
        const char* szName;
        PortalSide::Side eSide;
        Vector3 vFrom;
        Vector3 vTo;
        int iCode;
    };
    // The edge belongs to the gate, as the corner case shows. The slanting move starts outside the
    // width but meets the plane after 5/6 of its way, at x = -10 + 12 * 5/6 = 0, and so counts.
    // Stopping on the plane gives nothing while leaving it does, so a vehicle that ends a frame
    // exactly on the plane and then drives on is counted once, not twice or never.
    const Case aCases[] = {
        {"along the normal", PortalSide::BOTH, {0, 5, 0}, {0, -5, 0}, NORMAL},
        {"against the normal", PortalSide::BOTH, {0, -5, 0}, {0, 5, 0}, REVERSE},
        {"at a corner", PortalSide::BOTH, {6, 1, 4}, {6, -1, 4}, NORMAL},
        {"beside the gate", PortalSide::BOTH, {6.5f, 5, 0}, {6.5f, -5, 0}, NONE},
        {"above the gate", PortalSide::BOTH, {0, 5, 4.5f}, {0, -5, 4.5f}, NONE},
        {"below the gate", PortalSide::BOTH, {0, 5, -4.5f}, {0, -5, -4.5f}, NONE},
        {"slanting in", PortalSide::BOTH, {-10, 5, 0}, {2, -1, 0}, NORMAL},
        {"stopping on the plane", PortalSide::BOTH, {0, 5, 0}, {0, 0, 0}, NONE},
        {"leaving the plane", PortalSide::BOTH, {0, 0, 0}, {0, -5, 0}, NORMAL},
        {"along the plane", PortalSide::BOTH, {-3, 0, 0}, {3, 0, 0}, NONE},
        {"short of the gate", PortalSide::BOTH, {0, 5, 0}, {0, 1, 0}, NONE},
        {"normal only, forward", PortalSide::NORMAL, {0, 5, 0}, {0, -5, 0}, NORMAL},
        {"normal only, back", PortalSide::NORMAL, {0, -5, 0}, {0, 5, 0}, NONE},
        {"reverse only, forward", PortalSide::REVERSE, {0, 5, 0}, {0, -5, 0}, NONE},
        {"reverse only, back", PortalSide::REVERSE, {0, -5, 0}, {0, 5, 0}, REVERSE},
        {"switched off", PortalSide::NONE, {0, 5, 0}, {0, -5, 0}, NONE},
    };
    for (const Case& oCase : aCases)
    {
        // A new gate for each case keeps the last side of an earlier passage out of the
        // GetLastSide check.
        RcPortalTrigger& oGate = AddGate(oCase.eSide);
        EXPECT_EQ(Move(oGate, oCase.vFrom, oCase.vTo), oCase.iCode) << oCase.szName;
        // A passage the gate's side setting rejects must leave no last side either, so the
        // expected side comes from the returned code, not from the direction of the move.
        const int iSide = oCase.iCode == NORMAL    ? PortalSide::NORMAL
                          : oCase.iCode == REVERSE ? PortalSide::REVERSE
                                                   : PortalSide::NONE;
        EXPECT_EQ(oGate.GetLastSide(), iSide) << oCase.szName;
    }
}

// A gate of no size has no normal, and an unrotated horizontal gate no second edge: neither ever fires.
TEST_F(RcPortalTriggerTest, GatesWithoutAnAreaNeverFire)
{
    RcPortalTrigger& oFlat = AddGate(PortalSide::BOTH, Vector3(0.0f, 1.0f, 4.0f));
    EXPECT_EQ(oFlat.GetNormal(), Vector3());
    EXPECT_EQ(Move(oFlat, {0, 5, 0}, {0, -5, 0}), NONE);
    RcPortalTrigger& oHorizontal =
        AddGate(PortalSide::BOTH, Vector3(6.0f, 1.0f, 4.0f), PortalOrientation::HORIZONTAL);
    // Each axis is tried in both directions, so a normal along any of them would show up as a
    // crossing.
    for (const Vector3& vFrom : {Vector3(0, 5, 0), Vector3(0, 0, 5), Vector3(5, 0, 0)})
    {
        EXPECT_EQ(Move(oHorizontal, vFrom, -vFrom), NONE);
        EXPECT_EQ(Move(oHorizontal, -vFrom, vFrom), NONE);
    }
}

TEST_F(RcPortalTriggerTest, OnlyVehiclesAreTested)
{
    RcPortalTrigger& oGate = AddGate(PortalSide::BOTH);
    GameServices::Actor* pCrate = m_pLevel->CreateActor("Crate", nullptr);
    pCrate->SetPos({0, -5, 0});
    EXPECT_EQ(oGate.TestActor(*pCrate), NONE);
}

TEST_F(RcPortalTriggerTest, AGateShowsItsDirectionInTheEditor)
{
    QelGameContext::GetInstance().SetEditorMode(true);
    GameServices::Actor* pGate = m_pLevel->CreateActor("Gate", nullptr);
    pGate->SetPos({10, 0, 2});
    pGate->SetQuaternion(Math::Quaternion(Math::V_VECTOR3_Z, Math::HALF_PI));
    pGate->SetScale({6, 1, 4});
    // This trigger lives on the stack and is not added to the actor, so the test has to call Start
    // itself before it reads the normal or draws.
    RcPortalTrigger oTrigger(*pGate, GameServices::CreationDesc());
    oTrigger.Start(QelGameContext::GetInstance());
    // A quarter turn about Z takes the unrotated normal +Y to -X.
    EXPECT_NEAR(oTrigger.GetNormal().x, -1.0f, 1e-6f);
    EXPECT_NEAR(oTrigger.GetNormal().y, 0.0f, 1e-6f);

    oTrigger.DrawGizmo(QelGameContext::GetInstance());
    ASSERT_EQ(GameServices::GizmoManager::GetCones().size(), 1u);
    const GameServices::GizmoManager::Cone& oCone = GameServices::GizmoManager::GetCones()[0];
    // The cone points along the normal and is placed one cone length back from the gate: 10 - (-1)
    // * 15 = 25.
    EXPECT_NEAR(oCone.m_vPosition.x, 25.0f, 1e-4f);
    EXPECT_NEAR(oCone.m_vDirection.x, -1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(oCone.m_fAngle, 0.7853982f);
    EXPECT_EQ(oCone.m_fLength, 15.0f);
    EXPECT_EQ(oCone.m_oColor, Graphics::O_TRANSPARENT_GREEN);
    EXPECT_EQ(oCone.m_iSlices, 3);
    EXPECT_EQ(oCone.m_iStacks, 3);
    EXPECT_EQ(GameServices::GizmoManager::GetBoxes().size(), 1u);
}
