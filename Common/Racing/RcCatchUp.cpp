/*
 * Exposes the catch-up switch and the values of the five curve points as tunable members, each
 * tied to a setting key whose "%s" stands for the group that GetSettingsOwner builds.
 */
#include "Common/Racing/RcCatchUp.h"

#include "Common/Racing/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

RcCatchUp::RcCatchUp(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcCatchUp::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTunableMember("Activate", &RcCatchUp::m_bCatchUpOn, "%s.CatchUpOn"));
    // Names and keys end in the point's index, so i = 2 gives "Distance2" with the key
    // "%s.Distance2".
    for (std::size_t i = 0; i < s_uPointCount; ++i)
    {
        const std::string sIndex = std::to_string(i);
        // Each accessor captures i by value, which keeps it on its own point after the loop has
        // moved on.
        pMap->Add(MakeTunableMember<RcCatchUp, float>(
            Core::StringId("Distance" + sIndex),
            [i](RcCatchUp& oCatchUp) -> float& { return oCatchUp.m_aPoints[i].m_fDistance; },
            "%s.Distance" + sIndex));
        pMap->Add(MakeTunableMember<RcCatchUp, float>(
            Core::StringId("Factor" + sIndex),
            [i](RcCatchUp& oCatchUp) -> float& { return oCatchUp.m_aPoints[i].m_fFactor; },
            "%s.Factor" + sIndex));
        pMap->Add(MakeTunableMember<RcCatchUp, float>(
            Core::StringId("AIFactor" + sIndex),
            [i](RcCatchUp& oCatchUp) -> float& { return oCatchUp.m_aPoints[i].m_fAIFactor; },
            "%s.AIFactor" + sIndex));
    }
}

std::string RcCatchUp::GetSettingsOwner() const
{
    // For an actor named "Race" the group is "Race.CatchUp", and point 2's distance has the key
    // "Race.CatchUp.Distance2".
    return RcSettingMirror::FormatKey("%s.CatchUp", GetOwner().GetName().GetString());
}
