#pragma once
// Which generation of the showroom's car is shown, or being switched to. CS_TO_OLD and CS_OLD count as the
// old generation wherever the showroom asks which one is shown.

enum HvCarSwitch
{
    CS_NEW = 0,    // the current generation is shown
    CS_TO_OLD = 2, // switching from the current generation to the old one
    CS_OLD = 3,    // the old generation is shown
    CS_TO_NEW = 4, // switching from the old generation back to the current one
};

// The old generation is shown or arriving.
constexpr bool IsOldGeneration(int iSwitch)
{
    return iSwitch == CS_TO_OLD || iSwitch == CS_OLD;
}
