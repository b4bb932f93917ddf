/*
 * Exposes the recorder's switch and sampling period as properties and ties both to the settings
 * tree. Switching goes through SetRecording, which stores the flag and then mirrors it, while
 * GetSettingsOwner supplies the group name for the keys.
 */
#include "Common/Racing/RcPathRecorder.h"

#include "Common/Racing/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

RcPathRecorder::RcPathRecorder(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcPathRecorder::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(Core::MakeGenericMember<bool>("Record on", &RcPathRecorder::IsRecording,
                                            &RcPathRecorder::SetRecording));
    pMap->Add(MakeTunableMember("Sampling (sec)", &RcPathRecorder::m_fSampling, "%s.Sampling"));
}

void RcPathRecorder::SetRecording(const bool& bRecording)
{
    m_bRecording = bRecording;
    MirrorTunable(*this, "%s.Recording", bRecording);
}

std::string RcPathRecorder::GetSettingsOwner() const
{
    // For an actor named "Truck" this gives "Truck.RcPathRecorder", so the recording key becomes
    // "Truck.RcPathRecorder.Recording".
    return RcSettingMirror::FormatKey("%s.RcPathRecorder", GetOwner().GetName().GetString());
}
