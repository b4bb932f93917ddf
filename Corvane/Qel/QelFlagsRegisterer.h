#pragma once
// The engine's registry of surface flag bits by physical-material name: what a material's surface is for
// the wheels, the sounds and the effects. The game's material flag callback starts from it. A constant
// table; any thread.
//
//   name        flags     the surface
//   "$GROUND"   0x20      road
//   "$LINE"     0x20      road along the race line (the game adds its own line bit)
//   "$SAND"     0x2000    loose ground: sand
//   "$DIRT"     0x200000  loose ground: dirt
//   "$WALL"     0x80      not ground: wheels rest on it as on an obstacle, and no vehicle is put on it
//   "$WATER"    0x80      not ground, as a wall
//   "$PLASTIC"  0x40000   not ground: light props
//
// Ground is a surface with bit 0x20 or a bit of 0x223000; bit 0x8000 is never handed out.

#include <cstdint>

// The flags of the material of exactly that name (case counts); 0 for any other name and for null.
std::uint32_t QelFlagsRegisterer(const char* szMaterialName);
