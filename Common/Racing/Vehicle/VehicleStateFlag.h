#pragma once
// The state flags of a vehicle (RcVehicle::m_abStateFlags), also the first argument of the engine event
// "VehicleStateChanged". Respawning and Driving are the exclusive modes: at most one of them is current.

enum VehicleStateFlag
{
    E_VEHICLE_STATE_WAITING_START = 0, // waiting for the race start: speed, steering and boost stay at 0
    E_VEHICLE_STATE_AI_DRIVING = 1,    // the actor's virtual controller drives
    E_VEHICLE_STATE_TELEPORTED = 2,    // from a teleport to the end of the next Manage
    E_VEHICLE_STATE_RESPAWNING = 3,    // exclusive mode: waiting for the respawn timer
    E_VEHICLE_STATE_DRIVING = 4,       // exclusive mode: the driving model runs each frame
    E_VEHICLE_STATE_DISABLED = 5,      // Manage skips its driving, respawn, group and position updates
    E_VEHICLE_STATE_COUNT = 6
};

// The current exclusive mode when neither Respawning nor Driving is.
constexpr int s_iNoVehicleMode = E_VEHICLE_STATE_COUNT;
