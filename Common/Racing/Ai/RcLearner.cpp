/*
 * Sweeps a truck's tuned settings through their value ranges and scores each lap driven with them.
 * The vehicle's crossings after the finish drive the work: RecordLap takes the lap time and the
 * pilot's steering error sum, stores them with the values in use, rewrites the report and moves to
 * the next combination. The tuned settings are reached by name through the settings manager, so
 * their values live there and not in the learner. m_bLearningOn gates the crossings;
 * OnSettingChanged starts or ends a run when the learning setting and that flag disagree, and
 * Reset clears what a run has gathered.
 */
#include "Common/Racing/Ai/RcLearner.h"

#include "Common/Racing/Ai/AiPilot.h"
#include "Common/Racing/Ai/AiSteeringPid.h"
#include "Common/Racing/Ai/RcAiMgr.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Qel/QelGameContext.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

using namespace Corvane;

namespace
{

constexpr std::size_t RESULT_RESERVE = 256;
// These stand in for entries missing from the per-setting lists: a setting with only a suffix is
// tried from -1.0 in steps of 0.1, staying below 1.0.
constexpr float DEFAULT_MIN = -1.0f;
constexpr float DEFAULT_MAX = 1.0f;
constexpr float DEFAULT_STEP = 0.1f;
// The largest signed 32-bit value, so an ordinary first lap is shorter and becomes the best; the
// same number initialises m_uBestTime in the class.
constexpr std::uint32_t NO_BEST_TIME = 2147483647u;

// The value lists are filled in separately from the suffixes and may be shorter, so the index is
// checked here.
float ValueOr(const Corvane::vector<float>& vValues, std::size_t i, float fDefault)
{
    return i < vValues.size() ? vValues[i] : fDefault;
}

std::string FormatValue(float fValue)
{
    // "%f" writes six decimals; even the largest float needs only 47 characters with its sign, so
    // 64 are enough.
    char szText[64];
    std::snprintf(szText, sizeof(szText), "%f", static_cast<double>(fValue));
    return szText;
}

RcSettingValue* FindValue(const std::string& sName)
{
    return g_pRcSettingMgr ? g_pRcSettingMgr->FindSetting(RcSettingMgr::GetSettingId(sName)) : nullptr;
}

} // namespace

// Read by the learner itself: switching it changes the tuned settings.
const RcSettingRow<RcLearner> RcLearner::s_aSettings[1] = {
    {nullptr, "%s.Learning", 1.0f, 0.0f, 1.0f, &RcLearner::m_bLearningOn, false},
};

// The best error starts at the largest float so that the first finite error sum replaces it.
RcLearner::RcLearner(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc), m_fBestError(std::numeric_limits<float>::max())
{
    m_vResults.reserve(RESULT_RESERVE);
}

RcLearner::~RcLearner()
{
    // Stop clears the pointer, so this removal happens only when the learner is destroyed without
    // having been stopped.
    if (m_pVehicle)
    {
        m_pVehicle->RemoveListener(E_VEHICLE_EVENT_LINE_CROSSED_AFTER_FINISH, this);
    }
    RcSettingBinding::StopListening(*this);
}

void RcLearner::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(
        Core::MakeGenericMember<bool>("Learning on", &RcLearner::IsLearningOn, &RcLearner::SetLearningOn));
    pMap->Add(
        new Core::FieldMember<Corvane::vector<std::string>>("Setting Suffix", &RcLearner::m_vSettingSuffix));
    pMap->Add(new Core::FieldMember<Corvane::vector<float>>("Min value", &RcLearner::m_vMinValue));
    pMap->Add(new Core::FieldMember<Corvane::vector<float>>("Max value", &RcLearner::m_vMaxValue));
    pMap->Add(new Core::FieldMember<Corvane::vector<float>>("Step", &RcLearner::m_vStep));
}

// Changes the flag and its setting only; the move to the minimums and the closing report belong to
// OnSettingChanged.
void RcLearner::SetLearningOn(const bool& bOn)
{
    m_bLearningOn = bOn;
    MirrorTunable(*this, s_aSettings[0].szKey, bOn);
}

std::string RcLearner::GetSettingsOwner() const
{
    return RcSettingMirror::FormatKey("%s.RcLearner", GetOwner().GetName().GetString());
}

// i must be below the number of suffixes, since the list is indexed unchecked.
std::string RcLearner::TunedSettingName(std::size_t i) const
{
    return std::string(GetOwner().GetName().GetString()) + "." + m_vSettingSuffix[i];
}

float RcLearner::MinValue(std::size_t i) const
{
    return ValueOr(m_vMinValue, i, DEFAULT_MIN);
}

float RcLearner::MaxValue(std::size_t i) const
{
    return ValueOr(m_vMaxValue, i, DEFAULT_MAX);
}

float RcLearner::StepValue(std::size_t i) const
{
    return ValueOr(m_vStep, i, DEFAULT_STEP);
}

int RcLearner::PostObjectInit(Game::GameContext& oContext)
{
    GameServices::Component::PostObjectInit(oContext);
    if (!GetOwner().IsExcludedFromSettings())
    {
        m_xSettings.Declare(*this, GetSettingsOwner(), s_aSettings);
    }
    return 0;
}

int RcLearner::Start(Game::GameContext& /*oContext*/)
{
    m_xSettings.Listen(*this);
    // The handler ignores the id, so this simply applies the setting's present value; if it is
    // already 1 while the flag is off, learning begins here.
    OnSettingChanged(GetRefreshId());
    m_pVehicle = GetOwner().GetComponent<RcVehicle>();
    if (m_pVehicle)
    {
        m_pVehicle->AddListener(E_VEHICLE_EVENT_LINE_CROSSED_AFTER_FINISH, this);
    }
    return 0;
}

int RcLearner::Stop(Game::GameContext& /*oContext*/)
{
    if (m_bLearningOn)
    {
        // The report comes first because Reset empties the results it is made from.
        WriteReport();
        Reset();
    }
    if (m_pVehicle)
    {
        m_pVehicle->RemoveListener(E_VEHICLE_EVENT_LINE_CROSSED_AFTER_FINISH, this);
        // Null tells the destructor that the vehicle is no longer listened to.
        m_pVehicle = nullptr;
    }
    RcSettingBinding::StopListening(*this);
    return 0;
}

void RcLearner::OnSettingChanged(std::uint32_t /*uId*/)
{
    // Without a declared setting the property alone says whether learning is on: an undeclared setting
    // would read 0 and end every run before it began.
    if (!m_xSettings.IsDeclared() || !g_pRcSettingMgr)
    {
        return;
    }
    // Only a difference between setting and flag counts, so a notification that leaves the setting
    // at 1 does not restart a running sweep.
    const int iLearning = m_xSettings.GetInt(0);
    if (iLearning == 1 && !m_bLearningOn)
    {
        m_bLearningOn = true;
        SetTunedToMinimums();
    }
    else if (iLearning != 1 && m_bLearningOn)
    {
        WriteReport();
        Reset();
    }
}

void RcLearner::OnVehicleEvent(const int& iType, void* /*pData*/)
{
    // The vehicle is listened to whether or not learning is on, hence the check of the flag.
    if (iType == E_VEHICLE_EVENT_LINE_CROSSED_AFTER_FINISH && m_bLearningOn)
    {
        RecordLap();
    }
}

void RcLearner::RecordLap()
{
    const auto iNow = static_cast<std::int32_t>(QelGameContext::GetInstance().GetTime() * 1000.0);
    // With 0 there is no earlier crossing, so there is no lap to measure yet.
    if (m_iPreviousCrossing != 0)
    {
        AiPilot* pPilot = FindPilot();
        // Without a pilot or its steering PID nothing is recorded, and the combination and the
        // previous crossing stay as they are.
        if (!pPilot || !pPilot->GetSteeringPid())
        {
            return;
        }
        const auto uLapTime = static_cast<std::uint32_t>(iNow - m_iPreviousCrossing);
        const float fError = pPilot->GetSteeringPid()->GetErrorSum();
        // Zeroed once read, so that the next record holds only the error gathered after this
        // crossing.
        pPilot->GetSteeringPid()->SetErrorSum(0.0f);
        // Taken before the record is added, so it is the position the record is about to get. The
        // strict comparisons below keep the earlier lap on a tie.
        const auto iIndex = static_cast<std::int32_t>(m_vResults.size());
        if (fError < m_fBestError)
        {
            m_fBestError = fError;
            m_iBestErrorIndex = iIndex;
        }
        if (uLapTime < m_uBestTime)
        {
            m_uBestTime = uLapTime;
            m_iBestTimeIndex = iIndex;
        }
        // The record must be built before StepCombination, because FormatRecord reads the
        // settings' present values, which have to be those this lap ended with.
        m_vResults.push_back(FormatRecord(fError, uLapTime));
        // The whole report is written anew for each recorded lap, so it does not depend on the run
        // being ended properly.
        WriteReport();
    }
    StepCombination();
    m_iPreviousCrossing = iNow;
}

// The error and time close every record, also one without tuned settings, and the milliseconds keep their
// three digits so that 1:23.045 does not read as 23.45 seconds.
std::string RcLearner::FormatRecord(float fError, std::uint32_t uLapTime) const
{
    std::string sRecord = "Values :(";
    for (std::size_t i = 0; i < m_vSettingSuffix.size(); ++i)
    {
        if (i > 0)
        {
            sRecord += ',';
        }
        sRecord += TunedValueText(i);
    }
    char szTail[96];
    // A lap of 83045 ms gives 83045 / 60000 = 1 minute, 23045 / 1000 = 23 seconds and 45 ms,
    // printed as 1:23.045.
    std::snprintf(szTail, sizeof(szTail), ") Error :%.2f Time :%u:%u.%03u", static_cast<double>(fError),
                  uLapTime / 60000u, (uLapTime % 60000u) / 1000u, uLapTime % 1000u);
    sRecord += szTail;
    // The cut is made at the end of the text, after the values, error and time have been joined.
    return sRecord.substr(0, s_uRecordLength);
}

void RcLearner::WriteReport() const
{
    if (m_vResults.empty())
    {
        return;
    }
    std::string sText;
    for (const std::string& sRecord : m_vResults)
    {
        sText += sRecord + "\n";
    }
    // An index of -1 means no best yet. Otherwise it points into m_vResults, which holds because
    // Reset clears the records and both indexes together.
    if (m_iBestTimeIndex >= 0)
    {
        sText += "\nBest Time :\n\n" + m_vResults[static_cast<std::size_t>(m_iBestTimeIndex)] + "\n";
    }
    if (m_iBestErrorIndex >= 0)
    {
        sText += "\nBest Error Sum :\n\n" + m_vResults[static_cast<std::size_t>(m_iBestErrorIndex)] + "\n";
    }
    std::unique_ptr<Core::File> pFile;
    if (Core::FileSystemController::GetInstance().NewFile(Core::VirtualPath(s_szReportPath), pFile, false) !=
            0 ||
        !pFile)
    {
        return;
    }
    pFile->Write(sText.data(), sText.size());
    pFile->Release();
}

std::string RcLearner::TunedValueText(std::size_t i) const
{
    const RcSettingValue* pValue = FindValue(TunedSettingName(i));
    return pValue ? pValue->GetValueString() : std::string();
}

void RcLearner::SetTunedValue(std::size_t i, float fValue) const
{
    // A name without a setting is passed over silently.
    if (RcSettingValue* pValue = FindValue(TunedSettingName(i)))
    {
        pValue->SetValueString(FormatValue(fValue));
    }
}

void RcLearner::SetTunedToMinimums() const
{
    for (std::size_t i = 0; i < m_vSettingSuffix.size(); ++i)
    {
        SetTunedValue(i, MinValue(i));
    }
}

// Like an odometer: the first setting moves on by its step; one that would reach its maximum goes back to
// its minimum and carries to the next.
void RcLearner::StepCombination() const
{
    for (std::size_t i = 0; i < m_vSettingSuffix.size(); ++i)
    {
        const RcSettingValue* pValue = FindValue(TunedSettingName(i));
        const float fCurrent = pValue ? std::strtof(pValue->GetValueString().c_str(), nullptr) : 0.0f;
        // The maximum itself is excluded. With two settings from 0 to 1 in steps of 0.5, (0, 0)
        // becomes (0.5, 0); then 0.5 + 0.5 is not below 1, so the first returns to 0 and carries,
        // giving (0, 0.5), then (0.5, 0.5). After that both wrap to (0, 0) and the sweep begins
        // again. Steps must be above 0, or a setting below its maximum would never carry.
        if (fCurrent + StepValue(i) < MaxValue(i))
        {
            SetTunedValue(i, fCurrent + StepValue(i));
            return;
        }
        SetTunedValue(i, MinValue(i));
    }
}

AiPilot* RcLearner::FindPilot() const
{
    // The pilot is found through the controller on this actor, since the AI manager that knows it
    // may sit on any actor. The search is repeated for each lap, so no pilot pointer is kept
    // between crossings.
    const RcVirtualController* pController = GetOwner().GetComponent<RcVirtualController>();
    if (!pController)
    {
        return nullptr;
    }
    for (const GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        const RcAiMgr* pManager = pActor->GetComponent<RcAiMgr>();
        if (AiPilot* pPilot = pManager ? pManager->FindPilot(pController) : nullptr)
        {
            return pPilot;
        }
    }
    return nullptr;
}

// Also switches learning off, so callers write the report before this. The tuned settings keep the
// values they last had.
void RcLearner::Reset()
{
    m_vResults.clear();
    m_fBestError = std::numeric_limits<float>::max();
    m_uBestTime = NO_BEST_TIME;
    m_iBestTimeIndex = -1;
    m_iBestErrorIndex = -1;
    m_iPreviousCrossing = 0;
    m_bLearningOn = false;
}
