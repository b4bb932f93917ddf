// The garage scene on the camera tests' world: HUD items under the manager, camera 0 in the orbit mode
// looking from its start position, the level script's camera-animation functions counting their calls.

#include "Common/Racing/Garage/RcGarageManager.h"
#include "Common/Racing/Garage/RcHUDShowroom.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/GameServices/HudList3D.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/HudItemContainer.h"
#include "Corvane/Qel/QelCamAnim.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "tests/Support/Racing/CameraRig.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr int TOGGLE = RcGarageManager::s_iToggleEvent;
constexpr int SELECT = RcGarageManager::s_iSelectEvent;
constexpr int CANCEL = RcGarageManager::s_iCancelEvent;

class GarageSceneTest : public CameraTesting::CameraRig
{
protected:
    void SetUp() override
    {
        CameraRig::SetUp();
        ASSERT_EQ(Core::LuaScript::GetInstance()->DoString(
                      "calls = { play = 0, pause = 0, unpause = 0 }\n"
                      "Level = { PlayQelCamAnim = function() calls.play = calls.play + 1 end,\n"
                      "  PauseQelCamAnim = function() calls.pause = calls.pause + 1 end,\n"
                      "  UnPauseQelCamAnim = function() calls.unpause = calls.unpause + 1 end }"),
                  0);
    }
    // The manager's actor "Garage" with the two items, each with its 3D HUD list: "Near" 2 m beyond the
    // orbit camera's eye, with a camera animation of 1 s, and "Far" behind the truck, without one.
    void MakeGarage()
    {
        GameServices::Actor& oGarage = MakeActor("Garage");
        m_pManager = &Add<RcGarageManager>(oGarage);
        m_pAnimation = &Add<QelCamAnim>(MakeActor("ItemShot", nullptr, Vector3(0.0f, 6.0f, 2.0f)));
        CameraTesting::SetProperty<float>(*m_pAnimation, "Duration", 1.0f);
        m_pNear = &Add<RcHUDShowroom>(MakeActor("Near", &oGarage, Vector3(0.0f, 5.0f, 0.8f)));
        CameraTesting::SetProperty<Core::EntityProperty>(
            *m_pNear, "CamAnim", Core::EntityProperty(m_pAnimation->GetOwner().GetUID()));
        m_pFar = &Add<RcHUDShowroom>(MakeActor("Far", &oGarage, Vector3(0.0f, -5.0f, 0.8f)));
        Add<GameServices::HudList3D>(m_pNear->GetOwner());
        Add<GameServices::HudList3D>(m_pFar->GetOwner());
        StartLevel();
    }
    // The event held for one frame.
    void Press(int iEvent)
    {
        Input::InputManager::GetInstance().PressEvent(iEvent, 0);
        RunFrame();
        Input::InputManager::GetInstance().ReleaseEvent(iEvent, 0);
    }
    static bool ScriptHolds(const char* szCondition)
    {
        return Core::LuaScript::GetInstance()->DoString(
                   (std::string("assert(") + szCondition + ")").c_str()) == 0;
    }

    RcGarageManager* m_pManager = nullptr;
    QelCamAnim* m_pAnimation = nullptr;
    RcHUDShowroom* m_pNear = nullptr;
    RcHUDShowroom* m_pFar = nullptr;
};

TEST_F(GarageSceneTest, TheItemNearestTheCameraIsHighlighted)
{
    MakeGarage();
    RunFrames(3);
    EXPECT_EQ(m_pManager->GetSelectedItem(), &m_pNear->GetOwner());
    EXPECT_EQ(m_pNear->GetHudState(), RcHUDShowroom::E_HUD_STATE_HIGHLIGHTED);
    EXPECT_EQ(m_pFar->GetHudState(), RcHUDShowroom::E_HUD_STATE_NORMAL);
}

TEST_F(GarageSceneTest, SelectPlaysTheItemsAnimationWithTheOtherItemsHiddenUntilItEnds)
{
    MakeGarage();
    RunFrames(3);
    Press(SELECT);
    EXPECT_TRUE(m_pAnimation->IsPlaying());
    EXPECT_TRUE(m_pNear->IsPlaying());
    EXPECT_EQ(m_pNear->GetHudState(), RcHUDShowroom::E_HUD_STATE_ACTIVE);
    EXPECT_TRUE(m_pNear->IsVisible());
    EXPECT_FALSE(m_pFar->IsVisible());
    RunFrames(70);
    EXPECT_FALSE(m_pAnimation->IsPlaying());
    EXPECT_FALSE(m_pNear->IsPlaying());
    EXPECT_TRUE(m_pFar->IsVisible());
    EXPECT_EQ(m_pManager->GetSelectedItem(), &m_pNear->GetOwner());
    EXPECT_EQ(m_pNear->GetHudState(), RcHUDShowroom::E_HUD_STATE_HIGHLIGHTED);
    // The orbit camera stayed current: the level's own animation was neither paused nor resumed.
    EXPECT_TRUE(ScriptHolds("calls.pause == 0 and calls.unpause == 0"));
}

TEST_F(GarageSceneTest, CancelStopsThePlayingAnimationAndShowsTheItemsAgain)
{
    MakeGarage();
    RunFrames(3);
    Press(SELECT);
    Press(CANCEL);
    EXPECT_FALSE(m_pAnimation->IsPlaying());
    EXPECT_FALSE(m_pNear->IsPlaying());
    EXPECT_EQ(m_pNear->GetHudState(), RcHUDShowroom::E_HUD_STATE_HIGHLIGHTED);
    EXPECT_TRUE(m_pFar->IsVisible());
    EXPECT_EQ(m_pManager->GetSelectedItem(), nullptr);
}

TEST_F(GarageSceneTest, SelectDoesNothingWhileBusyOrForAnItemWithoutAnimation)
{
    MakeGarage();
    RunFrames(3);
    m_pManager->SetBusy(true);
    Press(SELECT);
    EXPECT_FALSE(m_pAnimation->IsPlaying());
    EXPECT_TRUE(m_pFar->IsVisible());
    m_pManager->SetBusy(false);
    // Without an animation the item's HUD comes back in the same frame.
    CameraTesting::SetProperty<Core::EntityProperty>(*m_pNear, "CamAnim", Core::EntityProperty());
    Press(SELECT);
    EXPECT_FALSE(m_pNear->IsPlaying());
    EXPECT_TRUE(m_pFar->IsVisible());
}

TEST_F(GarageSceneTest, TheToggleAlternatesTheOrbitCameraAndTheLevelsAnimation)
{
    MakeGarage();
    RunFrame();
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    ASSERT_EQ(pCamera->GetCurrentMode(), m_pManager->GetOrbitMode());
    Press(TOGGLE);
    EXPECT_EQ(pCamera->GetCurrentMode(), nullptr);
    EXPECT_TRUE(ScriptHolds("calls.play == 1"));
    // Selecting while the level's animation runs pauses it, and the item's end resumes it.
    Press(SELECT);
    EXPECT_TRUE(ScriptHolds("calls.pause == 1"));
    Press(CANCEL);
    EXPECT_TRUE(ScriptHolds("calls.unpause == 1"));
    Press(TOGGLE);
    EXPECT_EQ(pCamera->GetCurrentMode(), m_pManager->GetOrbitMode());
    EXPECT_TRUE(ScriptHolds("calls.play == 1"));
}

TEST_F(GarageSceneTest, OfTwoItemsAtTheSameDistanceTheOneCollectedFirstIsHighlighted)
{
    // Either way round: the order the manager meets them decides, not where they stand.
    for (const float fFirstSide : {1.0f, -1.0f})
    {
        SCOPED_TRACE(fFirstSide);
        GameServices::Actor& oGarage = MakeActor("Garage");
        m_pManager = &Add<RcGarageManager>(oGarage);
        RcHUDShowroom& oFirst =
            Add<RcHUDShowroom>(MakeActor("First", &oGarage, Vector3(fFirstSide, 3.0f, 0.8f)));
        RcHUDShowroom& oSecond =
            Add<RcHUDShowroom>(MakeActor("Second", &oGarage, Vector3(-fFirstSide, 3.0f, 0.8f)));
        StartLevel();
        RunFrames(3);
        EXPECT_EQ(m_pManager->GetSelectedItem(), &oFirst.GetOwner());
        EXPECT_EQ(oSecond.GetHudState(), RcHUDShowroom::E_HUD_STATE_NORMAL);
        m_pLevel->DestroyActor(oGarage);
    }
}

TEST_F(GarageSceneTest, WithoutItemsNothingIsSelectedAndSelectDoesNothing)
{
    m_pManager = &Add<RcGarageManager>(MakeActor("Garage"));
    StartLevel();
    RunFrames(3);
    Press(SELECT);
    EXPECT_EQ(m_pManager->GetSelectedItem(), nullptr);
    EXPECT_TRUE(ScriptHolds("calls.pause == 0"));
}

TEST_F(GarageSceneTest, WhileAnItemsShotPlaysTheToggleAndTheCameraChangeNothing)
{
    MakeGarage();
    RunFrames(3);
    Press(SELECT);
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    Press(TOGGLE);
    EXPECT_EQ(pCamera->GetCurrentMode(), m_pManager->GetOrbitMode());
    EXPECT_TRUE(ScriptHolds("calls.play == 0"));
    // The far item is now the nearer to the view, but the selection holds while the shot plays.
    m_pFar->GetOwner().SetPos(Vector3(0.0f, 3.5f, 0.8f));
    RunFrames(5);
    EXPECT_EQ(m_pManager->GetSelectedItem(), &m_pNear->GetOwner());
    EXPECT_TRUE(m_pNear->IsPlaying());
    RunFrames(60);
    EXPECT_EQ(m_pManager->GetSelectedItem(), &m_pFar->GetOwner());
}

} // namespace

// An item's HUD is every HUD list and item container down its actor tree: each takes the state raised and
// the visibility set on an actor of the tree from that actor down; the item reads its first node.
TEST_F(GarageSceneTest, TheHudNodesDownAnItemsActorTreeTakeItsStatesAndVisibility)
{
    GameServices::Actor& oItem = MakeActor("Item");
    GameServices::Actor& oPanel = MakeActor("Panel", &oItem);
    GameServices::Actor& oTag = MakeActor("Tag", &oPanel);
    RcHUDShowroom& oShowroom = Add<RcHUDShowroom>(oItem);
    const Graphics::HudNode* pList = Add<GameServices::HudList3D>(oItem).GetNode();
    const Graphics::HudNode* pContainer = Add<HudItemContainer>(oPanel).GetNode();
    const Graphics::HudNode* pTag = Add<GameServices::HudList3D>(oTag).GetNode();
    StartLevel();
    EXPECT_EQ(oShowroom.GetHudState(), RcHUDShowroom::E_HUD_STATE_NORMAL);

    const struct
    {
        int (*pRaise)(GameServices::Actor&);
        int iState;
    } aRaises[] = {{&RcHUDShowroom::RaiseHudStateActive, RcHUDShowroom::E_HUD_STATE_ACTIVE},
                   {&RcHUDShowroom::RaiseHudStateHighlighted, RcHUDShowroom::E_HUD_STATE_HIGHLIGHTED},
                   {&RcHUDShowroom::RaiseHudStateNormal, RcHUDShowroom::E_HUD_STATE_NORMAL}};
    for (const auto& oRaise : aRaises)
    {
        EXPECT_EQ(oRaise.pRaise(oItem), 0);
        for (const Graphics::HudNode* pNode : {pList, pContainer, pTag})
        {
            EXPECT_EQ(pNode->GetEventState(), oRaise.iState) << pNode->GetName().GetString();
        }
        EXPECT_EQ(oShowroom.GetHudState(), oRaise.iState);
    }
    RcHUDShowroom::RaiseHudStateActive(oPanel);
    EXPECT_EQ(pList->GetEventState(), RcHUDShowroom::E_HUD_STATE_NORMAL);
    EXPECT_EQ(pContainer->GetEventState(), RcHUDShowroom::E_HUD_STATE_ACTIVE);
    EXPECT_EQ(pTag->GetEventState(), RcHUDShowroom::E_HUD_STATE_ACTIVE);

    RcHUDShowroom::SetHudItemsVisible(false, oItem);
    EXPECT_FALSE(pList->IsVisible() || pContainer->IsVisible() || pTag->IsVisible());
    RcHUDShowroom::SetHudItemsVisible(true, oPanel);
    EXPECT_TRUE(pContainer->IsVisible() && pTag->IsVisible());
    EXPECT_FALSE(pList->IsVisible());
    EXPECT_FALSE(oShowroom.IsVisible());
}
