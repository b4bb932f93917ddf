/*
 * Collects an actor's world positions over time and passes them on as one recording.
 * PostObjectInit declares the settings, Start listens and loads them, and from then on
 * OnSettingChanged drives the switch while Manage gathers points. The recording flag and the point
 * list are shared between these calls, so what happens to the points depends on which route clears
 * the flag.
 */
#include "Common/Racing/Path/RcPathRecorder.h"

#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/Path/RecordedPathStore.h"
#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

namespace
{

constexpr std::size_t POINT_RESERVE = 1024;
constexpr float SAMPLING_STEP = 0.05f;
constexpr float SAMPLING_MIN = 0.001f;

// Indices into s_aSettings; both must keep the same order, or the switch would be read from the
// period's row.
enum PathRecorderSetting
{
    E_SETTING_RECORDING,
    E_SETTING_SAMPLING
};

} // namespace

// In declaration order: the switch, which the recorder reads itself (switching it off hands the points on),
// then the period.
const RcSettingRow<RcPathRecorder> RcPathRecorder::s_aSettings[2] = {
    {nullptr, "%s.Recording", 1.0f, 0.0f, 1.0f, &RcPathRecorder::m_bRecording, false},
    {nullptr, "%s.Sampling", SAMPLING_STEP, SAMPLING_MIN, NO_MAX, &RcPathRecorder::m_fSampling},
};

RcPathRecorder::RcPathRecorder(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
    // At a period of 0.05 s, 1024 points last about 51 s before the list has to grow.
    m_aPoints.reserve(POINT_RESERVE);
}

RcPathRecorder::~RcPathRecorder()
{
    RcSettingBinding::StopListening(*this);
}

void RcPathRecorder::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(Core::MakeGenericMember<bool>("Record on", &RcPathRecorder::IsRecording,
                                            &RcPathRecorder::SetRecording));
    pMap->Add(MakeTunableMember("Sampling (sec)", &RcPathRecorder::m_fSampling, s_aSettings));
}

void RcPathRecorder::SetRecording(const bool& bRecording)
{
    // The flag changes before the setting does: when OnSettingChanged then sees "off",
    // m_bRecording is already false, so the points are neither handed over nor cleared.
    m_bRecording = bRecording;
    MirrorTunable(*this, s_aSettings[E_SETTING_RECORDING].szKey, bRecording);
}

std::string RcPathRecorder::GetSettingsOwner() const
{
    return RcSettingMirror::FormatKey("%s.RcPathRecorder", GetOwner().GetName().GetString());
}

int RcPathRecorder::PostObjectInit(Game::GameContext& oContext)
{
    GameServices::Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    if (!GetOwner().IsExcludedFromSettings())
    {
        m_xSettings.Declare(*this, GetSettingsOwner(), s_aSettings);
    }
    return 0;
}

int RcPathRecorder::Start(Game::GameContext& /*oContext*/)
{
    m_xSettings.Listen(*this);
    OnSettingChanged(GetRefreshId());
    return 0;
}

// Undeclared settings read 0: loading them would switch the recorder to a point every frame, so the
// property values stay.
void RcPathRecorder::OnSettingChanged(std::uint32_t /*uId*/)
{
    if (!m_xSettings.IsDeclared() || !g_pRcSettingMgr)
    {
        return;
    }
    m_xSettings.Read();
    const bool bOn = m_xSettings.GetInt(E_SETTING_RECORDING) == 1;
    if (bOn)
    {
        m_bRecording = true;
    }
    else if (m_bRecording)
    {
        // Reached only while still marked as recording, so a further notice with the switch off
        // adds no second path. Without a store the points are dropped.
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
    // A zero step must leave here: a long frame can leave the clock above the period, and points
    // would be added while no time passes.
    if (oContext.IsEditorMode() || !m_bRecording || fStep == 0.0f)
    {
        return 0;
    }
    m_fSampleClock += fStep;
    // The remainder is carried over to keep the average rate: with a period of 0.05 and steps of
    // 0.016, the fourth step reaches 0.064, adds a point and leaves 0.014. One call adds at most
    // one point.
    if (m_fSampleClock > m_fSampling)
    {
        m_fSampleClock -= m_fSampling;
        m_aPoints.push_back(GetOwner().GetWorldPos());
    }
    return 0;
}

int RcPathRecorder::Stop(Game::GameContext& /*oContext*/)
{
    RcSettingBinding::StopListening(*this);
    return 0;
}
