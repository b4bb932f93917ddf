#pragma once
// AI tuning tool on a computer-driven truck: while learning, every crossing of the line tests one
// combination of the tuned settings and the results go to a report file. Owned by the truck actor;
// works from the vehicle's line-crossing events and the settings' notifications, no frame slot.

#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Common/Racing/Vehicle/VehicleListener.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/vector.h"

#include <cstdint>
#include <string>
#include <vector>

class AiPilot;
class RcVehicle;

class RcLearner : public Corvane::GameServices::Component, public SettingListener, public VehicleListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcLearner, Corvane::GameServices::Component);

public:
    static constexpr std::size_t s_uRecordLength = 255; // characters of one record, at most
    static constexpr const char* s_szReportPath = "Data:/LearnerReport.txt";

    RcLearner(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Stops listening to the settings and the vehicle.
    ~RcLearner() override;

    // Declares the learning setting "<actor>.RcLearner.Learning" unless the actor is excluded from
    // settings.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Listens to the learning setting and loads it, and to the vehicle's crossings after the finish. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // A learning run ends with its report. 0.
    int Stop(Corvane::Game::GameContext& oContext) override;
    // The learning setting at 1 starts learning from every tuned setting's minimum; at anything else it
    // ends learning with the report.
    void OnSettingChanged(std::uint32_t uId) override;
    // A crossing of the line after the finish tests the current combination.
    void OnVehicleEvent(const int& iType, void* pData) override;

    // One test: the lap since the previous crossing and the pilot's steering error, then the next
    // combination.
    void RecordLap();
    // Every record, then the best by time and by error sum, replace the report file; nothing without records.
    void WriteReport() const;

    bool IsLearningOn() const { return m_bLearningOn; }
    void SetLearningOn(const bool& bOn);
    const std::vector<std::string>& GetResults() const { return m_vResults; }

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_xSettings.IsDeclared(); }
    // What replaces "%s" in the setting keys: the group "<actor>.RcLearner".
    std::string GetSettingsOwner() const;

private:
    static const RcSettingRow<RcLearner> s_aSettings[1];

    std::string TunedSettingName(std::size_t i) const;
    float MinValue(std::size_t i) const;
    float MaxValue(std::size_t i) const;
    float StepValue(std::size_t i) const;
    // The tuned setting's value text; empty when it does not exist.
    std::string TunedValueText(std::size_t i) const;
    void SetTunedValue(std::size_t i, float fValue) const;
    void SetTunedToMinimums() const;
    void StepCombination() const;
    std::string FormatRecord(float fError, std::uint32_t uLapTime) const;
    AiPilot* FindPilot() const;
    void Reset();

    bool m_bLearningOn = false;
    Corvane::vector<std::string> m_vSettingSuffix; // the tuned settings, by key under the actor's name
    Corvane::vector<float> m_vMinValue;            // first value tried per setting
    Corvane::vector<float> m_vMaxValue;            // bound per setting, never tried itself
    Corvane::vector<float> m_vStep;                // increment per setting

    std::vector<std::string> m_vResults;     // one record per test, in test order
    std::int32_t m_iPreviousCrossing = 0;    // ms of game time; 0 = none yet
    std::uint32_t m_uBestTime = 2147483647u; // ms
    std::int32_t m_iBestTimeIndex = -1;
    float m_fBestError;
    std::int32_t m_iBestErrorIndex = -1;
    RcSettingBinding m_xSettings;    // the learning setting
    RcVehicle* m_pVehicle = nullptr; // the vehicle listened to, from Start to Stop
};
