#pragma once
// The ground's bumps under a wheel: value noise on an integer lattice, smoothed and cosine-interpolated,
// summed over six octaves (frequency 1 to 32, each octave's amplitude the last one's times fPersistence).
// Deterministic, no state; any thread.

// About -2 to 2 for a persistence of 0.5; the same (x, y) always gives the same value.
float PerlinNoise2D(float fX, float fY, float fPersistence);
