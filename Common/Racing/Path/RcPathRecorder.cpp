#include "Common/Racing/Path/RcPathRecorder.h"

#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/Path/RecordedPathStore.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

namespace
{

constexpr std::size_t POINT_RESERVE = 1024;
constexpr const char* RECORDING_KEY = "%s.Recording";
constexpr const char* SAMPLING_KEY = "%s.Sampling";
constexpr float SAMPLING_STEP = 0.05f;
constexpr float SAMPLING_MIN = 0.001f;
constexpr float NO_LIMIT = RcSettingValue::s_fNoMaximum;

} // namespace

RcPathRecorder::RcPathRecorder(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
    m_aPoints.reserve(POINT_RESERVE);
}

RcPathRecorder::~RcPathRecorder()
{
    if (g_pRcSettingMgr)
    {
        g_pRcSettingMgr->RemoveListener(this);
    }
}

void RcPathRecorder::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(Core::MakeGenericMember<bool>("Record on", &RcPathRecorder::IsRecording,
                                            &RcPathRecorder::SetRecording));
    pMap->Add(MakeTunableMember("Sampling (sec)", &RcPathRecorder::m_fSampling, SAMPLING_KEY));
}

void RcPathRecorder::SetRecording(const bool& bRecording)
{
    m_bRecording = bRecording;
    MirrorTunable(*this, RECORDING_KEY, bRecording);
}

std::string RcPathRecorder::GetSettingsOwner() const
{
    return RcSettingMirror::FormatKey("%s.RcPathRecorder", GetOwner().GetName().GetString());
}

std::string RcPathRecorder::SettingName(const char* szKey) const
{
    return RcSettingMirror::FormatKey(szKey, GetSettingsOwner());
}

int RcPathRecorder::PostObjectInit(Game::GameContext& oContext)
{
    GameServices::Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    if (g_pRcSettingMgr && !GetOwner().IsExcludedFromSettings())
    {
        DeclareSettings();
    }
    return 0;
}

void RcPathRecorder::DeclareSettings()
{
    g_pRcSettingMgr->DeclareSetting(SettingName(RECORDING_KEY), RcSettingValue::E_SETTING_TYPE_INT,
                                    m_bRecording ? 1.0f : 0.0f, 1.0f, 0.0f, 1.0f);
    g_pRcSettingMgr->DeclareSetting(SettingName(SAMPLING_KEY), RcSettingValue::E_SETTING_TYPE_FLOAT,
                                    m_fSampling, SAMPLING_STEP, SAMPLING_MIN, NO_LIMIT);
    m_bSettingsDeclared = true;
}

int RcPathRecorder::Start(Game::GameContext& /*oContext*/)
{
    if (g_pRcSettingMgr)
    {
        g_pRcSettingMgr->AddListener(SettingName(RECORDING_KEY), this);
        g_pRcSettingMgr->AddListener(SettingName(SAMPLING_KEY), this);
    }
    OnSettingChanged(GetRefreshId());
    return 0;
}

// Undeclared settings read 0: loading them would switch the recorder to a point every frame, so the
// property values stay.
void RcPathRecorder::OnSettingChanged(std::uint32_t /*uId*/)
{
    if (!m_bSettingsDeclared || !g_pRcSettingMgr)
    {
        return;
    }
    const bool bOn = g_pRcSettingMgr->GetInt(SettingName(RECORDING_KEY)) == 1;
    m_fSampling = g_pRcSettingMgr->GetFloat(SettingName(SAMPLING_KEY));
    if (bOn)
    {
        m_bRecording = true;
    }
    else if (m_bRecording)
    {
        if (g_pRecordedPathStore)
        {
            g_pRecordedPathStore->AddPath(m_aPoints, GetOwner().GetUID());
        }
        m_aPoints.clear();
        m_bRecording = false;
    }
}

int RcPathRecorder::Manage(Game::GameContext& oContext)
{
    const float fStep = oContext.GetFrameTime();
    if (oContext.IsEditorMode() || !m_bRecording || fStep == 0.0f)
    {
        return 0;
    }
    m_fSampleClock += fStep;
    if (m_fSampleClock > m_fSampling)
    {
        m_fSampleClock -= m_fSampling;
        m_aPoints.push_back(GetOwner().GetWorldPos());
    }
    return 0;
}

int RcPathRecorder::Stop(Game::GameContext& /*oContext*/)
{
    if (g_pRcSettingMgr)
    {
        g_pRcSettingMgr->RemoveListener(this);
    }
    return 0;
}
