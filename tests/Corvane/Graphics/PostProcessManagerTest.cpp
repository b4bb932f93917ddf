/*
 * Tests a manager that reads a list of post processes from an XML description and switches each
 * one on or off per view. An entry's index is its place in the list, and its material comes from a
 * file of its own, looked up by path, with one definition for each view. The fixture writes a
 * description of three entries, whose materials are good, refused and absent; the first two tests
 * share it, while the last one writes its own texts.
 */
#include "Corvane/Graphics/PostProcessManager.h"

#include "Corvane/Core/ResultCode.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Graphics::PostProcessManager;

namespace
{

class PostProcessManagerTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_oData.WriteFile("Effects/Ramp.cma", "Effect = 'PostProcess/Ramp'\n");
        m_oData.WriteFile("Effects/Bad.cma", "Effect = 'Blur', Extra = 1\n");
        // The first material path differs in case from the file written above, so a comparison
        // that minds case would lose it.
        m_oData.WriteFile("Post.xml", "<PostProcesses>"
                                      "<PostProcess Name='ColorRamp' Material='Data:/Effects/RAMP.CMA'/>"
                                      "<PostProcess Name='Blur' Material='Data:/Effects/Bad.cma'/>"
                                      "<PostProcess Name='Glow'/>"
                                      "</PostProcesses>");
    }
};

} // namespace

TEST_F(PostProcessManagerTest, PostProcessesStartDisabledAndSwitchPerView)
{
    PostProcessManager oManager;
    ASSERT_EQ(oManager.Create("DATA:/Post.xml"), 0);
    EXPECT_EQ(oManager.GetPostProcessCount(), 3);
    const int iRamp = oManager.GetPostProcessIndex("ColorRamp");
    EXPECT_EQ(iRamp, 0);
    // Blur keeps index 1 although its material is refused, which is why Glow is at 2. Names mind
    // their case, unlike the material paths.
    EXPECT_EQ(oManager.GetPostProcessIndex("Glow"), 2);
    EXPECT_EQ(oManager.GetPostProcessIndex("colorramp"), -1);
    EXPECT_FALSE(oManager.IsEnabled(iRamp, 0));
    oManager.Enable(iRamp, 1);
    oManager.Enable(iRamp, 1);
    oManager.Enable(iRamp, 2); // no such view
    oManager.Enable(7, 0);     // no such post process
    EXPECT_FALSE(oManager.IsEnabled(iRamp, 0));
    EXPECT_TRUE(oManager.IsEnabled(iRamp, 1));
    // Of the four Enable calls only the first changes anything: the second repeats it and the
    // other two name a view or a post process that is not there.
    EXPECT_EQ(oManager.GetSwitchCount(), 1);
    oManager.Disable(iRamp, 1);
    EXPECT_FALSE(oManager.IsEnabled(iRamp, 1));
}

TEST_F(PostProcessManagerTest, MaterialsAreFoundByTheirFileWithADefinitionPerView)
{
    PostProcessManager oManager;
    ASSERT_EQ(oManager.Create("DATA:/Post.xml"), 0);
    Graphics::PostProcessMaterial* pRamp = oManager.GetMaterial("Data:/effects/ramp.cma");
    ASSERT_NE(pRamp, nullptr);
    EXPECT_EQ(pRamp->GetMaterial().GetEffectName(), Core::StringId("PostProcess/Ramp"));
    EXPECT_EQ(oManager.GetMaterial("Data:/Effects/Bad.cma"), nullptr); // refused: no material
    ASSERT_NE(pRamp->GetDefinition(1), nullptr);
    EXPECT_EQ(pRamp->GetDefinition(2), nullptr);
    pRamp->GetDefinition(1)->SetFloat("RampBlend", 0.5f);
    EXPECT_FLOAT_EQ(pRamp->GetDefinition(1)->GetFloat("RampBlend"), 0.5f);
    // Each view has values of its own, so what was set for view 1 must not appear in view 0.
    EXPECT_FALSE(pRamp->GetDefinition(0)->HasFloat("RampBlend"));
}

TEST_F(PostProcessManagerTest, ADescriptionThatIsMissingOrRefusedGivesNoPostProcess)
{
    struct Case
    {
        const char* szText; // null: no file
        int iResult;
    };
    const Case aCases[] = {
        {nullptr, CV_E_MISSING},
        {"<PostProcesses><PostProcess Name='A'/>", CV_E_FAILED},            // not closed
        {"<Effects/>", CV_E_FAILED},                                        // wrong root
        {"<PostProcesses><Effect Name='A'/></PostProcesses>", CV_E_FAILED}, // wrong element
        {"<PostProcesses><PostProcess/></PostProcesses>", CV_E_FAILED},     // no name
        {"<PostProcesses><PostProcess Name='A'/><PostProcess Name='A'/></PostProcesses>", CV_E_FAILED},
    };
    for (const Case& oCase : aCases)
    {
        if (oCase.szText)
        {
            // Each row with a text overwrites the same file; the row without one asks for a name
            // that is not written.
            m_oData.WriteFile("Case.xml", oCase.szText);
        }
        PostProcessManager oManager;
        EXPECT_EQ(oManager.Create(oCase.szText ? "DATA:/Case.xml" : "DATA:/None.xml"), oCase.iResult)
            << (oCase.szText ? oCase.szText : "(none)");
        // In the row with the name given twice the first entry is good by itself, yet nothing of a
        // refused description may stay.
        EXPECT_EQ(oManager.GetPostProcessCount(), 0);
    }
}
