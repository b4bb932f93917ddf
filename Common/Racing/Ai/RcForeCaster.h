#pragma once
// Lets the computer drivers avoid each other and keep between their path's borders: capsules around
// the actors and the pilots' forecast points, summed into a lateral push per pilot. On the AI
// manager's actor, owned by it; the AI manager registers the vehicles and pilots and updates it on every
// second frame (Manage slot), after the pilots' modes and before their controls.

#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/GameServices/Component.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class AiPilot;
class FastPath;
class ForecastInfluence;
class VehicleInfluence;

class RcForeCaster : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcForeCaster, Corvane::GameServices::Component);

public:
    static constexpr int MAX_INFLUENCES = 512;
    static constexpr int MAX_VEHICLE_INFLUENCES = 32;
    static constexpr int SETTING_COUNT = 12;

    RcForeCaster(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Stops listening to the settings; the influences go with it.
    ~RcForeCaster() override;

    // Declares the twelve settings with the property values as defaults, unless the actor is kept out of
    // the settings or there is no settings manager.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Listens to the declared settings and loads them. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Reloads every value, then hands them to the influences; without declared settings the property
    // values stay.
    void OnSettingChanged(std::uint32_t uId) override;

    // A general influence of that kind (ForecastInfluence::Kind) following the actor; other kinds, and
    // more than the table holds (reported), add nothing.
    virtual void AddInfluence(Corvane::GameServices::Actor& oActor, int iKind);
    // While the physics runs, fElapsed seconds (s) after the last update: every influence moves ahead,
    // then the overlaps and the borders fill the pilots' sums, which they drive on until the next one.
    virtual void Update(float fElapsed);
    virtual void ApplyInfluences();
    virtual void ApplyBorders();

    // Deletes the first general influence of the actor; the last one takes its place.
    void RemoveInfluence(const Corvane::GameServices::Actor& oActor);
    // The pilot's capsule, at its vehicle's racer slot; a slot outside the table or already taken is
    // refused with a report.
    void AddVehicleInfluence(AiPilot& oPilot, const FastPath* pLeftBorder, const FastPath* pRightBorder);
    // Deletes the pilot's capsule; bRelease: its vehicle still exists and is told.
    void RemoveVehicleInfluence(const AiPilot& oPilot, bool bRelease);
    // Every pilot's place on its borders, sought again for a race (re)started.
    void ResetBorderCursors();

    // The pilot's capsule; null without one.
    VehicleInfluence* FindVehicleInfluence(const AiPilot& oPilot) const;
    VehicleInfluence* GetVehicleInfluence(int iSlot) const;
    int GetInfluenceCount() const { return static_cast<int>(m_uGeneralCount); }
    ForecastInfluence* GetInfluence(int i) const;
    // The range (m) and weight of an influence kind; 0 for another kind.
    float GetRange(int iKind) const;
    float GetWeight(int iKind) const;
    float GetForecastTime() const { return m_fForecastTime; }
    float GetBordersRange() const { return m_fBordersRange; }
    float GetVehicleWeight() const { return m_fVehicleWeight; }

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_xSettings.IsDeclared(); }
    // What replaces "%s" in the setting keys: the group "<actor>.RcForeCaster".
    std::string GetSettingsOwner() const;

private:
    static const RcSettingRow<RcForeCaster> s_aSettings[SETTING_COUNT];

    // vAxis: the pilot's capsule direction, of unit length.
    void ApplyInfluence(VehicleInfluence& oVehicle, const ForecastInfluence& oOther,
                        const Corvane::Math::Vector3& vAxis) const;
    // The enabled general influence that is the vehicle influence's twin; null when none is.
    const ForecastInfluence* FindTwin(const VehicleInfluence& oVehicle) const;
    void ApplyBordersTo(VehicleInfluence& oVehicle) const;
    void DrawBorderDebug(const VehicleInfluence& oVehicle, int iPushed) const;

    std::array<std::unique_ptr<ForecastInfluence>, MAX_INFLUENCES> m_apInfluences;      // packed at the front
    std::array<std::unique_ptr<VehicleInfluence>, MAX_VEHICLE_INFLUENCES> m_apVehicles; // by racer slot
    std::uint32_t m_uGeneralCount = 0;
    bool m_bDebugDrawForecast = false; // border debug display
    float m_fForecastTime = 0.0f;      // s the general influences are moved ahead
    float m_fBordersRange = 0.0f;      // m from a border at which it starts to push
    float m_fBordersWeight = 0.0f;     // 0 switches the borders off
    float m_fAttractiveRange = 0.0f;   // m
    float m_fAttractiveWeight = 0.0f;
    float m_fObstacleRange = 0.0f; // m
    float m_fObstacleWeight = 0.0f;
    float m_fVehicleRange = 0.0f; // m
    float m_fVehicleWeight = 0.0f;
    float m_fCapsLength = 0.0f; // m: length of each pilot's capsule
    float m_fCapsRadius = 0.0f; // m: radius of each pilot's capsule
    RcSettingBinding m_xSettings;
};
