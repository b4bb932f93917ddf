#pragma once
// A flat capsule that follows an actor through the ground plane, moved ahead by the actor's velocity over
// the forecast time: what the forecaster tests the computer drivers' capsules against. Built from the
// local bounding box of the actor's physics shapes. Owned by the forecaster, which updates it on the
// frames the AI manager's Manage forecasts on.

#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

#include <cstdint>

namespace Corvane::GameServices
{
class Actor;
}

class RcForeCaster;
class VehicleInfluence;

class ForecastInfluence
{
public:
    // The kinds the forecaster knows, each with its own range and weight.
    enum Kind
    {
        E_KIND_ATTRACTIVE = 1,
        E_KIND_OBSTACLE = 2,
        E_KIND_VEHICLE = 3
    };

    // Centre and rotation start at the actor's pose; the capsule's size comes from the box of its shapes.
    ForecastInfluence(Corvane::GameServices::Actor& oActor, int iKind);
    ForecastInfluence(const ForecastInfluence&) = delete;
    ForecastInfluence& operator=(const ForecastInfluence&) = delete;
    virtual ~ForecastInfluence() = default;

    // Velocity and turn over the fElapsed seconds since the last update, then the capsule fForecastTime
    // seconds ahead. No time elapsed keeps the last velocity and turn.
    virtual void Update(float fForecastTime, float fElapsed);
    // True when oOther follows the same actor with the same box and stands, bit for bit, where this one
    // stands: an update of either gives the other's.
    bool IsTwinOf(const ForecastInfluence& oOther) const;
    // What the last update of a twin gave, taken as this one's own update.
    void TakeUpdateOf(const ForecastInfluence& oTwin);
    // The capsule: a wire sphere at each end.
    virtual void DrawDebug() const;
    // Takes the range and weight of its kind from the forecaster's current values.
    virtual void ReadSettings(const RcForeCaster& oForeCaster);
    virtual float GetWeight(const VehicleInfluence&) const { return m_fWeight; }
    virtual bool AppliesTo(const VehicleInfluence&) const { return true; }

    Corvane::GameServices::Actor& GetActor() const { return m_oActor; }
    int GetKind() const { return m_iKind; }

    bool m_bEnabled = true;
    float m_fRange = 0.0f;  // m added to the overlap distance
    float m_fWeight = 0.0f; // multiplies the overlap depth
    float m_fRadius = 0.0f; // m: half the box's smaller horizontal extent
    float m_fLength = 0.0f; // m: the box's larger horizontal extent
    // Actor frame: +X when the box is longer across than along the forward axis (-Y), else -Y.
    Corvane::Math::Vector3 m_vLocalAxis{0.0f, -1.0f, 0.0f};
    Corvane::Math::Vector3 m_vForecastCentre; // world
    Corvane::Math::Quaternion m_qForecastRotation;
    // World x and y of the capsule's ends (z is 0).
    Corvane::Math::Vector3 m_vCapsuleStart;
    Corvane::Math::Vector3 m_vCapsuleEnd;
    Corvane::Math::Vector3 m_vVelocity; // m/s of the box centre, world
    Corvane::Math::Vector3 m_vCentre;   // world: the box centre at the last update
    Corvane::Math::Quaternion m_qRotation;
    Corvane::Math::Vector3 m_vBoxExtent; // m, actor frame
    Corvane::Math::Vector3 m_vBoxCentre; // actor frame

protected:
    // The world pose the capsule's ends are laid around: the two ends fHalfLength either side of vCentre.
    static void PlaceCapsule(const Corvane::Math::Vector3& vCentre, const Corvane::Math::Vector3& vAxis,
                             float fHalfLength, Corvane::Math::Vector3& vStart, Corvane::Math::Vector3& vEnd);

private:
    void MeasureBox();

    Corvane::GameServices::Actor& m_oActor;
    int m_iKind;
};
