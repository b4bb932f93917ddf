#include "Common/Racing/RcRespawnChecker.h"

#include "Common/Racing/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

RcRespawnChecker::RcRespawnChecker(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcRespawnChecker::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(
        MakeTunableMember("Respawn when touching deadly surface", &RcRespawnChecker::m_bKODOn, "%s.KODOn"));
    pMap->Add(MakeTunableMember("Respawn when under sea level", &RcRespawnChecker::m_bSUBOn, "%s.SUBOn"));
    pMap->Add(MakeTunableMember("Sea level", &RcRespawnChecker::m_fSeaLevel, "%s.SeaLevel"));
    pMap->Add(MakeTunableMember("Respawn when upside down", &RcRespawnChecker::m_bUPDOn, "%s.UPDOn"));
    pMap->Add(MakeTunableMember("Respawn when rolling on walls", &RcRespawnChecker::m_bROWOn, "%s.ROWOn"));
    pMap->Add(MakeTunableMember("Roll on the wall delay", &RcRespawnChecker::m_fROWDelay, "%s.ROWDelay"));
    pMap->Add(MakeTunableMember("Respawn when in hyperspace", &RcRespawnChecker::m_bHYPOn, "%s.HYPOn"));
    pMap->Add(MakeTunableMember("Hyperspace height", &RcRespawnChecker::m_fHYPHeight, "%s.HYPHeight"));
}

std::string RcRespawnChecker::GetSettingsOwner() const
{
    return RcSettingMirror::FormatKey("%s.RcRespawnChecker", GetOwner().GetName().GetString());
}
