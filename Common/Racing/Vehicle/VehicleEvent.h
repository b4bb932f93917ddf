#pragma once
// The kinds of event a vehicle's event bus carries, with what each one's data points at. The values
// index the bus's tables; senders and listeners pass them by reference to a const int.

// Data: the vehicle, except where said.
enum VehicleEvent
{
    E_VEHICLE_EVENT_TELEPORTED = 0,
    E_VEHICLE_EVENT_STATE_CHANGED = 1, // data: a VehicleStateChange
    E_VEHICLE_EVENT_CONTROL_CHANGED = 2,
    E_VEHICLE_EVENT_RACE_STARTED = 3,
    E_VEHICLE_EVENT_RACE_FINISHED = 4,
    E_VEHICLE_EVENT_LAP_COMPLETED = 5,
    E_VEHICLE_EVENT_LINE_CROSSED_AFTER_FINISH = 6,
    E_VEHICLE_EVENT_CHECKPOINT_PASSED = 7, // data: a CheckpointPassage
    E_VEHICLE_EVENT_LAP_COUNT_CHANGED = 8,
    E_VEHICLE_EVENT_COUNT = 9
};
