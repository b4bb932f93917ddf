#pragma once
// The AI manager of a race level: one pilot per computer-driven truck (a truck carrying an
// RcVirtualController), the level's racing lines and shared settings. Every frame it picks each pilot's
// mode, computes its steering and throttle, writes them into the pilot's virtual controller, then lets the
// pilot advance its recovery timers. One per race level, on the actor that also carries the level's
// RcAISettings and forecaster, owned by it; runs in Manage. While it exists it is g_pRcAiMgr.

#include "Common/Racing/Ai/ForecastRhythm.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <memory>
#include <vector>

class AiPathSet;
class AiPilot;
class RcAISettings;
class RcFastPathComp;
class RcForeCaster;
class RcVehicle;
class RcVirtualController;

class RcAiMgr : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcAiMgr, Corvane::GameServices::Component);

public:
    static constexpr int MAX_PILOTS = 32;

    // Becomes g_pRcAiMgr.
    RcAiMgr(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Clears g_pRcAiMgr when it names this manager.
    ~RcAiMgr() override;

    // Takes the own actor's settings, the fallback of every truck without settings of its own.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Builds the path set from the path list, then (outside the editor) a pilot for every virtual
    // controller on an active actor. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: every pilot's mode, then the controls and timers of every pilot whose controller
    // is enabled on an active actor. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // Releases and deletes every pilot and the path set. 0.
    int Stop(Corvane::Game::GameContext& oContext) override;

    // The driving law of the start and race modes: steering toward a point ahead on the pilot's path,
    // throttle from the speed the bends ahead allow. Without a valid cursor, characteristics or vehicle
    // physics both are 0. rbFlag is the boost request; false here.
    virtual void ComputeDriving(AiPilot& oPilot, float& rfSteering, float& rfThrottle, bool& rbFlag);
    // The vehicle's actor as an influence of the forecaster, which the pilots avoid; nothing without one.
    virtual void AddVehicle(RcVehicle& oVehicle);
    virtual void RemoveVehicle(const RcVehicle& oVehicle);
    // Computes the pilot's controls for its current mode and writes them into its controller.
    virtual void UpdatePilotControls(AiPilot& oPilot);

    // A pilot for the controller, on the nearest free path; refused with a report when the table is full
    // or no settings are at hand.
    void AddPilot(RcVirtualController* pController);
    // Releases and deletes the controller's pilot; the last pilot takes its slot.
    void RemovePilot(const RcVirtualController* pController);
    // This frame's mode of the pilot.
    void SelectModes(AiPilot& oPilot) const;
    // -1, 0 or 1 into rfThrottle: full below the target speed (km/h), brake from 10 % above it, coast
    // between; a target of the vehicle's top speed is always full. fError above the settings' minimum
    // error lowers the target.
    void SpeedControl(const AiPilot& oPilot, float fError, float fTargetKmh, float& rfThrottle) const;
    // m, signed (positive toward the vehicle's +X): the circle through the vehicle, tangent to its
    // heading, that reaches vTarget; 0 for a target straight ahead.
    float GetTurnRadius(const AiPilot& oPilot, const Corvane::Math::Vector3& vTarget) const;
    // True when vTarget lies on the -X side of the line from vOrigin through vTip, seen along vUp, or on it.
    static bool IsTargetOnNegativeSide(const Corvane::Math::Vector3& vTip,
                                       const Corvane::Math::Vector3& vOrigin,
                                       const Corvane::Math::Vector3& vUp,
                                       const Corvane::Math::Vector3& vTarget);
    // The settings of the pilot's vehicle actor, else the manager's own.
    const RcAISettings& GetSettingsFor(const AiPilot& oPilot) const;

    int GetPilotCount() const { return m_iPilotCount; }
    AiPilot* GetPilot(int i) const { return i >= 0 && i < m_iPilotCount ? m_apPilots[i].get() : nullptr; }
    AiPilot* FindPilot(const RcVirtualController* pController) const;
    const AiPathSet* GetPathSet() const { return m_pPathSet.get(); }

    RcForeCaster* m_pForeCaster = nullptr;  // of the own actor; null without one
    float m_fRailPace = 5.0f;               // times the segment length: the rail mode's target speed, km/h
    RcAISettings* m_pOwnSettings = nullptr; // of the own actor; null without one
    // The race's path actors' components, filled by the race session when the level is loaded; empty:
    // the level's numbered AI paths are taken.
    std::vector<RcFastPathComp*> m_vPathList;

private:
    // Braking for a bend further on: whether the vehicle, slowing at its braking rate, would reach a
    // stretch of path tighter than it can take at that speed.
    bool MustBrakeAhead(const AiPilot& oPilot, const RcAISettings& oSettings) const;
    float ComputeSteering(const AiPilot& oPilot, float fRadius, float fPidOutput) const;
    // GetTurnRadius from the offset to the target and the vehicle's side (+X) and forward axes, which
    // the driving has at hand.
    static float TurnRadius(const Corvane::Math::Vector3& vOffset, const Corvane::Math::Vector3& vSide,
                            const Corvane::Math::Vector3& vForward);
    void UpdateReverseControls(AiPilot& oPilot, float& rfSteering, float& rfThrottle) const;
    void UpdateRailControls(AiPilot& oPilot, float& rfSteering, float& rfThrottle) const;
    // The pilot's forecaster capsule off on entering its rail, on again on leaving it.
    void SwitchInfluence(const AiPilot& oPilot, bool bOn) const;
    // bRelease: the pilots stop listening to their vehicles first.
    void DeletePilots(bool bRelease);

    std::unique_ptr<AiPathSet> m_pPathSet;
    std::array<std::unique_ptr<AiPilot>, MAX_PILOTS> m_apPilots; // packed at the front
    int m_iPilotCount = 0;
    ForecastRhythm m_oForecastRhythm; // which frames the forecaster runs on
};

extern RcAiMgr* g_pRcAiMgr;
