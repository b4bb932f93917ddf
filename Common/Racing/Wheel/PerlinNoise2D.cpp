#include "Common/Racing/Wheel/PerlinNoise2D.h"

#include "Corvane/Math/Angles.h"

#include <cmath>
#include <cstdint>

namespace
{

constexpr int s_iRowStride = 57; // lattice index of (i, j): i + 57 j
constexpr int s_iOctaves = 6;

// A value in about [-1, 1] for each lattice index, in 32-bit integer arithmetic that wraps around.
float LatticeValue(std::int32_t iIndex)
{
    const std::uint32_t uIndex = static_cast<std::uint32_t>(iIndex);
    const std::uint32_t uMixed = (uIndex << 13) ^ uIndex;
    const std::uint32_t uHash = (uMixed * (uMixed * uMixed * 15731u + 789221u) + 1376312589u) & 0x7FFFFFFFu;
    return 1.0f - static_cast<float>(uHash) / 1073741824.0f;
}

// The lattice value blended with its eight neighbours: the sides by 1/8, the corners by 1/16.
float SmoothedValue(int iX, int iY)
{
    const std::int32_t n = iX + s_iRowStride * iY;
    const float fCentre = LatticeValue(n) * 0.25f;
    const float fSides = (LatticeValue(n - 1) + LatticeValue(n + 1) + LatticeValue(n - s_iRowStride) +
                          LatticeValue(n + s_iRowStride)) *
                         0.125f;
    const float fCorners =
        (LatticeValue(n - 56) + LatticeValue(n + 56) + LatticeValue(n - 58) + LatticeValue(n + 58)) * 0.0625f;
    return fCentre + fSides + fCorners;
}

float Blend(float fFrom, float fTo, float fFraction)
{
    const float fWeight = (1.0f - std::cos(Corvane::Math::PI * fFraction)) * 0.5f;
    return fFrom * (1.0f - fWeight) + fTo * fWeight;
}

// Between the four lattice points around (x, y); the cell is that of x and y truncated toward zero.
float InterpolatedValue(float fX, float fY)
{
    const int iX = static_cast<int>(fX);
    const int iY = static_cast<int>(fY);
    const float fFractionX = fX - static_cast<float>(iX);
    const float fFractionY = fY - static_cast<float>(iY);
    const float fBottom = Blend(SmoothedValue(iX, iY), SmoothedValue(iX + 1, iY), fFractionX);
    const float fTop = Blend(SmoothedValue(iX, iY + 1), SmoothedValue(iX + 1, iY + 1), fFractionX);
    return Blend(fBottom, fTop, fFractionY);
}

} // namespace

float PerlinNoise2D(float fX, float fY, float fPersistence)
{
    float fSum = 0.0f;
    float fFrequency = 1.0f;
    float fAmplitude = 1.0f;
    for (int iOctave = 0; iOctave < s_iOctaves; ++iOctave)
    {
        fSum += fAmplitude * InterpolatedValue(fX * fFrequency, fY * fFrequency);
        fFrequency *= 2.0f;
        fAmplitude *= fPersistence;
    }
    return fSum;
}
