/*
 * Constant positions and directions that TruckLights reads through its range-checked getters,
 * indexed by truck model in TruckTypeEnum order and then by cab variant.
 */
#include "Sources/Truck/TruckLightTables.h"

using Corvane::Math::Vector3;

// Model 1 is the one row whose cabs differ: its B light sits at z 0.55 against 0.76 for A.
const Vector3 TruckStopLightOffsets[s_iTruckLightModels][s_iTruckLightVariants] = {
    {{0.7f, 3.05f, 0.8f}, {0.7f, 3.05f, 0.8f}},     {{0.86f, 2.78f, 0.76f}, {0.82f, 2.8f, 0.55f}},
    {{0.7f, 3.26f, 0.93f}, {0.7f, 3.26f, 0.93f}},   {{0.27f, 3.17f, 0.77f}, {0.27f, 3.17f, 0.77f}},
    {{1.05f, 2.99f, 0.65f}, {1.05f, 2.99f, 0.65f}}, {{0.27f, 3.17f, 0.77f}, {0.27f, 3.17f, 0.77f}},
};

// Here the variants differ in model 4 alone, by 0.02 in y.
const Vector3 TruckHeadlightOffsets[s_iTruckLightModels][s_iTruckLightVariants] = {
    {{0.88f, -2.7f, 0.95f}, {0.88f, -2.7f, 0.95f}},   {{0.88f, -2.7f, 0.95f}, {0.88f, -2.7f, 0.95f}},
    {{1.08f, -2.68f, 0.92f}, {1.08f, -2.68f, 0.92f}}, {{1.0f, -2.6f, 0.75f}, {1.0f, -2.6f, 0.75f}},
    {{1.0f, -2.62f, 0.8f}, {1.0f, -2.6f, 0.8f}},      {{1.0f, -2.6f, 0.75f}, {1.0f, -2.6f, 0.75f}},
};

// An entry's length is sqrt(1 + 0.45 * 0.45), about 1.1, so TruckLights normalises it before use.
const Vector3 TruckHeadlightDirections[s_iTruckLightModels][s_iTruckLightVariants] = {
    {{0.0f, -1.0f, -0.45f}, {0.0f, -1.0f, -0.45f}}, {{0.0f, -1.0f, -0.45f}, {0.0f, -1.0f, -0.45f}},
    {{0.0f, -1.0f, -0.45f}, {0.0f, -1.0f, -0.45f}}, {{0.0f, -1.0f, -0.45f}, {0.0f, -1.0f, -0.45f}},
    {{0.0f, -1.0f, -0.45f}, {0.0f, -1.0f, -0.45f}}, {{0.0f, -1.0f, -0.45f}, {0.0f, -1.0f, -0.45f}},
};
