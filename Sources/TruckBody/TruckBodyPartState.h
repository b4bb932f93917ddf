#pragma once
// Where a truck's body part is on its way from clean to gone: its look while attached, hanging on its
// joint (simulated), or fallen off (also the state of an empty slot).

#include <cstdint>

enum class TruckBodyPartState : std::int32_t
{
    Clean = 0,
    Damage = 1,
    Break = 2,
    Physic = 3, // hanging on its joint, simulated
    Out = 4     // fallen off, or no part in the slot
};

// "Clean", "Damage", "Break", "Physic" or "Out", as the developer displays write it.
const char* GetTruckBodyPartStateName(TruckBodyPartState eState);
