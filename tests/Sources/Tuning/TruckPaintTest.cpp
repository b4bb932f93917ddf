/*
 * Checks how a custom paint is derived from a preset paint and how three colours are flattened
 * into one array of floats. A paint points at colour records that it does not own. ResetCustom
 * copies the values of the preset's colours into the custom records, and LinkColors then points
 * the paint at those records, so the two are called in that order.
 */
#include "Sources/Tuning/TruckPaint.h"

#include <gtest/gtest.h>

using Corvane::Math::Vector4;

namespace
{

// The components differ by 0.1, so a mixed-up component shows in a comparison.
TruckColorData MakeColor(float fStart, float fEnd)
{
    TruckColorData oColor;
    oColor.m_vStart = Vector4(fStart, fStart + 0.1f, fStart + 0.2f, 0.0f);
    oColor.m_vEnd = Vector4(fEnd, fEnd + 0.1f, fEnd + 0.2f, 0.0f);
    return oColor;
}

TEST(TruckPaintTest, TheCustomPaintCopiesTheFirstPresetAndItsColoursValues)
{
    const TruckColorData oRed = MakeColor(0.5f, 0.6f);
    const TruckColorData oBlue = MakeColor(0.1f, 0.2f);
    TruckPaint oFirst;
    oFirst.m_fReflectionFactor = 1.5f;
    // The second colour is left null on purpose, to see what ResetCustom does with a gap.
    oFirst.SetColors({}, &oRed, nullptr, &oBlue);
    oFirst.m_iPresetIndex = 0;
    TruckColorData aCustom[3] = {MakeColor(0.9f, 0.9f), MakeColor(0.8f, 0.8f), MakeColor(0.7f, 0.7f)};

    TruckPaint oCustom;
    // The preset index comes from the argument, 4, and not from the copied paint, whose index is
    // 0.
    oCustom.ResetCustom(oFirst, 4, aCustom);
    EXPECT_EQ(oCustom.m_iPresetIndex, 4);
    EXPECT_EQ(oCustom.m_fReflectionFactor, 1.5f);
    // Still the table's colours: only their values went into the custom records.
    EXPECT_EQ(oCustom.m_pColor1, &oRed);
    EXPECT_EQ(aCustom[0].m_vStart, oRed.m_vStart);
    EXPECT_EQ(aCustom[0].m_vEnd, oRed.m_vEnd);
    EXPECT_EQ(aCustom[1].m_vStart, MakeColor(0.8f, 0.8f).m_vStart) << "a missing colour leaves its record";
    EXPECT_EQ(aCustom[2].m_vEnd, oBlue.m_vEnd);

    // From here the paint points into aCustom, so that array must outlive any use of its colours.
    oCustom.LinkColors({}, aCustom);
    EXPECT_EQ(oCustom.m_pColor1, &aCustom[0]);
    EXPECT_EQ(oCustom.m_pColor2, &aCustom[1]);
    EXPECT_EQ(oCustom.m_pColor3, &aCustom[2]);
    EXPECT_EQ(oCustom.m_iPresetIndex, 4);
}

TEST(TruckPaintTest, TheColourSetGivesNineValuesPerColourWithTheLastZero)
{
    const TruckColorData aColors[3] = {MakeColor(0.1f, 0.2f), MakeColor(0.3f, 0.4f), MakeColor(0.5f, 0.6f)};
    const TruckPaint::ColorSet aSet = TruckPaint::MakeColorSet(aColors);
    for (int iColor = 0; iColor < 3; ++iColor)
    {
        const TruckColorData& oColor = aColors[iColor];
        const float afExpected[9] = {oColor.m_vStart.x, oColor.m_vStart.y, oColor.m_vStart.z,
                                     oColor.m_vStart.w, oColor.m_vEnd.x,   oColor.m_vEnd.y,
                                     oColor.m_vEnd.z,   oColor.m_vEnd.w,   0.0f};
        for (int iValue = 0; iValue < 9; ++iValue)
        {
            // Colours follow each other in blocks of nine: value 4 of colour 1, its End.x of 0.4,
            // is at 9 * 1 + 4 = 13.
            EXPECT_EQ(aSet[9 * iColor + iValue], afExpected[iValue]) << iColor << " " << iValue;
        }
    }
}

} // namespace
