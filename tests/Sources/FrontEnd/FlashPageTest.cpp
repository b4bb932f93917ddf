/*
 * Creates a page from a small movie written by the fixture, compares the tree under its parent,
 * then checks that a failed second load keeps the root and that unlinking empties the parent.
 */
#include "Sources/FrontEnd/FlashPage.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class FlashPageTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The tests load this as PAGE.FLS, so they rely on data paths ignoring case.
        m_oData.WriteFile("GUI/Page.FLS", "Clips = { { Label = 'idle', Frames = 10 } }\nSymbols = {}\n");
    }

    Core::StrongPtr<Graphics::HudNode> m_pParent{new Graphics::HudNode("Menus")};
};

} // namespace

// The root fills its parent from the corner at the given depth; a failed load keeps the root it had.
TEST_F(FlashPageTest, TheRootFillsItsParentAtItsDepth)
{
    FlashPage oPage;
    ASSERT_EQ(oPage.Create(m_pParent.Get(), "DATA:/GUI/PAGE.FLS", 3), 0);
    ASSERT_NE(oPage.GetRoot(), nullptr);
    EXPECT_EQ(oPage.GetRoot()->GetParent(), m_pParent.Get());
    EXPECT_EQ(m_pParent->DumpTree(),
              "\"Menus\" HudNode visible=1 depth=0\n"
              "  \"FRONT\" FlashRenderer visible=1 depth=3 pos_space=1 size=(2,2) "
              "pivots=0/0 movie=\"DATA:/GUI/PAGE.FLS\" clip=\"\" state=paused frame=0.00\n");
    // Kept from before the failing call, so the comparison proves the very same root survives, not
    // just that some root exists.
    Graphics::FlashRenderer* pRoot = oPage.GetRoot();
    EXPECT_EQ(oPage.Create(m_pParent.Get(), "DATA:/GUI/NONE.FLS", 3), CV_E_MISSING);
    EXPECT_EQ(oPage.GetRoot(), pRoot);
    oPage.Unlink();
    EXPECT_TRUE(m_pParent->GetChildren().empty());
    FlashPage oEmpty;
    oEmpty.Unlink(); // nothing to unlink
}
