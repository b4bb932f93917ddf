/*
 * Exposes the learning switch as a tunable member with a setting key, and the setting suffixes,
 * bounds and steps as plain lists.
 */
#include "Common/Racing/RcLearner.h"

#include "Common/Racing/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

RcLearner::RcLearner(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcLearner::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTunableMember("Learning on", &RcLearner::m_bLearningOn, "%s.Learning"));
    // The lists are ordinary field members: they carry no setting key, unlike the switch above.
    pMap->Add(
        new Core::FieldMember<Corvane::vector<std::string>>("Setting Suffix", &RcLearner::m_vSettingSuffix));
    pMap->Add(new Core::FieldMember<Corvane::vector<float>>("Min value", &RcLearner::m_vMinValue));
    pMap->Add(new Core::FieldMember<Corvane::vector<float>>("Max value", &RcLearner::m_vMaxValue));
    pMap->Add(new Core::FieldMember<Corvane::vector<float>>("Step", &RcLearner::m_vStep));
}

std::string RcLearner::GetSettingsOwner() const
{
    // For an actor named "Truck1" the group is "Truck1.RcLearner", which makes the switch's key
    // "Truck1.RcLearner.Learning".
    return RcSettingMirror::FormatKey("%s.RcLearner", GetOwner().GetName().GetString());
}
