#pragma once
// One computer driver: the virtual controller it drives, its centre path and its place on it, its mode,
// its steering PID and the timers with which it notices jams, long stand-stills and facing the wrong way.
// Created, owned and driven by the AI manager (Manage slot): the manager picks the mode and writes the
// controls, then Update advances the pilot's timers. It hears its vehicle's state and control changes and
// its body's collisions.

#include "Common/Racing/Ai/AiPilotMode.h"
#include "Common/Racing/Path/PathCursor.h"
#include "Common/Racing/Vehicle/CollisionListener.h"
#include "Common/Racing/Vehicle/VehicleListener.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

class AiSteeringPid;
class FastValuePath;
class RcAISettings;
class RcVehicle;
class RcVirtualController;

namespace Corvane::GameServices
{
class Actor;
}

class AiPilot : public VehicleListener, public CollisionListener
{
public:
    static constexpr int COLLISION_RING = 5;
    static constexpr float LEAST_BIG_JAM = 1.0f; // s of big jam a respawn needs, whatever the settings

    // All timers 0, no path, the cursor none, mode 0.
    explicit AiPilot(const RcAISettings& oSettings);
    ~AiPilot() override;

    // A state or control change of its own vehicle puts the pilot back to mode 0 with no cursor.
    void OnVehicleEvent(const int& iType, void* pData) override;
    // Creates the steering PID and listens to the vehicle's state and control changes.
    virtual void Init();
    // For a race (re)started: back to mode 0 with no cursor and a clear collision ring; the big-jam
    // timers, the anti-reverse time and the start timer stay.
    virtual void Reset();
    // Once per frame after the controls were written: rail motion, then the jam, big-jam and reverse
    // checks, then the timers that start the recoveries. fFrameTime in seconds.
    virtual void Update(float fFrameTime);
    // Deletes the PID and stops listening to the vehicle.
    virtual void Release();
    virtual float GetSteering() const;
    virtual float GetThrottle() const;
    // Notes the time of the collision and ends an anti-reverse manoeuvre.
    void OnCollision(const Corvane::Physics::ContactReport& oContact) override;

    // Moves the pilot's collision listening from the previous controller's vehicle physics to the new
    // one's (not at all when its eight slots are taken).
    void AttachController(RcVirtualController* pController);

    // The point on the centre path fDistance metres ahead of the cursor; the vehicle's position without a
    // path.
    Corvane::Math::Vector3 GetPointAhead(float fDistance) const;
    // GetPointAhead for each of four distances.
    void GetPointsAhead(std::span<const float, 4> vDistances,
                        std::span<Corvane::Math::Vector3, 4> vPoints) const;
    // Where the pilot aims: speed x ForecastTime ahead, never nearer than MinForecastDist.
    Corvane::Math::Vector3 GetForecastPoint() const;
    // The unit direction of the path at the forecast point.
    Corvane::Math::Vector3 GetForecastDirection() const;
    // The same from the forecast point the caller has.
    Corvane::Math::Vector3 GetForecastDirection(const Corvane::Math::Vector3& vForecastPoint) const;
    // The cursor from the vehicle actor's position: 3 segments ahead, none behind, the whole path when
    // the cursor is none. Nothing without a path.
    void SeekCursor();
    bool IsCursorValid() const { return m_oCursor.m_iIndex >= 0; }

    RcVehicle* GetVehicle() const;
    Corvane::GameServices::Actor* GetActor() const;
    const RcAISettings& GetSettings() const { return *m_pSettings; }
    AiSteeringPid* GetSteeringPid() const { return m_pSteeringPid.get(); }

    // World axes of the vehicle actor: side (+X), up (+Z), forward (-Y).
    Corvane::Math::Vector3 GetSideAxis() const;
    Corvane::Math::Vector3 GetUpAxis() const;
    Corvane::Math::Vector3 GetForwardAxis() const;
    // m/s, signed: the vehicle's driving speed.
    float GetSpeed() const;
    // Handicap plus catch-up factor, at most 0.99: the share of its speed the vehicle is held back by.
    float GetSpeedReduction() const;

    RcVirtualController* m_pController = nullptr;
    Corvane::Math::Vector3 m_vRailPosition;    // world: the last point reached on the path in rail mode
    const FastValuePath* m_pPath = nullptr;    // its centre path, from the path set; not owned
    PathCursor m_oCursor;                      // on m_pPath
    bool m_bRailBlend = false;                 // rail mode still moving the vehicle onto the path
    int m_iMode = E_AIMODE_STOP;               // an AiPilotMode
    int m_iPreviousMode = E_AIMODE_STOP;       // as the last mode selection recorded it
    float m_fJamTimer = 0.0f;                  // s jammed; negative while reloading
    float m_fAntiJamTime = 0.0f;               // s of anti-jam manoeuvre left
    float m_fBigJamTimer = 0.0f;               // s standing still; negative while reloading
    float m_fReverseTimer = 0.0f;              // s facing against the path; negative while reloading
    float m_fAntiReverseTime = 0.0f;           // s of anti-reverse manoeuvre left
    Corvane::Math::Vector3 m_vBigJamReference; // world: the position at the last big-jam check
    float m_fBigJamCheckTimer = 0.0f;          // s since the last big-jam check
    std::array<std::uint32_t, COLLISION_RING> m_auCollisionTimes{}; // clock ms of the last collisions
    int m_iCollisionIndex = 0;                                      // the next ring slot to write
    float m_fStartTimer = 0.0f;                                     // s of start mode left

private:
    // What the forecast point's walk along the path depends on.
    struct ForecastWalk
    {
        const FastValuePath* m_pPath;
        bool m_bLoop;
        int m_iIndex;
        float m_fFraction;
        float m_fDistance; // m ahead of the cursor
        // Every field bit for bit: a float that differs at all, or a NaN, walks again.
        bool IsSame(const ForecastWalk& oOther) const;
    };

    void ClearDrivingState();
    void UpdateRail(float fFrameTime);
    void AdvanceRailCursor(float fFrameTime);
    void PlaceOnRail(float fFrameTime, const Corvane::Math::Vector3& vPoint);
    Corvane::Math::Quaternion RailOrientation(float fFrameTime) const;
    void CheckBigJam(float fFrameTime);
    void CheckJam(float fFrameTime);
    void CheckReverse(float fFrameTime);
    void RunRecoveryTimers(float fFrameTime);

    std::unique_ptr<AiSteeringPid> m_pSteeringPid;
    const RcAISettings* m_pSettings;
    mutable ForecastWalk m_oForecastWalk{};          // of the last forecast point worked out, while known
    mutable Corvane::Math::Vector3 m_vForecastPoint; // world
    mutable bool m_bForecastKnown = false;
};
