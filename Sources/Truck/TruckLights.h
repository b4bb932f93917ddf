#pragma once
// A truck's lights: where each truck model carries them, in truck model space (the truck faces -Y, X to
// its right side 0): the stop lights per cab variant (their look follows the rear-light body part), the
// headlights and the way they shine, and the body-part rows that carry them, fixed tables of the six models
// (side 1 mirrors side 0 in x); and the truck's own lights (its rear flares, stop lights and headlights),
// which the statics below make and drive for the truck component, from its PostObjectInit, Start, repair
// and effects. Holds nothing of its own.

#include "Corvane/Math/Vector3.h"

#include <cstdint>

class GwVehicle;

struct TruckLights
{
    static constexpr int s_iSideCount = 2;

    // A flare per side for a model with rear lights; the stop lights and headlights only when bLightsOn
    // (a race by night). The body parts are not bound yet: the stop lights stand at variant A's place
    // until PlaceStopLights moves them.
    static void Create(GwVehicle& oTruck, bool bLightsOn);
    // Beside the rear lights as the truck's bound body shows them: variant B's place for a rear light of
    // code 33.
    static void PlaceStopLights(GwVehicle& oTruck);
    // The flares glow red, seen within 120 degrees, and stay hidden until the truck brakes.
    static void SetUpFlares(GwVehicle& oTruck);
    static void HideFlares(GwVehicle& oTruck);
    // The headlights shine again at full intensity, as after a repair.
    static void RelightHeadLights(GwVehicle& oTruck);
    // Each frame of a visible truck (s): the stop lights glow while the truck brakes and their part is
    // whole, the flares follow the rear lights, and a headlight whose part is damaged goes dark until the
    // truck is repaired.
    static void Update(GwVehicle& oTruck, float fFrameTime);

    // Side 0's light; the zero vector for a value that is no model. bVariantB: the "B_" cab look.
    static Corvane::Math::Vector3 GetStopLightOffset(int iModel, bool bVariantB);
    static Corvane::Math::Vector3 GetHeadLightOffset(int iModel);
    static Corvane::Math::Vector3 GetHeadLightDirection(int iModel);
    // The body-part row of the model's table that carries the rear light of that side; 0 for a value that
    // is no model.
    static std::uint32_t GetRearLightPart(int iModel, int iSide);
    // The same for the headlight of that side, which goes dark once its part is damaged.
    static std::uint32_t GetHeadLightPart(int iModel, int iSide);
    // The models without rear lights: no stop lights and no rear flares.
    static bool HasRearLights(int iModel);
};
