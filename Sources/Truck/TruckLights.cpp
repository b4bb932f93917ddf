#include "Sources/Truck/TruckLights.h"

#include "Sources/Truck/TruckType.h"

using Corvane::Math::Vector3;

namespace
{

constexpr int MODEL_COUNT = 6;

bool IsModel(int iModel)
{
    return iModel >= 0 && iModel < MODEL_COUNT;
}

// By model, then cab variant A and B: the "B_" cabs sit a little higher and further back.
const Vector3 s_aStopLightOffsets[MODEL_COUNT][2] = {
    {{0.95f, 3.05f, 0.95f}, {0.95f, 3.15f, 1.05f}}, {{0.95f, 3.10f, 0.90f}, {0.95f, 3.20f, 1.00f}},
    {{0.90f, 3.00f, 0.95f}, {0.90f, 3.10f, 1.05f}}, {{1.00f, 3.40f, 0.95f}, {1.00f, 3.50f, 1.05f}},
    {{1.00f, 3.45f, 0.90f}, {1.00f, 3.55f, 1.00f}}, {{1.00f, 3.35f, 0.95f}, {1.00f, 3.45f, 1.05f}},
};
const Vector3 s_aHeadLightOffsets[MODEL_COUNT] = {
    {0.80f, -3.10f, 1.00f}, {0.80f, -3.15f, 0.95f}, {0.75f, -3.05f, 1.00f},
    {0.85f, -3.60f, 0.95f}, {0.85f, -3.65f, 0.90f}, {0.85f, -3.55f, 0.95f},
};
// Ahead and a little down, so that the beam lights the road some 30 m ahead.
const Vector3 s_vHeadLightDirection{0.0f, -0.998f, -0.06f};
// By model, side 0 then side 1.
const std::uint32_t s_aRearLightParts[MODEL_COUNT][2] = {{3, 2}, {0, 1}, {3, 2}, {3, 2}, {3, 2}, {0, 0}};
// The front rows on COE_1, COE_2 and LN_1. On COE_3 (13, 13) is "Right_Retro" twice, on LN_2 (11, 12) the
// right front and the left mirror, on LN_3 (0, 0) "Left_Back": kept as the models have always had them
// until the models' rows are confirmed.
const std::uint32_t s_aHeadLightParts[MODEL_COUNT][2] = {{12, 13}, {12, 13}, {13, 13},
                                                         {11, 12}, {11, 12}, {0, 0}};

} // namespace

Vector3 TruckLights::GetStopLightOffset(int iModel, bool bVariantB)
{
    return IsModel(iModel) ? s_aStopLightOffsets[iModel][bVariantB ? 1 : 0] : Vector3();
}

Vector3 TruckLights::GetHeadLightOffset(int iModel)
{
    return IsModel(iModel) ? s_aHeadLightOffsets[iModel] : Vector3();
}

Vector3 TruckLights::GetHeadLightDirection(int iModel)
{
    return IsModel(iModel) ? s_vHeadLightDirection : Vector3();
}

std::uint32_t TruckLights::GetRearLightPart(int iModel, int iSide)
{
    return IsModel(iModel) && iSide >= 0 && iSide < s_iSideCount ? s_aRearLightParts[iModel][iSide] : 0;
}

std::uint32_t TruckLights::GetHeadLightPart(int iModel, int iSide)
{
    return IsModel(iModel) && iSide >= 0 && iSide < s_iSideCount ? s_aHeadLightParts[iModel][iSide] : 0;
}

bool TruckLights::HasRearLights(int iModel)
{
    return iModel != TruckType::COE_3 && iModel != TruckType::LN_3;
}
