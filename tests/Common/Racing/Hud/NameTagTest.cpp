/*
 * Creates a name tag, checks its label, list and font, and moves it in the world. It then makes
 * the font fail to load to check that Create passes the error on.
 */
#include "Common/Racing/Hud/NameTag.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/FontManager.h"
#include "Corvane/Math/Vector3.h"
#include "tests/Support/Racing/HudElementFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

using NameTagTest = HudElementFixture;

TEST_F(NameTagTest, ATagIsALabelInA3DListThatStandsAboveTheTruck)
{
    NameTag oTag;
    ASSERT_EQ(oTag.Create(), CV_OK);
    EXPECT_EQ(oTag.m_pLabel->GetParent(), oTag.m_pList.Get());
    EXPECT_EQ(oTag.m_pList->GetProjectionMode(), 3);
    EXPECT_EQ(oTag.m_pLabel->GetFont()->GetPath(), "DATA:/FONTS/PILSEN_PLAKAT_SHADOW.FNT");
    EXPECT_EQ(oTag.m_pLabel->GetTextScale(), 10.0f);
    EXPECT_EQ(oTag.m_pLabel->GetPivot(), 0);
    oTag.SetWorldPosition(Math::Vector3(10.0f, -4.0f, 1.0f));
    // The tag is raised by 3.5 along Z, from 1.0 to 4.5, while X and Y are taken over.
    EXPECT_EQ(oTag.m_pList->GetWorldMatrix().GetTranslation(), Math::Vector3(10.0f, -4.0f, 4.5f));
    EXPECT_EQ(oTag.m_pList->GetWorldMatrix().GetAxisX(), Math::Vector3(1.0f, 0.0f, 0.0f));

    Graphics::FontManager::GetInstance().SetLoadFailure("DATA:/FONTS/PILSEN_PLAKAT_SHADOW.FNT", CV_E_MISSING);
    NameTag oUnfonted;
    EXPECT_EQ(oUnfonted.Create(), CV_E_MISSING);
    // The font's failure leaves no label behind.
    EXPECT_FALSE(oUnfonted.m_pLabel);
    // A tag that was never created has no list to move and must accept the call.
    NameTag().SetWorldPosition(Math::Vector3());
}
