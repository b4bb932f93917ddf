#pragma once
// Where each truck model carries its lights, in truck model space (the truck faces -Y, X to its right
// side 0): the stop lights per cab variant (their look follows the rear-light body part), the headlights
// and the way they shine, and the body-part rows that carry them. Fixed tables of the six models, read by
// the truck when it makes and updates its lights; side 1 mirrors side 0 in x.

#include "Corvane/Math/Vector3.h"

#include <cstdint>

struct TruckLights
{
    static constexpr int s_iSideCount = 2;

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
