#pragma once
// A computer driver's capsule in the forecaster: laid along its path around the point it aims at, it
// gathers how far the other actors' capsules and the path's borders push that point sideways. Owned by
// the forecaster, one per pilot from the AI manager's AddPilot to its RemovePilot; updated once a frame
// from the AI manager's Manage. It hears its vehicle's teleports and control changes to find its place on
// the borders again.

#include "Common/Racing/Ai/ForecastInfluence.h"
#include "Common/Racing/Path/PathCursor.h"
#include "Common/Racing/Vehicle/VehicleListener.h"

class AiPilot;
class FastPath;
class RcVehicle;

class VehicleInfluence : public ForecastInfluence, public VehicleListener
{
public:
    // Follows the pilot's vehicle actor and listens to its vehicle; the borders may be null.
    VehicleInfluence(AiPilot& oPilot, const FastPath* pLeftBorder, const FastPath* pRightBorder);
    // Stops listening to the vehicle; the forecaster calls it while the vehicle still exists.
    void Release();

    // The vehicle's own capsule as any actor's, then the pilot's capsule at its forecast point; the sums
    // start again from 0.
    void Update(float fForecastTime, float fElapsed) override;
    // The same with the vehicle's own capsule taken from a twin updated this frame.
    void UpdateAfter(const ForecastInfluence& oTwin);
    // The pilot's capsule and its place on the borders.
    void DrawDebug() const override;
    // A teleport or a control change: the border cursors are sought again.
    void OnVehicleEvent(const int& iType, void* pData) override;
    // Each border cursor from the vehicle's position over the whole border, on the side of it the road is.
    void ResetBorderCursors();

    AiPilot& GetPilot() const { return *m_pPilot; }
    // The pilot's forecast point at the last update, world.
    const Corvane::Math::Vector3& GetAimPoint() const { return m_vAimPoint; }

    bool m_bActive = true;     // off while the pilot rides its rail
    float m_fSignedSum = 0.0f; // m: positive moves the aim point toward the vehicle's -X side
    float m_fTotalSum = 0.0f;  // every contribution, unsigned
    PathCursor m_oLeftCursor;
    PathCursor m_oRightCursor;
    // World x and y of the pilot's capsule (z is 0).
    Corvane::Math::Vector3 m_vPilotCapsuleStart;
    Corvane::Math::Vector3 m_vPilotCapsuleEnd;
    RcVehicle* m_pVehicle;
    AiPilot* m_pPilot;
    float m_fCapsuleLength = 0.0f;  // m
    float m_fCapsuleRadius = 0.0f;  // m
    const FastPath* m_pLeftBorder;  // not owned; null when the path has none
    const FastPath* m_pRightBorder; // not owned; null when the path has none

private:
    // The pilot's capsule at its forecast point; the sums start again from 0.
    void UpdateAim();

    Corvane::Math::Vector3 m_vAimPoint;
};
