#include "Common/Racing/Hud/HudMiniMap.h"

#include "Common/Racing/Hud/HudPlayerPanel.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRacePath.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/ResourceProperties.h"
#include "Corvane/Graphics/SkinsetManager.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/HudTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;
using Math::Vector2;
using Math::Vector3;

namespace
{

constexpr float s_fPi = 3.14159265f;

::testing::AssertionResult IsNear(const Vector2& vActual, const Vector2& vExpected)
{
    if (std::fabs(vActual.x - vExpected.x) <= 1e-3f && std::fabs(vActual.y - vExpected.y) <= 1e-3f)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << vActual.x << ", " << vActual.y << ") is not ("
                                         << vExpected.x << ", " << vExpected.y << ")";
}

Vector2 Turned(const Vector2& v, float fAngle)
{
    return Vector2(v.x * std::cos(fAngle) - v.y * std::sin(fAngle),
                   v.x * std::sin(fAngle) + v.y * std::cos(fAngle));
}

class HudMiniMapTest : public HudTrack
{
protected:
    // The race path's map and offsets, as a race level sets them.
    void GiveTheRaceAMap(const Vector2& vOffset, float fAngularOffset)
    {
        m_oData.WriteFile("Textures/MAPS/LOOP.CTX", "-- the loop's map\n");
        Graphics::TextureResource oMap;
        ASSERT_TRUE(oMap.Load("DATA:/Textures/MAPS/LOOP.CTX"));
        Core::Testing::SetProperty(*m_pRacePath, "Map", oMap);
        Core::Testing::SetProperty(*m_pRacePath, "MapOffset", vOffset);
        Core::Testing::SetProperty(*m_pRacePath, "MapAngularOffset", fAngularOffset);
    }
    // Another truck of the race session, behind the racer's in its list.
    RcVehicle& AddOther(const char* szName, const Vector3& vAt)
    {
        m_vActors.push_back(std::make_unique<GameServices::Actor>(szName, 700 + m_vActors.size(), nullptr));
        m_vActors.back()->SetWorldPos(vAt);
        auto& oTruck = static_cast<RcVehicle&>(*m_vActors.back()->AddComponent(
            std::make_unique<RcVehicle>(*m_vActors.back(), GameServices::CreationDesc())));
        m_pRaceManager->m_lRaceVehicles.push_back(&oTruck);
        ++m_pRaceManager->m_uRacerCount;
        return oTruck;
    }

    std::vector<std::unique_ptr<GameServices::Actor>> m_vActors;
};

} // namespace

// The world's origin lies on the offset (its y negated); the world x axis runs along (cos a, -sin a) at
// half a map unit per metre, whatever the offset; the height is not used. The centring offset turns a map
// point back by the map's turn.
TEST_F(HudMiniMapTest, AWorldPointLandsOnTheMapTurnedAgainstTheAngularOffset)
{
    HudPlayerPanel& oPanel = Panel(0);
    struct Case
    {
        Vector2 vOffset;
        float fAngle;
    };
    for (const Case& oCase : {Case{Vector2(120.0f, 80.0f), 0.0f}, Case{Vector2(120.0f, 80.0f), 0.6f},
                              Case{Vector2(-40.0f, 300.0f), -2.5f}, Case{Vector2(0.0f, 0.0f), s_fPi}})
    {
        SCOPED_TRACE(oCase.fAngle);
        oPanel.m_vMapOffset = oCase.vOffset;
        oPanel.m_fMapAngularOffset = oCase.fAngle;
        const Vector2 vOrigin = HudMiniMap::MapPointFromWorld(oPanel, Vector3(0.0f, 0.0f, 0.0f));
        EXPECT_TRUE(IsNear(vOrigin, Turned(Vector2(oCase.vOffset.x, -oCase.vOffset.y), oCase.fAngle)));
        const Vector2 vAlongX = HudMiniMap::MapPointFromWorld(oPanel, Vector3(10.0f, 0.0f, 55.0f)) - vOrigin;
        EXPECT_TRUE(IsNear(vAlongX, Vector2(std::cos(oCase.fAngle), -std::sin(oCase.fAngle)) * 5.0f));
        const Vector2 vAlongY = HudMiniMap::MapPointFromWorld(oPanel, Vector3(0.0f, 10.0f, 0.0f)) - vOrigin;
        EXPECT_TRUE(IsNear(vAlongY, Vector2(-std::sin(oCase.fAngle), -std::cos(oCase.fAngle)) * 5.0f));
    }
    oPanel.m_vMapOffset = Vector2(120.0f, 80.0f);
    oPanel.m_fMapAngularOffset = 0.0f;
    EXPECT_TRUE(
        IsNear(HudMiniMap::MapPointFromWorld(oPanel, Vector3(0.0f, 0.0f, 0.0f)), Vector2(120.0f, -80.0f)));
    oPanel.m_pMiniMapMap->SetRotation(s_fPi / 2.0f);
    EXPECT_TRUE(IsNear(HudMiniMap::MapCentringOffset(oPanel, Vector2(10.0f, 4.0f)), Vector2(-4.0f, 10.0f)));
}

// Built: the window under the race root, the map in it over the stripes until a race gives its own, the
// markers kind by kind; only the ten opponents' shadows are visible.
TEST_F(HudMiniMapTest, AtCreationOnlyTheTenShadowMarkersShow)
{
    HudPlayerPanel oPanel;
    oPanel.m_pOwner = m_pHud;
    Core::StrongPtr<Graphics::HudNode> pParent(new Graphics::HudNode(Core::StringId("Parent")));
    ASSERT_EQ(oPanel.Create(pParent.Get()), 0);
    ASSERT_TRUE(oPanel.m_pMiniMap);
    EXPECT_EQ(oPanel.m_pMiniMap->GetParent(), oPanel.m_pRaceRoot.Get());
    EXPECT_EQ(oPanel.m_pMiniMapMap->GetParent(), oPanel.m_pMiniMap.Get());
    EXPECT_EQ(oPanel.m_pMiniMapMap->GetTexture()->GetResource()->GetPath().GetString(),
              "DATA:/Textures/GUI/BlackStripes.CTX");
    const char* const aszNames[] = {"V_MM_POS_1", "V_MM_POS_2", "RV_MM_POS_3", "RV_MM_POS_4"};
    int iVisible = 0;
    for (const HudPlayerPanel::MarkerGroup& oGroup : oPanel.m_axOpponentMarkers)
    {
        ASSERT_EQ(oGroup.m_uCount, 4u);
        for (std::uint32_t i = 0; i < oGroup.m_uCount; ++i)
        {
            ASSERT_TRUE(oGroup.m_apMarkers[i]);
            EXPECT_EQ(oGroup.m_apMarkers[i]->GetName().GetString(), aszNames[i]);
            EXPECT_EQ(oGroup.m_apMarkers[i]->GetParent(), oPanel.m_pMiniMapMap.Get());
            iVisible += oGroup.m_apMarkers[i]->IsVisible() ? 1 : 0;
        }
        EXPECT_TRUE(oGroup.m_apMarkers[0]->IsVisible());
    }
    EXPECT_EQ(iVisible, 10);
    EXPECT_EQ(oPanel.m_pPlayerMarker->GetParent(), oPanel.m_pMiniMap.Get());
    EXPECT_FALSE(oPanel.m_pPlayerMarker->IsVisible());
    ASSERT_EQ(oPanel.m_uStartLineMarkerCount, 2u);
    EXPECT_EQ(oPanel.m_apStartLineMarkers[1]->GetName().GetString(), "RV_MM_STARTLINE_S");
    EXPECT_FALSE(oPanel.m_apStartLineMarkers[0]->IsVisible());
    EXPECT_EQ(oPanel.m_pConditionGauge->GetParent()->GetName().GetString(), "Condition_Gauge");
    EXPECT_EQ(oPanel.m_pNitroGauge->GetMaskOffset(), Vector2(128.0f, 0.0f));
    oPanel.UnlinkNodes();
}

// A reset gives the minimap the race's map; only the first player's writes the developer values, from
// which both panels' minimaps then read the offsets.
TEST_F(HudMiniMapTest, TheFirstPanelsResetWritesTheRacesMapOffsetsForBoth)
{
    g_fMinimapOffsetX = g_fMinimapOffsetY = g_fMinimapAngularOffset = 0.0f;
    m_pRaceManager->SetLocalPlayerCount(2);
    AddRacer("First", -5.0f);
    AddRacer("Second", -20.0f);
    GiveTheRaceAMap(Vector2(200.0f, 150.0f), 0.5f);
    m_pHud->Start(QelGameContext::GetInstance());
    Panel(1).Reset();
    EXPECT_EQ(g_fMinimapOffsetX, 0.0f) << "the second panel writes nothing";
    EXPECT_EQ(Panel(1).m_vMapOffset, Vector2(200.0f, 150.0f));
    m_pHud->Reset();
    EXPECT_EQ(g_fMinimapOffsetX, 200.0f);
    EXPECT_EQ(g_fMinimapOffsetY, 150.0f);
    EXPECT_EQ(g_fMinimapAngularOffset, 0.5f);
    EXPECT_EQ(Panel(1).m_pMiniMapMap->GetTexture()->GetResource()->GetPath().GetString(),
              "DATA:/Textures/MAPS/LOOP.CTX");
    g_fMinimapOffsetX = 10.0f; // as the developer menu may change it
    for (int iPlayer = 0; iPlayer < 2; ++iPlayer)
    {
        Panel(iPlayer).UpdateMiniMap();
        EXPECT_EQ(Panel(iPlayer).m_vMapOffset, Vector2(10.0f, 150.0f)) << iPlayer;
    }
    g_fMinimapOffsetX = g_fMinimapOffsetY = g_fMinimapAngularOffset = 0.0f;
}

// Racing: the map turns by pi - a - the truck's heading and moves so that the truck's point lies under the
// player's marker; each opponent's markers stand at its truck's map point and go while it is a ghost. The
// start line lies on the gate, turned by its heading and the angular offset.
TEST_F(HudMiniMapTest, TheMapTurnsWithTheTruckAndTheMarkersFollowTheOpponents)
{
    g_fMinimapOffsetX = 50.0f;
    g_fMinimapOffsetY = -20.0f;
    g_fMinimapAngularOffset = 0.3f;
    RcVehicle& oOwn = *AddRacer("Truck", -5.0f);
    m_pRaceManager->m_lRaceVehicles.assign({&oOwn});
    m_pRaceManager->m_uRacerCount = 1;
    RcVehicle& oNear = AddOther("Near", Vector3(30.0f, 10.0f, 2.0f));
    RcVehicle& oGhost = AddOther("Ghost", Vector3(-60.0f, 25.0f, 2.0f));
    BindPanels();
    HudPlayerPanel& oPanel = Panel(0);
    ASSERT_EQ(oPanel.m_uOpponentCount, 2u);
    EXPECT_TRUE(oPanel.m_pPlayerMarker->IsVisible());
    EXPECT_EQ(oPanel.m_pPlayerMarker->GetPosition(), Vector2(-50.0f, 40.0f));
    const GameServices::Actor& oGate = m_pHud->m_pStartGate->GetOwner();
    for (std::uint32_t i = 0; i < oPanel.m_uStartLineMarkerCount; ++i)
    {
        const Graphics::HudPanel& oLine = *oPanel.m_apStartLineMarkers[i];
        EXPECT_TRUE(oLine.IsVisible());
        EXPECT_TRUE(IsNear(oLine.GetPosition(), HudMiniMap::MapPointFromWorld(oPanel, oGate.GetWorldPos())));
        EXPECT_NEAR(oLine.GetRotation(), oGate.GetRotRad().z + oPanel.m_fMapAngularOffset, 1e-5f);
        EXPECT_EQ(oLine.GetScale(), Vector2(0.9f, 0.9f));
    }
    for (const float fHeading : {0.0f, 1.2f, -2.8f})
    {
        SCOPED_TRACE(fHeading);
        oOwn.GetOwner().SetWorldQuaternion(Math::Quaternion::FromEulerAngles(0.0f, 0.0f, fHeading));
        oOwn.GetOwner().SetWorldPos(Vector3(12.0f, -7.0f, 2.0f));
        oGhost.m_bGhost = fHeading > 1.0f;
        oPanel.UpdateMiniMap();
        const float fTurn = s_fPi - 0.3f - fHeading;
        EXPECT_NEAR(oPanel.m_pMiniMapMap->GetRotation(), fTurn, 1e-5f);
        const Vector2 vOwn = HudMiniMap::MapPointFromWorld(oPanel, oOwn.GetOwner().GetWorldPos());
        EXPECT_TRUE(
            IsNear(oPanel.m_pMiniMapMap->GetPosition(), Vector2(-50.0f, 40.0f) - Turned(vOwn, -fTurn)));
        for (std::uint32_t uSlot = 0; uSlot < 2; ++uSlot)
        {
            const RcVehicle& oOpponent = uSlot == 0 ? oNear : oGhost;
            const HudPlayerPanel::MarkerGroup& oGroup = oPanel.m_axOpponentMarkers[uSlot];
            for (std::uint32_t i = 0; i < oGroup.m_uCount; ++i)
            {
                EXPECT_TRUE(
                    IsNear(oGroup.m_apMarkers[i]->GetPosition(),
                           HudMiniMap::MapPointFromWorld(oPanel, oOpponent.GetOwner().GetWorldPos())));
                EXPECT_EQ(oGroup.m_apMarkers[i]->IsVisible(), !oOpponent.m_bGhost) << uSlot << " " << i;
            }
        }
        EXPECT_FALSE(oPanel.m_axOpponentMarkers[2].m_apMarkers[0]->IsVisible());
    }
    g_fMinimapOffsetX = g_fMinimapOffsetY = g_fMinimapAngularOffset = 0.0f;
}

// A gauge skin set that does not load stops the build at the gauges: the minimap stays, the rest is not
// built.
TEST_F(HudMiniMapTest, AFailedGaugeSkinSetStopsTheBuildAfterTheMinimap)
{
    Graphics::SkinsetManager::GetInstance().SetLoadFailure(
        Core::VirtualPath("DATA:/GUI/FLASH/HUD/HUD_DASHBOARD.CSK"), CV_E_MISSING);
    HudPlayerPanel oFresh;
    oFresh.m_pOwner = m_pHud;
    Core::StrongPtr<Graphics::HudNode> pParent(new Graphics::HudNode(Core::StringId("Parent")));
    EXPECT_EQ(oFresh.Create(pParent.Get()), CV_E_MISSING);
    EXPECT_TRUE(oFresh.m_pMiniMap);
    EXPECT_TRUE(oFresh.m_pPlayerMarker);
    EXPECT_FALSE(oFresh.m_pConditionGauge);
    EXPECT_FALSE(oFresh.m_pValidatePrompt);
    oFresh.UnlinkNodes();
}
