#pragma once
// Where a respawn puts a vehicle, once RcRespawnChecker (or the vehicle's own RespawnNow) has sent it into
// its respawn sequence: in its lane beside the respawn point, or behind the point where the ground there
// would not take it, snapped to the ground, and in the respawn collision group until no other race vehicle
// is near. Works on the vehicle it is given and holds nothing; called from the vehicle's Respawn and Manage.

#include "Corvane/Math/Quaternion.h"

class RcVehicle;

class RespawnPlacement
{
public:
    // The respawn rotation that keeps the vehicle as it lies (the identity): no turn of a respawn point.
    static bool IsOwnOrientation(const Corvane::Math::Quaternion& qRotation);
    // Puts the vehicle at the first candidate whose ground takes it, oriented by its respawn rotation (its
    // own orientation for the identity), stops it and moves its body into the respawn collision group,
    // keeping the group it had. Candidates: the lane of its id beside the respawn point (0, 1, 2, 3, 4 ...
    // give +1.5, -1.5, +4.5, -4.5, +7.5 ... m sideways), then 7 m and 14 m behind the point, each 2 m up;
    // with all three blocked, the point itself.
    static void Place(RcVehicle& oVehicle);
    // Back to the group the vehicle had before the respawn once no other running race vehicle is within
    // twice its respawn radius on every axis; nothing for a body outside the respawn group.
    static void RestoreCollisionGroup(RcVehicle& oVehicle);
};
