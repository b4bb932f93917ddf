#pragma once
// The data of a CheckpointPassed vehicle event: the vehicle, the checkpoint and when in the lap. Built on
// the sender's stack; valid only while the event is dispatched.

class RcVehicle;

struct CheckpointPassage
{
    RcVehicle* m_pVehicle = nullptr;
    int m_iCheckpoint = 0;
    int m_iLapTime = 0; // ms of the race clock since the current lap started
};
