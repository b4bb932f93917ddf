#include "Common/Racing/RcPathRecorder.h"

#include "Common/Racing/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

RcPathRecorder::RcPathRecorder(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

const Core::TYPE_INFO* RcPathRecorder::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcPathRecorder", GameServices::Component::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void RcPathRecorder::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(Core::MakeGenericMember<bool>("Record on", &RcPathRecorder::IsRecording,
                                                &RcPathRecorder::SetRecording));
        pMap->Add(MakeTunableMember("Sampling (sec)", &RcPathRecorder::m_fSampling, "%s.Sampling"));
    }
}

void RcPathRecorder::RegisterMyStaticMember()
{
    GameServices::Component::RegisterMyStaticMember();
    BuildMemberMap();
}

void RcPathRecorder::SetRecording(const bool& bRecording)
{
    m_bRecording = bRecording;
    if (RcSettingMirror::IsActive(m_bSettingsDeclared))
    {
        MirrorTunableValue(GetSettingsOwner(), "%s.Recording", bRecording);
    }
}

std::string RcPathRecorder::GetSettingsOwner() const
{
    return RcSettingMirror::FormatKey("%s.RcPathRecorder", GetOwner().GetName().GetString());
}
