/*
 * Exposes the forecast time, the range and weight of each influence and the pilots' capsule size
 * as tunable members. Each one pairs a display name with a setting key, whose "%s" stands for the
 * group that GetSettingsOwner builds.
 */
#include "Common/Racing/RcForeCaster.h"

#include "Common/Racing/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

RcForeCaster::RcForeCaster(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcForeCaster::AddMembers(Core::MemberMap* pMap)
{
    // The display name and the key are independent texts: "Display forecast" goes with the key
    // ending in "DebugDrawForecast", so changing one does not change the other.
    pMap->Add(
        MakeTunableMember("Display forecast", &RcForeCaster::m_bDebugDrawForecast, "%s.DebugDrawForecast"));
    pMap->Add(MakeTunableMember("Forecast time", &RcForeCaster::m_fForecastTime, "%s.ForecastTime"));
    pMap->Add(MakeTunableMember("Borders range", &RcForeCaster::m_fBordersRange, "%s.BordersRange"));
    pMap->Add(MakeTunableMember("Borders weight", &RcForeCaster::m_fBordersWeight, "%s.BordersWeight"));
    pMap->Add(MakeTunableMember("Attractive range", &RcForeCaster::m_fAttractiveRange, "%s.AttractiveRange"));
    pMap->Add(
        MakeTunableMember("Attractive weight", &RcForeCaster::m_fAttractiveWeight, "%s.AttractiveWeight"));
    pMap->Add(MakeTunableMember("Obstacle range", &RcForeCaster::m_fObstacleRange, "%s.ObstacleRange"));
    pMap->Add(MakeTunableMember("Obstacle weight", &RcForeCaster::m_fObstacleWeight, "%s.ObstacleWeight"));
    pMap->Add(MakeTunableMember("Vehicle range", &RcForeCaster::m_fVehicleRange, "%s.VehicleRange"));
    pMap->Add(MakeTunableMember("Vehicle weight", &RcForeCaster::m_fVehicleWeight, "%s.VehicleWeight"));
    pMap->Add(MakeTunableMember("Forecast capsule length", &RcForeCaster::m_fCapsLength, "%s.CapsLength"));
    // The value behind this label is a radius, so 1.5 means a capsule 3 m across.
    pMap->Add(MakeTunableMember("Forecast capsule width", &RcForeCaster::m_fCapsRadius, "%s.CapsRadius"));
}

std::string RcForeCaster::GetSettingsOwner() const
{
    // For an actor named "AI" the forecast time's full key becomes "AI.RcForeCaster.ForecastTime".
    return RcSettingMirror::FormatKey("%s.RcForeCaster", GetOwner().GetName().GetString());
}
