/*
 * Turns a state into its display name, or into an empty string for a value outside the enum.
 */
#include "Sources/TruckBody/TruckBodyPartState.h"

#include <iterator>

const char* GetTruckBodyPartStateName(TruckBodyPartState eState)
{
    static const char* const s_aNames[] = {"Clean", "Damage", "Break", "Physic", "Out"};
    // A negative value becomes a huge unsigned one, so the single upper bound also catches it.
    const auto uIndex = static_cast<std::uint32_t>(eState);
    return uIndex < std::size(s_aNames) ? s_aNames[uIndex] : "";
}
