/*
 * Tests how a race path checks and uses the actors its properties link to: gates, fences, computer
 * paths and the start grid. The links are actor UIDs, so each test creates its actors first,
 * writes their UIDs into the path's properties, and then calls Validate, PrepareCheckPoints,
 * ActivateFences or DrawGizmo. Preparing numbers the path's own gates and stops the level's
 * others, but a path that fails its checks leaves them untouched. The fixture lays the gates out
 * in a straight line, which gives the drawing test known positions and directions.
 */
#include "Common/Racing/Race/RcRacePath.h"

#include "Common/Racing/Path/RcActorPath.h"
#include "Common/Racing/Path/RcFastPathComp.h"
#include "Common/Racing/Race/PortalType.h"
#include "Common/Racing/Race/RcMultiPath.h"
#include "Common/Racing/Race/RcPortalAction.h"
#include "Common/Racing/Race/RcStartRace.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/EntityPropertyVector.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/Racing/PathActors.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

using namespace Corvane;
using PathTesting::SetProperty;

namespace
{

// The actor owns the new component; the returned pointer is only for access. The cast is valid
// because AddComponent gives back the component just made.
template <class T> T* Add(GameServices::Actor& oActor)
{
    return static_cast<T*>(oActor.AddComponent(std::make_unique<T>(oActor, GameServices::CreationDesc())));
}

// Builds a link list as the level data would hold it, one UID per actor. A null actor becomes UID
// 999, which stands for a link that leads to no actor.
Core::EntityPropertyVector Links(std::initializer_list<const GameServices::Actor*> lActors)
{
    Core::EntityPropertyVector oLinks;
    for (const GameServices::Actor* pActor : lActors)
    {
        oLinks.Add(new Core::EntityProperty(pActor ? pActor->GetUID() : 999u));
    }
    return oLinks;
}

// A started level with gates, fences, a path and a start grid to give a race path.
class RcRacePathTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The level is started before any actor is added, so AddActor has to bring each newcomer
        // up to the level's state with CatchUp.
        m_oLevel.PostObjectInit(QelGameContext::GetInstance());
        m_oLevel.StartActors();
        m_pGrid = AddActor<RcStartRace>("Grid");
        m_pPath = AddActor<RcRacePath>("RacePath");
    }

    // Places the actor 10 units along x from pAfter, or at the origin without one. The component
    // goes on before CatchUp, so that it is there when the level catches the actor up.
    template <class T>
    GameServices::Actor* AddActor(const char* szName, const GameServices::Actor* pAfter = nullptr)
    {
        GameServices::Actor* pActor = m_oLevel.CreateActor(szName, nullptr);
        pActor->SetPos(pAfter ? pAfter->GetPos() + Math::Vector3(10.0f, 0.0f, 0.0f) : Math::Vector3());
        Add<T>(*pActor);
        m_oLevel.CatchUp(*pActor);
        return pActor;
    }

    // Each gate stands 10 units after the gate made before it, whatever the race's own list says:
    // three calls give x = 0, 10 and 20. m_pLastGate carries the position from one call to the
    // next.
    GameServices::Actor* AddGate(const char* szName, PortalType::Type eType)
    {
        GameServices::Actor* pGate = AddActor<RcPortalAction>(szName, m_pLastGate);
        SetProperty(*pGate->GetComponent<RcPortalAction>(), "Type",
                    Core::GenericStringEnum(PortalType(eType)));
        m_pLastGate = pGate;
        return pGate;
    }

    RcRacePath& Path() const { return *m_pPath->GetComponent<RcRacePath>(); }
    // Replaces the whole gate list, so a test can call it again to try another order.
    void SetGates(std::initializer_list<const GameServices::Actor*> lGates)
    {
        SetProperty(Path(), "CheckPoints", Links(lGates));
    }
    static int IdOf(const GameServices::Actor* pGate)
    {
        return pGate->GetComponent<RcPortalAction>()->GetID();
    }

    GameServices::Level m_oLevel{"DATA:/LEVELS/RACEPATH.CLM"};
    GameServices::Actor* m_pGrid = nullptr;
    GameServices::Actor* m_pPath = nullptr;
    GameServices::Actor* m_pLastGate = nullptr;
};

} // namespace

// The start line gets -1, the gates after it 0, 1, 2; the answer is the number after the start line. The
// level's other gates stop, so that only this race's gates run.
TEST_F(RcRacePathTest, PreparingNumbersTheRacesGatesAndStopsTheOthers)
{
    GameServices::Actor* pLine = AddGate("Line", PortalType::START_LINE);
    GameServices::Actor* pCheck1 = AddGate("CP1", PortalType::CHECK_POINT);
    GameServices::Actor* pCheck2 = AddGate("CP2", PortalType::CHECK_POINT);
    GameServices::Actor* pCheck3 = AddGate("CP3", PortalType::CHECK_POINT);
    // Left out of the gate list below, so it plays the part of another race's gate and must be
    // stopped.
    GameServices::Actor* pForeign = AddGate("OtherRaceLine", PortalType::START_LINE);
    // Stopped beforehand to show that preparing starts the race's own gates again and does not
    // merely leave them running.
    pCheck2->Stop();
    SetGates({pLine, pCheck1, pCheck2, pCheck3});
    // Outside the editor a path without a start grid does not validate, so this link is needed
    // before preparing.
    SetProperty(Path(), "StartActors", Core::EntityProperty(m_pGrid->GetUID()));
    EXPECT_EQ(Path().Validate(), CV_OK);
    EXPECT_EQ(Path().PrepareCheckPoints(), 3);
    EXPECT_EQ(IdOf(pLine), -1);
    EXPECT_EQ(IdOf(pCheck1), 0);
    EXPECT_EQ(IdOf(pCheck2), 1);
    EXPECT_EQ(IdOf(pCheck3), 2);
    EXPECT_TRUE(pCheck2->IsRunning());
    EXPECT_FALSE(pForeign->IsRunning());
    EXPECT_TRUE(pLine->IsRunning());

    // Without gates every gate of the level stops.
    SetGates({});
    // The result is -1 here as for an invalid path, but the effect differs: with an empty list the
    // gates are stopped, while a list that fails its checks leaves them alone.
    EXPECT_EQ(Path().PrepareCheckPoints(), -1);
    EXPECT_FALSE(pLine->IsRunning());
}

TEST_F(RcRacePathTest, AnInvalidPathFailsAndLeavesTheGatesAsTheyWere)
{
    GameServices::Actor* pLine = AddGate("Line", PortalType::START_LINE);
    GameServices::Actor* pCheck = AddGate("CP", PortalType::CHECK_POINT);
    GameServices::Actor* pEnd = AddGate("End", PortalType::END_LINE);
    GameServices::Actor* pFence = AddActor<RcActorPath>("Fence");
    SetProperty(Path(), "StartActors", Core::EntityProperty(m_pGrid->GetUID()));
    struct Case
    {
        const char* szName;
        // The array behind each list lives as long as aCases, because the lists are initialised
        // directly in its declaration. Assigning a braced list to this member later would leave it
        // dangling.
        std::initializer_list<const GameServices::Actor*> lGates;
        int iExpected;
    };
    // The rules in turn: the list begins with a start line and has a gate after it, no gate
    // appears twice, each link resolves, and each linked actor is a gate. An end line in last
    // place is allowed but not required.
    const Case aCases[] = {
        {"a circuit", {pLine, pCheck}, CV_OK},
        {"a point-to-point race", {pLine, pCheck, pEnd}, CV_OK},
        {"no start line first", {pCheck, pLine}, CV_E_FAILED},
        {"ends on the start line", {pLine}, CV_E_FAILED},
        {"a gate twice", {pLine, pCheck, pCheck}, CV_E_FAILED},
        {"a gate that does not resolve", {pLine, nullptr, pCheck}, CV_E_FAILED},
        {"a fence for a gate", {pLine, pFence}, CV_E_FAILED},
    };
    for (const Case& oCase : aCases)
    {
        SetGates(oCase.lGates);
        EXPECT_EQ(Path().Validate(), oCase.iExpected) << oCase.szName;
    }
    SetGates({pCheck, pLine});
    // A number that preparing would not give: a start line gets -1, so a 7 that survives shows
    // that nothing was renumbered.
    pLine->GetComponent<RcPortalAction>()->SetID(7);
    // The cases above may have left reports. Clearing them ties the ones found below to
    // PrepareCheckPoints.
    Core::DataCheck::ClearReports();
    EXPECT_EQ(Path().PrepareCheckPoints(), -1);
    EXPECT_EQ(IdOf(pLine), 7);
    EXPECT_FALSE(Core::DataCheck::GetReports().empty());
}

// The links are broken and mended one at a time, so each expected failure has a single cause and
// each CV_OK confirms the mend before the next step.
TEST_F(RcRacePathTest, PathsFencesAndTheGridMustResolve)
{
    GameServices::Actor* pLine = AddGate("Line", PortalType::START_LINE);
    GameServices::Actor* pCheck = AddGate("CP", PortalType::CHECK_POINT);
    SetGates({pLine, pCheck});
    EXPECT_EQ(Path().Validate(), CV_E_FAILED); // no grid
    QelGameContext::GetInstance().SetEditorMode(true);
    EXPECT_EQ(Path().Validate(), CV_OK); // the editor needs none
    QelGameContext::GetInstance().SetEditorMode(false);
    SetProperty(Path(), "StartActors", Core::EntityProperty(m_pGrid->GetUID()));
    EXPECT_EQ(Path().Validate(), CV_OK);
    SetProperty(Path(), "AiPaths", Links({nullptr}));
    EXPECT_EQ(Path().Validate(), CV_E_FAILED);
    SetProperty(Path(), "AiPaths", Links({AddActor<RcFastPathComp>("AIPath1")}));
    // The gate is a real actor, so the link resolves, but it has no RcActorPath. Resolving alone
    // is therefore not enough for a fence.
    SetProperty(Path(), "Feinces", Links({pCheck}));
    EXPECT_EQ(Path().Validate(), CV_E_FAILED);
    SetProperty(Path(), "Feinces", Links({AddActor<RcActorPath>("Fence")}));
    EXPECT_EQ(Path().Validate(), CV_OK);
    EXPECT_EQ(Path().GetStartRace(), m_pGrid->GetComponent<RcStartRace>());
    EXPECT_EQ(Path().GetAiPaths().GetCount(), 1u);
    // No multi path was set, and the path validated all the same: that link is optional.
    EXPECT_EQ(Path().GetMultiPath(), nullptr);
}

// Sixteen gates after the start line fill a racer's tables; a seventeenth is refused.
TEST_F(RcRacePathTest, AtMostSixteenGatesFollowTheStartLine)
{
    SetProperty(Path(), "StartActors", Core::EntityProperty(m_pGrid->GetUID()));
    // The start line does not count towards the sixteen, so the full list holds 17 links and
    // preparing still returns 16.
    Core::EntityPropertyVector oGates = Links({AddGate("Line", PortalType::START_LINE)});
    for (int i = 0; i < 16; ++i)
    {
        oGates.Add(new Core::EntityProperty(
            AddGate(("CP" + std::to_string(i)).c_str(), PortalType::CHECK_POINT)->GetUID()));
    }
    SetProperty(Path(), "CheckPoints", oGates);
    EXPECT_EQ(Path().PrepareCheckPoints(), 16);
    oGates.Add(new Core::EntityProperty(AddGate("CP16", PortalType::CHECK_POINT)->GetUID()));
    // The property has to be set again after the list grows. With 18 links the path is refused as
    // a whole, not cut down to the first sixteen gates.
    SetProperty(Path(), "CheckPoints", oGates);
    EXPECT_EQ(Path().PrepareCheckPoints(), -1);
}

// This race's fences run, those of other races stop; a fence marked inactive becomes active.
TEST_F(RcRacePathTest, ActivatingTheFencesStartsThisRacesAndStopsTheOthers)
{
    GameServices::Actor* pRunning = AddActor<RcActorPath>("FenceA");
    GameServices::Actor* pStopped = AddActor<RcActorPath>("FenceB");
    GameServices::Actor* pInactive = AddActor<RcActorPath>("FenceC");
    GameServices::Actor* pOther = AddActor<RcActorPath>("OtherFence");
    pStopped->Stop();
    pInactive->Stop();
    pInactive->SetInactive(true);
    // The null link at the end resolves to no actor. It must be passed over without keeping the
    // three real fences from starting.
    SetProperty(Path(), "Feinces", Links({pRunning, pStopped, pInactive, nullptr}));
    Path().ActivateFences();
    EXPECT_TRUE(pRunning->IsRunning());
    EXPECT_TRUE(pStopped->IsRunning());
    EXPECT_TRUE(pInactive->IsRunning());
    EXPECT_FALSE(pInactive->IsInactive());
    EXPECT_FALSE(pOther->IsRunning());
}

TEST_F(RcRacePathTest, TheSelectedPathDrawsItsGateChain)
{
    GameServices::Actor* pLine = AddGate("Line", PortalType::START_LINE);
    GameServices::Actor* pCheck1 = AddGate("CP1", PortalType::CHECK_POINT);
    GameServices::Actor* pCheck2 = AddGate("CP2", PortalType::CHECK_POINT);
    // A child of the grid, there to show that the drawing also labels the start places, by actor
    // name.
    m_oLevel.CreateActor("Slot1", m_pGrid);
    SetGates({pLine, pCheck1, pCheck2});
    SetProperty(Path(), "StartActors", Core::EntityProperty(m_pGrid->GetUID()));
    // Drawing while the path is not selected must add no cones; the counts below rely on starting
    // from none.
    Path().DrawGizmo(QelGameContext::GetInstance());
    EXPECT_TRUE(GameServices::GizmoManager::GetCones().empty());

    m_pPath->SetSelected(true);
    Path().DrawGizmo(QelGameContext::GetInstance());
    // A circuit closes the chain: three cones, the last from CP2 back to the line.
    const auto& vCones = GameServices::GizmoManager::GetCones();
    ASSERT_EQ(vCones.size(), 3u);
    EXPECT_EQ(vCones[0].m_vPosition, pLine->GetWorldPos());
    // The length is the distance to the next gate, 10 units in this layout.
    EXPECT_FLOAT_EQ(vCones[0].m_fLength, 10.0f);
    EXPECT_FLOAT_EQ(vCones[0].m_fAngle, 0.0785398f);
    EXPECT_EQ(vCones[2].m_vPosition, pCheck2->GetWorldPos());
    // CP2 stands at x = 20 and the line at x = 0, so the closing cone points along -x.
    EXPECT_FLOAT_EQ(vCones[2].m_vDirection.x, -1.0f);
    const auto& vTexts = Graphics::RenderUtils::GetTexts3D();
    // Three gate texts and one for the grid's child. The third gate's text is 2, its index in the
    // list counted from 0, and not the id 1 that preparing would give it.
    ASSERT_EQ(vTexts.size(), 4u);
    EXPECT_EQ(vTexts[2].m_sText, "2");
    EXPECT_EQ(vTexts[3].m_sText, "Slot1");
}
