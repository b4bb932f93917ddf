// The menu garage's scene on the sample menu level: where each screen's set-up puts the slot holders and
// which of them run, the online lobby's placement from a session's slots, the headlight flares of a lobby
// slot, the turntable in the championship and the quick race, and the orbit camera.

#include "Sources/Garage/GwGarage.h"

#include "Common/Racing/Network/NetworkState.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/LensFlareInstance.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Input/InputScript.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManagerDesc.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelCameraFixed.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/MenuPlayerSlot.h"
#include "Sources/Garage/GwTruckGarage.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/TruckTypeEnum.h"
#include "tests/Support/Game/MenuLevelFixture.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr float s_fStep = 1.0f / 60.0f;

// The session's slots as the test sets them; it never connects.
class LobbySession : public GwNetworkManager
{
public:
    using RakNetNetworkManager::SetPlayerName;
    void EnterLobby() override {}
};

class GwGarageTest : public MenuLevelFixture
{
protected:
    // With the engine's cameras, whose first the garage's orbit mode drives, and its physics world, which
    // holds the orbit bodies.
    void SetUp() override
    {
        MenuLevelFixture::SetUp();
        QelGameEngine::CreateCameras();
        Physics::PhysicsManagerDesc oPhysics;
        ASSERT_EQ(m_pEngine->ConfigurePhysics(&oPhysics), 0);
        m_pEngine->CreatePhysicsManager(oPhysics);
        LoadMenuLevel();
        ASSERT_NE(g_pGwGarage, nullptr);
    }
    void TearDown() override
    {
        MenuLevelFixture::TearDown();
        QelGameEngine::DestroyCameras();
    }

    static GameServices::Actor* Find(const std::string& sName)
    {
        return GameServices::ObjectFactory::GetActorByName(Core::StringId(sName));
    }
    static std::string ParentName(int iSlot)
    {
        const GameServices::Actor* pParent = g_pGwGarage->GetHolder(iSlot)->GetParent();
        return pParent != nullptr ? pParent->GetName().GetString() : "";
    }
    static bool AnyTruckShown(int iSlot)
    {
        for (int iModel = 0; iModel < g_pGwGarage->GetTruckCount(iSlot); ++iModel)
        {
            if (g_pGwGarage->GetTruck(iSlot, iModel)->IsVisible())
            {
                return true;
            }
        }
        return false;
    }

    // The engine's session manager replaced by one in the lobby: the local player in uLocal (none for
    // 0xFF), peers named "Peer <slot>" in the slots of uPeerMask.
    LobbySession& EnterLobby(std::uint8_t uLocal, unsigned uPeerMask)
    {
        auto pSession = std::make_unique<LobbySession>();
        LobbySession& oSession = *pSession;
        m_pEngine->m_pNetworkManager = pSession.get();
        m_pEngine->SetNetworkManager(std::move(pSession));
        m_pEngine->m_bNetworkSession = true;
        oSession.SetState(NetworkState::E_NETWORK_STATE_IN_LOBBY);
        if (uLocal < GwGarage::s_iSlotCount)
        {
            oSession.SetLocalPlayerSlot(uLocal);
            oSession.AddPeerToSlot(RakNet::RakNetGUID(100), uLocal);
        }
        for (std::uint8_t uSlot = 0; uSlot < GwGarage::s_iSlotCount; ++uSlot)
        {
            if ((uPeerMask & (1u << uSlot)) != 0)
            {
                oSession.AddPeerToSlot(RakNet::RakNetGUID(uSlot + 1u), uSlot);
                oSession.SetPlayerName(uSlot,
                                       u"Peer " + std::u16string(1, static_cast<char16_t>(u'0' + uSlot)));
            }
        }
        return oSession;
    }
};

} // namespace

// Start finds the slots' dummies and the three fixed cameras of the sample level.
TEST_F(GwGarageTest, StartFindsTheHoldersAndTheThreeFixedCameras)
{
    for (int iSlot = 0; iSlot < GwGarage::s_iSlotCount; ++iSlot)
    {
        EXPECT_EQ(g_pGwGarage->GetHolder(iSlot)->GetName().GetString(),
                  "Dummy_Truck_" + std::to_string(iSlot + 1));
        EXPECT_EQ(ParentName(iSlot), "Garage");
        EXPECT_FALSE(AnyTruckShown(iSlot));
        for (int iSide = 0; iSide < 2; ++iSide)
        {
            ASSERT_NE(g_pGwGarage->GetFlare(iSlot, iSide), nullptr);
            EXPECT_FALSE(g_pGwGarage->GetFlare(iSlot, iSide)->m_bVisible);
        }
    }
    EXPECT_EQ(g_pGwGarage->GetTwoPlayerCamera(), Find("Cam_TwoPlayer")->GetComponent<QelCameraFixed>());
    EXPECT_EQ(g_pGwGarage->GetChampionshipCamera(),
              Find("Camera_Championship")->GetComponent<QelCameraFixed>());
    EXPECT_EQ(g_pGwGarage->GetChampionshipColorCamera(),
              Find("Camera_Championship_Color")->GetComponent<QelCameraFixed>());
}

// Each screen's set-up leaves every holder under its stated dummy at the dummy's origin, running or stopped
// as the screen needs, with its trucks hidden; going back to the championship after the truck choice stops
// the second stage and holder again.
TEST_F(GwGarageTest, TheSceneSetUpsPlaceAndRunTheHoldersOfEachScreen)
{
    struct Case
    {
        const char* szScreen;
        void (*fnSetUp)();
        const char* szDummy;
        std::array<bool, 4> abRunning;
        bool bSecondStage;
    };
    const Case aCases[] = {
        {"championship",
         [] { g_pGwGarage->SetupChampionshipScene(); },
         "QuickRace_Dummy_Truck_",
         {true, false, false, false},
         false},
        {"truck choice",
         [] { g_pGwGarage->SetupTruckSelectionScene(); },
         "QuickRace_Dummy_Truck_",
         {true, true, false, false},
         true},
        {"championship again",
         [] { g_pGwGarage->SetupChampionshipScene(); },
         "QuickRace_Dummy_Truck_",
         {true, false, false, false},
         false},
    };
    for (const Case& oCase : aCases)
    {
        g_pGwGarage->GetTruck(1, 2)->SetVisible(true);
        g_pGwGarage->ResetScene();
        oCase.fnSetUp();
        for (int iSlot = 0; iSlot < GwGarage::s_iSlotCount; ++iSlot)
        {
            const GameServices::Actor& oHolder = *g_pGwGarage->GetHolder(iSlot);
            EXPECT_EQ(ParentName(iSlot), oCase.szDummy + std::to_string(iSlot + 1)) << oCase.szScreen;
            EXPECT_EQ(oHolder.GetWorldPos(), oHolder.GetParent()->GetWorldPos()) << oCase.szScreen;
            EXPECT_EQ(oHolder.IsRunning(), oCase.abRunning[static_cast<std::size_t>(iSlot)])
                << oCase.szScreen << " slot " << iSlot;
            EXPECT_FALSE(AnyTruckShown(iSlot)) << oCase.szScreen;
        }
        EXPECT_EQ(Find("Main_Truck_2")->IsRunning(), oCase.bSecondStage) << oCase.szScreen;
        EXPECT_TRUE(Find("Lobby_Dummy_Truck_1")->IsRunning()) << oCase.szScreen << ": the scene runs";
    }
}

// The local player's truck stands on lobby dummy 0 and the peers' keep their slot order behind it; the
// front end's player slots follow the dummies, named after the peers.
TEST_F(GwGarageTest, TheLobbyPutsTheLocalTruckFirstAndThePeersInSlotOrder)
{
    EnterLobby(2, 0b1011);
    g_pGwGarage->SetupLobbyScene();
    const std::array<int, 4> aiDummy = {1, 2, 0, 3};
    for (int iSlot = 0; iSlot < GwGarage::s_iSlotCount; ++iSlot)
    {
        const int iPosition = aiDummy[static_cast<std::size_t>(iSlot)];
        EXPECT_EQ(ParentName(iSlot), "Lobby_Dummy_Truck_" + std::to_string(iPosition + 1)) << iSlot;
        EXPECT_TRUE(g_pGwGarage->GetHolder(iSlot)->IsRunning()) << iSlot;
        const MenuPlayerSlot& oMenuSlot = g_pGwMain->GetPlayerSlot(iPosition);
        EXPECT_EQ(oMenuSlot.GetBoundPlayer(), iSlot);
        if (iPosition != 0)
        {
            ASSERT_NE(oMenuSlot.m_pLobbyNameLabel, nullptr);
            EXPECT_EQ(oMenuSlot.m_pLobbyNameLabel->GetText(),
                      u"Peer " + std::u16string(1, static_cast<char16_t>(u'0' + iSlot)));
        }
    }
}

// A free slot's truck stops where it stood and its player slot is unbound and unnamed; without a local slot
// among the four, the slot that would go past the last dummy is left alone.
TEST_F(GwGarageTest, AFreeLobbySlotStopsItsTruckAndNoPositionPassesTheLastDummy)
{
    g_pGwGarage->SetupChampionshipScene();
    g_pGwGarage->GetHolder(0)->Start();
    EnterLobby(0xFF, 0b1010);
    g_pGwMain->GetPlayerSlot(3).Bind(3);
    g_pGwMain->GetPlayerSlot(3).m_pLobbyNameLabel->SetText(u"Gone");
    g_pGwGarage->PlaceLobbyTrucks();

    EXPECT_EQ(ParentName(0), "QuickRace_Dummy_Truck_1") << "a free slot's truck stays";
    EXPECT_FALSE(g_pGwGarage->GetHolder(0)->IsRunning());
    EXPECT_EQ(ParentName(1), "Lobby_Dummy_Truck_3");
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(2).GetBoundPlayer(), 1);
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(2).m_pLobbyNameLabel->GetText(), u"Peer 1");
    EXPECT_EQ(ParentName(2), "QuickRace_Dummy_Truck_3");
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(3).GetBoundPlayer(), MenuPlayerSlot::s_uUnbound);
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(3).m_pLobbyNameLabel->GetText(), u"");
    EXPECT_EQ(ParentName(3), "QuickRace_Dummy_Truck_4") << "position 4 is past the last dummy";
}

// Outside a lobby nothing moves.
TEST_F(GwGarageTest, PlacingLobbyTrucksOutsideALobbyChangesNothing)
{
    g_pGwGarage->PlaceLobbyTrucks();
    LobbySession& oSession = EnterLobby(0, 0b1111);
    oSession.SetState(NetworkState::E_NETWORK_STATE_PLAYING);
    g_pGwGarage->PlaceLobbyTrucks();
    for (int iSlot = 0; iSlot < GwGarage::s_iSlotCount; ++iSlot)
    {
        EXPECT_EQ(ParentName(iSlot), "Garage");
    }
}

// The flares sit at the player's headlights for its model and cab on the lobby dummy, the left one mirrored,
// and shine along the dummy's -Y; switching them off keeps where they are.
TEST_F(GwGarageTest, TheLobbyFlaresSitAtThePlayersHeadlights)
{
    g_pGwRaceManager->GetRacerBody(1).m_iModel = TruckTypeEnum::COE_3;
    g_pGwGarage->SetTruckLightFlares(1, 2, true);
    const Math::Vector3 vDummy = Find("Lobby_Dummy_Truck_3")->GetWorldPos();
    const Graphics::LensFlareInstance& oLeft = *g_pGwGarage->GetFlare(2, 0);
    const Graphics::LensFlareInstance& oRight = *g_pGwGarage->GetFlare(2, 1);
    EXPECT_TRUE(oLeft.m_bVisible && oRight.m_bVisible);
    EXPECT_EQ(oLeft.m_vPosition, vDummy + Math::Vector3(-1.08f, -2.68f + 0.6f, 0.92f));
    EXPECT_EQ(oRight.m_vPosition, vDummy + Math::Vector3(1.08f, -2.68f + 0.6f, 0.92f));
    EXPECT_EQ(oRight.m_vDirection, Math::Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_FALSE(g_pGwGarage->GetFlare(1, 0)->m_bVisible) << "another slot's stay off";

    g_pGwGarage->SetTruckLightFlares(1, 2, false);
    EXPECT_FALSE(oLeft.m_bVisible || oRight.m_bVisible);
    EXPECT_EQ(oRight.m_vPosition, vDummy + Math::Vector3(1.08f, -2.68f + 0.6f, 0.92f));
}

// The championship bounds the speed but not the angle; the quick race stops each truck at its angles only
// while it turns towards them; no input slows the turn by the same share a frame whatever the frame time.
TEST_F(GwGarageTest, TheTurntableKeepsItsBoundsInEachMode)
{
    QelGameContext::GetInstance().BeginFrame(s_fStep, false);
    m_pEngine->SetMode(0);
    for (int iFrame = 0; iFrame < 600; ++iFrame)
    {
        g_pGwGarage->RotateTruck(0, 1.0f);
    }
    EXPECT_FLOAT_EQ(g_pGwGarage->GetYawSpeed(0), 0.075f);
    EXPECT_GT(g_pGwGarage->GetYaw(0), 10.0f) << "no angle bound in the championship";

    m_pEngine->SetMode(1);
    const struct
    {
        int iSlot;
        float fInput;
        float fStop;
    } aBounds[] = {{0, 1.0f, 2.96f}, {0, -1.0f, -1.4f}, {1, 1.0f, 1.45f}, {1, -1.0f, -3.05f}};
    for (const auto& oBound : aBounds)
    {
        g_pGwGarage->ResetTruckRotations();
        // Held against the bound, the truck is set back on it each frame it has gone past by one push.
        for (int iFrame = 0; iFrame < 600; ++iFrame)
        {
            g_pGwGarage->RotateTruck(oBound.iSlot, oBound.fInput);
        }
        const float fPush = 2.0f * 3.14159265f * s_fStep * 0.006f;
        EXPECT_NEAR(g_pGwGarage->GetYaw(oBound.iSlot), oBound.fStop, 1.01f * fPush)
            << oBound.iSlot << " " << oBound.fInput;
        // Turning back away from the bound is free.
        for (int iFrame = 0; iFrame < 5; ++iFrame)
        {
            g_pGwGarage->RotateTruck(oBound.iSlot, -oBound.fInput);
        }
        EXPECT_LT(std::abs(g_pGwGarage->GetYaw(oBound.iSlot)), std::abs(oBound.fStop));
    }

    for (const float fStep : {s_fStep, 4.0f * s_fStep})
    {
        g_pGwGarage->ResetTruckRotations();
        QelGameContext::GetInstance().BeginFrame(fStep, false);
        g_pGwGarage->RotateTruck(2, 1.0f);
        const float fSpeed = g_pGwGarage->GetYawSpeed(2);
        g_pGwGarage->RotateTruck(2, 0.0f);
        EXPECT_FLOAT_EQ(g_pGwGarage->GetYawSpeed(2), fSpeed * (1.0f - 1.0f / 7.5f)) << fStep;
        EXPECT_NEAR(fSpeed, 2.0f * 3.14159265f * fStep * 0.006f, 1e-6f)
            << "the push grows with the frame time";
    }
}

// The garage's own rig: full zoom changes the distance by 4 m a second, and a body's speed dies out at a rate
// of 10 a second (the physics keeps (1 - damping)^t of it).
TEST_F(GwGarageTest, TheGaragesOrbitZoomsAtFourMetresASecondAndDampsAtTenASecond)
{
    GwOrbitCameraMode& oOrbit = g_pGwGarage->GetOrbitMode();
    ASSERT_NE(oOrbit.GetTargetBody(), nullptr);
    EXPECT_NEAR(oOrbit.GetTargetBody()->GetLinearDamping(), 1.0f - std::exp(-10.0f), 1e-6f);
    EXPECT_NEAR(oOrbit.GetCameraBody()->GetLinearDamping(), 1.0f - std::exp(-10.0f), 1e-6f);
    const float fStart = oOrbit.GetDistance();
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    for (int iFrame = 0; iFrame < 15; ++iFrame)
    {
        oInput.BeginFrame();
        oInput.PressEvent(0x22, 0, 1.0f);
        m_pEngine->RunFrame(s_fStep);
        QelGameEngine::UpdateCameras(false);
    }
    oInput.ReleaseEvent(0x22, 0);
    EXPECT_NEAR(oOrbit.GetDistance(), fStart - 4.0f * 15.0f * s_fStep, 1e-4f);
}

// Camera 0 circles the scene with the garage's orbit mode while the level runs: held zoom keeps the distance
// in its bounds, the view looks from the eye body to the target, both bodies rest within 2 s of the release,
// and Stop takes the bodies and the mode away.
TEST_F(GwGarageTest, TheOrbitCameraFollowsItsAxesAndRestsAfterThem)
{
    QelCamera& oCamera = *QelGameEngine::GetCamera(0);
    GwOrbitCameraMode& oOrbit = g_pGwGarage->GetOrbitMode();
    ASSERT_EQ(oCamera.GetCurrentMode(), &oOrbit);
    ASSERT_NE(oOrbit.GetTargetBody(), nullptr);
    ASSERT_NE(oOrbit.GetCameraBody(), nullptr);
    ASSERT_NE(oOrbit.GetJoint(), nullptr);
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    const struct
    {
        int iEvent;
        float fValue;
        float fDistance;
    } aHolds[] = {{0x22, 1.0f, 0.5f}, {0x22, -1.0f, 5.0f}, {0x21, 1.0f, -1.0f}, {0x24, -1.0f, -1.0f}};
    for (const auto& oHold : aHolds)
    {
        for (int iFrame = 0; iFrame < 180; ++iFrame)
        {
            oInput.BeginFrame();
            oInput.PressEvent(oHold.iEvent, 0, oHold.fValue);
            m_pEngine->RunFrame(s_fStep);
            QelGameEngine::UpdateCameras(false);
            EXPECT_GE(oOrbit.GetDistance(), 0.5f);
            EXPECT_LE(oOrbit.GetDistance(), 5.0f);
        }
        if (oHold.fDistance > 0.0f)
        {
            EXPECT_FLOAT_EQ(oOrbit.GetDistance(), oHold.fDistance) << oHold.iEvent << " " << oHold.fValue;
        }
        oInput.ReleaseEvent(oHold.iEvent, 0);
        for (int iFrame = 0; iFrame < 120; ++iFrame)
        {
            oInput.BeginFrame();
            m_pEngine->RunFrame(s_fStep);
            QelGameEngine::UpdateCameras(false);
        }
        EXPECT_LT(oOrbit.GetTargetBody()->GetLinearVelocity().Length(), 0.05f) << oHold.iEvent;
        EXPECT_LT(oOrbit.GetCameraBody()->GetLinearVelocity().Length(), 0.05f) << oHold.iEvent;
        const Math::Vector3 vEye = oOrbit.GetCameraBody()->GetGlobalPosition();
        const Math::Vector3 vView = (oOrbit.GetTargetBody()->GetGlobalPosition() - vEye).GetNormalized();
        EXPECT_NEAR((-oOrbit.GetMatrix().GetAxisZ()).Dot(vView), 1.0f, 1e-3f) << oHold.iEvent;
    }

    ASSERT_EQ(g_pGwGarage->Stop(QelGameContext::GetInstance()), 0);
    EXPECT_EQ(oOrbit.GetTargetBody(), nullptr);
    EXPECT_EQ(oCamera.FindMode(oOrbit.GetName()), nullptr);
}

namespace
{

// The sample data with an input script that holds the pad's turntable axis one way, then the other.
class GwGarageScriptTest : public GwGarageTest
{
protected:
    GwGarageScriptTest()
    {
        m_oData.CopyFolder(GetSampleData(), ".");
        m_oData.WriteFile("INPUT/TURNTABLE.LUA",
                          "Events = {\n"
                          "  { frame = 1, player = 0, event = 35, state = 'pressed' },\n"
                          "  { frame = 300, player = 0, event = 35, state = 'released' },\n"
                          "  { frame = 400, player = 0, event = 35, state = 'pressed',"
                          " value = -1 },\n"
                          "}\n");
    }
    std::filesystem::path GetDataFolder() const override { return m_oData.GetPath(); }

    // The truck screen of a quick race, then the script's frames from iFirst to iLast.
    void RunScript(int iFirst, int iLast)
    {
        for (int iFrame = iFirst; iFrame <= iLast; ++iFrame)
        {
            Input::InputManager::GetInstance().BeginFrame();
            m_oScript.Advance(iFrame, Input::InputManager::GetInstance());
            m_pEngine->RunFrame(s_fStep);
        }
    }
    void OpenTruckScreen()
    {
        m_pEngine->m_bTitlePassed = true;
        g_pGwMain->OpenMainMenu();
        g_pGwRaceManager->PrepareQuickRace();
        g_pGwMain->OpenTruckSelection();
        ASSERT_EQ(g_pGwMain->GetState(), E_FRONT_END_TRUCK_SELECTION);
        ASSERT_EQ(m_oScript.Load(Core::VirtualPath("DATA:/INPUT/TURNTABLE.LUA"), s_fStep), 0);
    }

    Core::Testing::TempFolder m_oData;
    Input::InputScript m_oScript;
};

} // namespace

// On the quick race's truck screen the first player's truck turns with the pad up to its bound and back
// down to the other one; in the championship the same push only reaches the speed bound, the angle runs on.
TEST_F(GwGarageScriptTest, ThePadTurnsTheTruckOnTheTruckScreenWithinTheModesBounds)
{
    OpenTruckScreen();
    m_pEngine->SetMode(1);
    const float fPush = 2.0f * 3.14159265f * s_fStep * 0.006f;
    RunScript(1, 299);
    EXPECT_NEAR(g_pGwGarage->GetYaw(0), 2.96f, 1.01f * fPush);
    RunScript(300, 399);
    EXPECT_LE(g_pGwGarage->GetYaw(0), 2.96f + 1.01f * fPush) << "released, it rests at the bound";
    RunScript(400, 1000);
    EXPECT_NEAR(g_pGwGarage->GetYaw(0), -1.4f, 1.01f * fPush);

    g_pGwGarage->ResetTruckRotations();
    m_pEngine->SetMode(0);
    m_oScript = Input::InputScript();
    ASSERT_EQ(m_oScript.Load(Core::VirtualPath("DATA:/INPUT/TURNTABLE.LUA"), s_fStep), 0);
    RunScript(1, 299);
    EXPECT_FLOAT_EQ(g_pGwGarage->GetYawSpeed(0), 0.075f);
    EXPECT_GT(g_pGwGarage->GetYaw(0), 2.96f);
}

// The pad's four orbit axes from an input script (events 33 to 36: pan, zoom, swing, lift), each held and
// let go in turn: the distance stays in its bounds and reaches each, the camera looks from the eye body to
// the target, and both bodies rest within 2 s of the last release.
TEST_F(GwGarageScriptTest, TheScriptedPadSwingsZoomsAndLiftsTheOrbitCamera)
{
    m_oData.WriteFile("INPUT/ORBIT.LUA",
                      "Events = {\n"
                      "  { frame = 1, player = 0, event = 34, state = 'pressed' },\n"
                      "  { frame = 120, player = 0, event = 34, state = 'released' },\n"
                      "  { frame = 121, player = 0, event = 34, state = 'pressed', value = -1 },\n"
                      "  { frame = 400, player = 0, event = 34, state = 'released' },\n"
                      "  { frame = 401, player = 0, event = 33, state = 'pressed' },\n"
                      "  { frame = 460, player = 0, event = 33, state = 'released' },\n"
                      "  { frame = 461, player = 0, event = 35, state = 'pressed', value = -1 },\n"
                      "  { frame = 520, player = 0, event = 35, state = 'released' },\n"
                      "  { frame = 521, player = 0, event = 36, state = 'pressed' },\n"
                      "  { frame = 580, player = 0, event = 36, state = 'released' },\n"
                      "}\n");
    ASSERT_EQ(m_oScript.Load(Core::VirtualPath("DATA:/INPUT/ORBIT.LUA"), s_fStep), 0);
    GwOrbitCameraMode& oOrbit = g_pGwGarage->GetOrbitMode();
    ASSERT_NE(oOrbit.GetJoint(), nullptr);
    ASSERT_EQ(QelGameEngine::GetCamera(0)->GetCurrentMode(), &oOrbit);
    const Math::Vector3 vEyeStart = oOrbit.GetCameraBody()->GetGlobalPosition();
    const Math::Vector3 vTargetStart = oOrbit.GetTargetBody()->GetGlobalPosition();
    for (int iFrame = 1; iFrame <= 700; ++iFrame)
    {
        Input::InputManager::GetInstance().BeginFrame();
        m_oScript.Advance(iFrame, Input::InputManager::GetInstance());
        m_pEngine->RunFrame(s_fStep);
        QelGameEngine::UpdateCameras(false);
        ASSERT_GE(oOrbit.GetDistance(), 0.5f) << iFrame;
        ASSERT_LE(oOrbit.GetDistance(), 5.0f) << iFrame;
        if (iFrame == 119 || iFrame == 399)
        {
            EXPECT_FLOAT_EQ(oOrbit.GetDistance(), iFrame == 119 ? 0.5f : 5.0f);
        }
    }
    const Math::Vector3 vEye = oOrbit.GetCameraBody()->GetGlobalPosition();
    const Math::Vector3 vTarget = oOrbit.GetTargetBody()->GetGlobalPosition();
    EXPECT_GT((vEye - vEyeStart).Length(), 0.5f) << "the pan moved the eye";
    EXPECT_GT(vTarget.z - vTargetStart.z, 0.2f) << "the lift raised the target";
    EXPECT_LT(oOrbit.GetTargetBody()->GetLinearVelocity().Length(), 0.05f);
    EXPECT_LT(oOrbit.GetCameraBody()->GetLinearVelocity().Length(), 0.05f);
    EXPECT_NEAR((-oOrbit.GetMatrix().GetAxisZ()).Dot((vTarget - vEye).GetNormalized()), 1.0f, 1e-3f);
}

namespace
{

// The sample data without the orbit bodies' material file.
class GwGarageWithoutOrbitMaterialTest : public GwGarageTest
{
protected:
    GwGarageWithoutOrbitMaterialTest()
    {
        m_oData.CopyFolder(GetSampleData(), ".");
        std::filesystem::remove(m_oData.GetPath() / "PHYSICALMATERIAL" / "CAMORBIT.CMC");
    }
    std::filesystem::path GetDataFolder() const override { return m_oData.GetPath(); }

    Core::Testing::TempFolder m_oData;
};

} // namespace

// The menu level still starts its garage when the orbit camera's material file is missing: the file is
// named in a data check, the orbit mode runs on camera 0 without bodies, and its matrix stays as it was
// while the pad pushes its axes.
TEST_F(GwGarageWithoutOrbitMaterialTest, TheOrbitCameraKeepsItsMatrixAndTheGarageItsTrucks)
{
    EXPECT_EQ(g_pGwGarage->GetTruckCount(0), 6);
    GwOrbitCameraMode& oOrbit = g_pGwGarage->GetOrbitMode();
    EXPECT_EQ(QelGameEngine::GetCamera(0)->GetCurrentMode(), &oOrbit);
    EXPECT_EQ(oOrbit.GetTargetBody(), nullptr);
    EXPECT_EQ(oOrbit.GetJoint(), nullptr);
    const std::vector<Core::DataCheckReport> vReports = Core::DataCheck::GetReports();
    EXPECT_TRUE(std::any_of(vReports.begin(), vReports.end(),
                            [](const Core::DataCheckReport& oReport) {
                                return oReport.m_sContext ==
                                       "physical material DATA:/PHYSICALMATERIAL/CAMORBIT.CMC";
                            }));

    const Math::Matrix34 oBefore = oOrbit.GetMatrix();
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    for (int iFrame = 0; iFrame < 30; ++iFrame)
    {
        oInput.BeginFrame();
        oInput.PressEvent(0x22, 0, 1.0f);
        oInput.PressEvent(0x21, 0, 1.0f);
        m_pEngine->RunFrame(s_fStep);
        QelGameEngine::UpdateCameras(false);
    }
    oInput.ReleaseEvent(0x22, 0);
    oInput.ReleaseEvent(0x21, 0);
    EXPECT_EQ(oOrbit.GetMatrix().GetTranslation(), oBefore.GetTranslation());
    EXPECT_EQ(oOrbit.GetMatrix().GetAxisZ(), oBefore.GetAxisZ());
}
