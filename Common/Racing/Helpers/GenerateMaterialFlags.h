#pragma once
// The flag word the racing framework gives a physical material by its name: the engine's registered flags
// for that name, plus bit 0x20000 for the race line ("$LINE" anywhere in the name), which the wheels, the
// skid marks and the race progress test. The engine class registers it with the physical-material manager
// before any level is loaded.

#include <cstdint>

constexpr std::uint32_t s_uRaceLineMaterialFlag = 0x20000u;

// A null name has no flag.
std::uint32_t GenerateMaterialFlags(const char* szMaterialName);
