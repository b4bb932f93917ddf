/*
 * Builds and moves the minimap as a small tree of HUD nodes: a masked window holds the map and the
 * player's marker, and the map holds the opponents' and start-line markers. Markers on the map are
 * given plain map coordinates, and the map node's own turn and shift carry them along. Create has
 * to come first, and TakeRaceMap before ShowMarkers, since the start line is placed with the
 * offsets it takes. Update then runs per frame, reading its offsets from the three global values
 * that all panels share.
 */
#include "Common/Racing/Hud/HudMiniMap.h"

#include "Common/Racing/Hud/HudPlayerPanel.h"
#include "Common/Racing/Hud/RcHUD.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcRacePath.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Qel/QelGuiManager.h"

#include <cmath>

using namespace Corvane;

float g_fMinimapOffsetX = 0.0f;
float g_fMinimapOffsetY = 0.0f;
float g_fMinimapAngularOffset = 0.0f;

namespace
{

constexpr const char* s_szMaskTexture = "DATA:/GUI/FLASH/HUD/MINIMAP_MASK.CTX";
constexpr const char* s_szMapPlaceholder = "DATA:/Textures/GUI/BlackStripes.CTX"; // until a race's map
constexpr const char* s_szMarkerSkins = "DATA:/GUI/FLASH/HUD/MINIMAP.CSK";
constexpr float s_fPi = 3.14159265f;
constexpr float s_fStartLineScale = 0.9f;
// px: where the player's marker stands in the window, and so where the truck's map point is brought.
const Math::Vector2 s_vPlayerMarker(-50.0f, 40.0f);
const Math::Color s_oMarkerRed(0.2549f, 0.0353f, 0.0353f, 1.0f);
const Math::Color s_oWhite(1.0f, 1.0f, 1.0f, 1.0f);

// A marker kind: its node, its skin in the marker skin set, and how it is drawn.
struct MarkerKind
{
    const char* szName;
    const char* szSkin;
    int iDepth; // the smaller in front
    int iBlendMode;
    const Math::Color* pColor;
};

// One entry per part of an opponent's marker, in the order the parts are stored in its group. By
// depth the dot (6) lies over the circle (7), the border (8) and the shadow (9), all in front of
// the start line (10 and 11). The shadow must stay first, as Create shows the first kind and hides
// the others.
const MarkerKind s_aOpponentKinds[HudPlayerPanel::s_iMaxMarkerParts] = {
    {"V_MM_POS_1", "Opponent_Shadow", 9, 2, &s_oWhite},
    {"V_MM_POS_2", "Opponent_Border", 8, 0, &s_oMarkerRed},
    {"RV_MM_POS_3", "Opponent_Circle", 7, 0, &s_oWhite},
    {"RV_MM_POS_4", "Opponent_Dot", 6, 0, &s_oMarkerRed},
};
const MarkerKind s_oPlayerKind = {"RV_MM_PLAYER", "Player", 5, 0, &s_oWhite};
const MarkerKind s_aStartLineKinds[] = {
    {"RV_MM_STARTLINE", "FinishLine", 10, 0, &s_oWhite},
    {"RV_MM_STARTLINE_S", "FinishLine_Shadow", 11, 2, &s_oWhite},
};

// (u, v) turned by fAngle radians.
Math::Vector2 Turn(const Math::Vector2& vPoint, float fAngle)
{
    // A quarter turn, fAngle pi/2, takes (1, 0) to (0, 1).
    const float fCos = std::cos(fAngle);
    const float fSin = std::sin(fAngle);
    return Math::Vector2(vPoint.x * fCos - vPoint.y * fSin, vPoint.x * fSin + vPoint.y * fCos);
}

// A minimap node placed and sized in pixels (space 1), about that pivot of itself and of its parent.
Graphics::HudNodeDesc PixelDesc(const char* szName, int iPivot, int iDepth, int iBlendMode)
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId(szName);
    oDesc.m_iPositionSpace = 1;
    oDesc.m_iSizeSpace = 1;
    oDesc.m_iPivot = iPivot;
    oDesc.m_iParentPivot = iPivot;
    oDesc.m_iDepth = iDepth;
    oDesc.m_iBlendMode = iBlendMode;
    return oDesc;
}

// Position and size keep the description's defaults here; ShowMarkers and Update place the markers
// later.
HudPlayerPanel::Panel MakeMarker(Graphics::HudNode* pParent, const MarkerKind& oKind, bool bVisible)
{
    Graphics::HudNodeDesc oDesc = PixelDesc(oKind.szName, 0, oKind.iDepth, oKind.iBlendMode);
    oDesc.m_oColor = *oKind.pColor;
    oDesc.m_bVisible = bVisible;
    return QelGuiManager::GetInstance().CreateHudPanel(pParent, oKind.szSkin, oDesc,
                                                       Core::VirtualPath(s_szMarkerSkins));
}

// A panel of that texture under the parent: 0, or the texture's failed load.
int MakeTexturedPanel(Graphics::HudNodeDesc oDesc, const char* szTexture, Graphics::HudNode* pParent,
                      HudPlayerPanel::Panel& pOut)
{
    // A result other than 0 is a failure and leaves pOut as it was. The description is a copy, so
    // the texture loaded into it does not reach the caller's. The parent is used without a test
    // and must exist.
    if (const int iResult = Graphics::GetTextureManager()->Load(oDesc.m_xTexture, szTexture))
    {
        return iResult;
    }
    pOut.Reset(new Graphics::HudPanel());
    pOut->Create(oDesc);
    pParent->AddNode(pOut);
    return 0;
}

void SetVisible(Graphics::HudNode* pNode, bool bVisible)
{
    if (pNode != nullptr)
    {
        pNode->SetVisible(bVisible);
    }
}

// Skips parts that were not made, so a missing skin costs that part of the marker and not the
// rest.
template <class Action> void ForEachMarker(HudPlayerPanel::MarkerGroup& oGroup, Action fnAction)
{
    for (std::uint32_t i = 0; i < oGroup.m_uCount; ++i)
    {
        if (Graphics::HudPanel* pMarker = oGroup.m_apMarkers[i].Get())
        {
            fnAction(*pMarker);
        }
    }
}

void PlaceStartLine(HudPlayerPanel& oPanel, const GameServices::Actor& oGate)
{
    const Math::Vector2 vAt = HudMiniMap::MapPointFromWorld(oPanel, oGate.GetWorldPos());
    // The marker hangs under the map, so this is its turn on the map itself; the map's turn with
    // the truck is added by the parent. It is placed when ShowMarkers runs and not again in
    // Update.
    const float fTurn = oGate.GetRotRad().z + oPanel.m_fMapAngularOffset;
    for (std::uint32_t i = 0; i < oPanel.m_uStartLineMarkerCount; ++i)
    {
        if (Graphics::HudPanel* pMarker = oPanel.m_apStartLineMarkers[i].Get())
        {
            pMarker->SetPosition(vAt);
            pMarker->SetRotation(fTurn);
            pMarker->SetScale(Math::Vector2(s_fStartLineScale, s_fStartLineScale));
        }
    }
}

} // namespace

namespace HudMiniMap
{

// Meant to run once on a fresh panel with its race root built: the marker counts are raised from
// their present value and not reset here.
int Create(HudPlayerPanel& oPanel)
{
    Graphics::HudNodeDesc oWindow = PixelDesc("MINI_MAP", 9, 0, 15);
    oWindow.m_vPosition = Math::Vector2(72.0f, -27.0f);
    oWindow.m_vSize = Math::Vector2(256.0f, 352.0f);
    if (const int iResult =
            MakeTexturedPanel(oWindow, s_szMaskTexture, oPanel.m_pRaceRoot.Get(), oPanel.m_pMiniMap))
    {
        return iResult;
    }
    const Graphics::HudNodeDesc oMap = PixelDesc("RV_MM_MAP", 0, 12, 16);
    if (const int iResult =
            MakeTexturedPanel(oMap, s_szMapPlaceholder, oPanel.m_pMiniMap.Get(), oPanel.m_pMiniMapMap))
    {
        return iResult;
    }
    Graphics::HudNode* pMap = oPanel.m_pMiniMapMap.Get();
    // Kind outside, opponent slot inside: each pass appends the same part to every group, so index
    // 0 of a group is its shadow and index 3 its dot.
    for (const MarkerKind& oKind : s_aOpponentKinds)
    {
        const bool bVisible = &oKind == &s_aOpponentKinds[0];
        for (HudPlayerPanel::MarkerGroup& oGroup : oPanel.m_axOpponentMarkers)
        {
            oGroup.m_apMarkers[oGroup.m_uCount++] = MakeMarker(pMap, oKind, bVisible);
        }
    }
    // Hung under the window and not under the map, so it stays in place while the map turns and
    // slides beneath it.
    oPanel.m_pPlayerMarker = MakeMarker(oPanel.m_pMiniMap.Get(), s_oPlayerKind, false);
    for (const MarkerKind& oKind : s_aStartLineKinds)
    {
        oPanel.m_apStartLineMarkers[oPanel.m_uStartLineMarkerCount++] = MakeMarker(pMap, oKind, false);
    }
    return 0;
}

void TakeRaceMap(HudPlayerPanel& oPanel)
{
    const RcRace* pRace = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    const RcRacePath* pPath = pRace ? pRace->GetRacePath() : nullptr;
    // Leaving here keeps the map picture and offsets the panel had before.
    if (pPath == nullptr || !pPath->GetMap().GetResource())
    {
        return;
    }
    if (oPanel.m_pMiniMapMap)
    {
        oPanel.m_pMiniMapMap->SetTexture(pPath->GetMap().GetResource());
    }
    oPanel.m_vMapOffset = pPath->GetMapOffset();
    oPanel.m_fMapAngularOffset = pPath->GetMapAngularOffset();
    // Update copies these globals back into every panel, so the first player's offsets are the
    // ones in force for all of them once racing.
    if (oPanel.m_uPlayerIndex == 0)
    {
        g_fMinimapOffsetX = oPanel.m_vMapOffset.x;
        g_fMinimapOffsetY = oPanel.m_vMapOffset.y;
        g_fMinimapAngularOffset = oPanel.m_fMapAngularOffset;
    }
}

void ShowMarkers(HudPlayerPanel& oPanel)
{
    SetVisible(oPanel.m_pPlayerMarker.Get(), oPanel.m_pVehicle != nullptr);
    // Runs over all slots, not just the tracked ones, so markers left from an earlier, larger
    // field are hidden: with 3 opponents, slots 0 to 2 show and the rest do not.
    for (std::uint32_t uSlot = 0; uSlot < HudPlayerPanel::s_iMaxOpponents; ++uSlot)
    {
        const bool bTracked = uSlot < oPanel.m_uOpponentCount;
        ForEachMarker(oPanel.m_axOpponentMarkers[uSlot],
                      [bTracked](Graphics::HudPanel& oMarker) { oMarker.SetVisible(bTracked); });
    }
    const Corvane::GameServices::Component* pGate = oPanel.m_pOwner ? oPanel.m_pOwner->m_pStartGate : nullptr;
    for (std::uint32_t i = 0; i < oPanel.m_uStartLineMarkerCount; ++i)
    {
        SetVisible(oPanel.m_apStartLineMarkers[i].Get(), pGate != nullptr);
    }
    // Visibility is settled by now; placing needs both the gate and a truck.
    if (pGate == nullptr || oPanel.m_pVehicle == nullptr)
    {
        return;
    }
    if (oPanel.m_pPlayerMarker)
    {
        oPanel.m_pPlayerMarker->SetPosition(s_vPlayerMarker);
    }
    PlaceStartLine(oPanel, pGate->GetOwner());
}

void Update(HudPlayerPanel& oPanel)
{
    // Replaces what TakeRaceMap stored in the panel, so a change to the globals during a race
    // shows in the next frame.
    oPanel.m_vMapOffset = Math::Vector2(g_fMinimapOffsetX, g_fMinimapOffsetY);
    oPanel.m_fMapAngularOffset = g_fMinimapAngularOffset;
    if (oPanel.m_pVehicle == nullptr || !oPanel.m_pMiniMapMap)
    {
        return;
    }
    const GameServices::Actor& oTruck = oPanel.m_pVehicle->GetOwner();
    // The turn has to be set before the centring below, because MapCentringOffset reads it back
    // from the map node. With an angular offset of 0 and a heading of pi/2, the map is turned by
    // pi/2.
    oPanel.m_pMiniMapMap->SetRotation(s_fPi - oPanel.m_fMapAngularOffset - oTruck.GetRotRad().z);
    const Math::Vector2 vCentring =
        MapCentringOffset(oPanel, MapPointFromWorld(oPanel, oTruck.GetWorldPos()));
    // With the map unturned and the truck at map point (30, 10), the centring is (-30, -10) and
    // the map goes to (-80, 30); the truck's point then falls on the marker at (-50, 40).
    oPanel.m_pMiniMapMap->SetPosition(s_vPlayerMarker + vCentring);
    for (std::uint32_t uSlot = 0; uSlot < oPanel.m_uOpponentCount; ++uSlot)
    {
        // An empty slot is passed over, and its markers keep their last place and visibility.
        const RcVehicle* pOpponent = oPanel.m_apOpponents[uSlot];
        if (pOpponent == nullptr)
        {
            continue;
        }
        const Math::Vector2 vAt = MapPointFromWorld(oPanel, pOpponent->GetOwner().GetWorldPos());
        // Applied to all parts of the marker each frame, so a truck that becomes a ghost vanishes
        // from the map and returns when it stops being one.
        const bool bShown = !pOpponent->m_bGhost;
        ForEachMarker(oPanel.m_axOpponentMarkers[uSlot],
                      [&vAt, bShown](Graphics::HudPanel& oMarker)
                      {
                          oMarker.SetPosition(vAt);
                          oMarker.SetVisible(bShown);
                      });
    }
}

Math::Vector2 MapPointFromWorld(const HudPlayerPanel& oPanel, const Math::Vector3& vWorld)
{
    const float fTurn = oPanel.m_fMapAngularOffset;
    const Math::Vector2 vPoint = Turn(Math::Vector2(vWorld.x, -vWorld.y), -fTurn);
    const Math::Vector2 vOffset = Turn(Math::Vector2(oPanel.m_vMapOffset.x, -oPanel.m_vMapOffset.y), fTurn);
    // The half scale applies to the world point alone; the offset is already in map units. With no
    // angular offset, world (100, 40) and offset (10, 20) give (50, -20) + (10, -20) = (60, -40).
    return vPoint * 0.5f + vOffset;
}

Math::Vector2 MapCentringOffset(const HudPlayerPanel& oPanel, const Math::Vector2& vPoint)
{
    // Without a map the turn counts as 0 and the result is simply -vPoint. For a turn of pi/2, the
    // point (30, 10) becomes (10, -30), and the offset is (-10, 30).
    const float fTurn = oPanel.m_pMiniMapMap ? oPanel.m_pMiniMapMap->GetRotation() : 0.0f;
    const Math::Vector2 vTurned = Turn(vPoint, -fTurn);
    return -vTurned;
}

} // namespace HudMiniMap
