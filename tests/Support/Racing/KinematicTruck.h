#pragma once
// Moves a computer-driven truck as its virtual controller asks, without a physics step: the throttle
// accelerates at 6 m/s², brakes at 12 m/s² or coasts at 1 m/s² (never below 0 nor above the top speed);
// the steering, clamped to one, turns it on the circle of its turning radius at that speed. The truck's
// actor is placed each step and its driving speed written, so that the driving law sees what it caused.
// Belongs to the test; the truck needs its characteristics and gearbox.

class RcVehicle;
class RcVirtualController;

class KinematicTruck
{
public:
    // fYaw: the truck's heading as a rotation about world Z (0 faces -Y).
    KinematicTruck(RcVehicle& oVehicle, const RcVirtualController& oController, float fYaw);

    // One step of fStep seconds from the controller's current requests.
    void Step(float fStep);
    // The road under the truck from now on: its height (world Z, m) and its grade as the angle by which the
    // nose rises (radians). The truck moves over the ground plane; its height and pitch follow the road.
    void SetGround(float fHeight, float fPitch);
    float GetSpeed() const { return m_fSpeed; } // m/s

private:
    RcVehicle& m_rVehicle;
    const RcVirtualController& m_rController;
    float m_fSpeed = 0.0f;
    float m_fYaw;
    bool m_bOnRoad = false; // height and pitch come from SetGround
    float m_fHeight = 0.0f; // m
    float m_fPitch = 0.0f;  // radians, positive nose up
};
