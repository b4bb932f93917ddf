/*
 * Builds the title page from the sample menu movie, checks what it binds, and then follows its
 * step indicators through a run of SetSubSteps calls. The clips' plays are read from the GUI log,
 * captured around one call at a time, while the states they end in are read from the page. Each
 * indicator is a main clip and a shadow, which must agree throughout. States carry over from call
 * to call, so the expectations of the sequence hold only in the order written.
 */
#include "Sources/FrontEnd/TitlePage.h"

#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr const char* s_szTitlePage = "DATA:/GUI/FLASH/MENUS/MENU_FRONT.FLS";

class TitlePageTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSampleGame();
    }

    // The indicators' plays of one SetSubSteps, as the GUI log has them: "<step>: <play>".
    std::vector<std::string> Plays(int iCurrent, int iCount)
    {
        // The capture spans just the one call, so the lines hold no plays from the page's creation
        // or from earlier steps.
        Core::GuiLog::GetInstance().StartCapture();
        TitlePage::SetSubSteps(m_oPage, iCurrent, iCount);
        std::vector<std::string> vPlays;
        for (const std::string& sLine : Core::GuiLog::GetInstance().GetLines())
        {
            // "<frame> <kind> "<path>"<labels>": the path's last name, the kind and the labels.
            const std::size_t uKind = sLine.find(' ') + 1;
            // This is the place of the opening quote, so the search for the closing one starts a
            // character later. For example, 7 play "Menus/SubStep2" "off-half" becomes SubStep2:
            // play "off-half", and a stop, which has no labels, ends after its kind.
            const std::size_t uPath = sLine.find(' ', uKind) + 1;
            const std::size_t uEnd = sLine.find('"', uPath + 1);
            // Searches backwards from the closing quote, so a slash in the labels cannot be taken
            // for the path's last one.
            const std::size_t uName = sLine.rfind('/', uEnd) + 1;
            vPlays.push_back(sLine.substr(uName, uEnd - uName) + ": " +
                             sLine.substr(uKind, uPath - 1 - uKind) + sLine.substr(uEnd + 1));
        }
        Core::GuiLog::GetInstance().StopCapture();
        return vPlays;
    }

    std::vector<SubStepState> States() const
    {
        std::vector<SubStepState> vStates;
        for (int iStep = 0; iStep < TitlePage::s_iStepCount; ++iStep)
        {
            // Checks each shadow against its main clip on the way, so the returned main states
            // speak for both.
            EXPECT_EQ(m_oPage.GetStep(iStep).m_oShadow.m_eState, m_oPage.GetStep(iStep).m_oMain.m_eState);
            vStates.push_back(m_oPage.GetStep(iStep).m_oMain.m_eState);
        }
        return vStates;
    }

    // Declared before the page, so the parent node is destroyed after it.
    Core::StrongPtr<Graphics::HudNode> m_pParent{new Graphics::HudNode("Menus")};
    TitlePage m_oPage;
};

} // namespace

// The page binds its pairs, parks its ten indicator clips on "idle" (the shadows at blend mode 5) and shows
// the press-start text.
TEST_F(TitlePageTest, ThePageBindsItsLabelsAndParksItsIndicators)
{
    ASSERT_EQ(m_oPage.Create(m_pParent.Get(), s_szTitlePage, 2), 0);
    EXPECT_EQ(m_oPage.GetRoot()->GetDepth(), 2);
    EXPECT_EQ(m_oPage.GetTitle().GetShadow()->GetName().GetString(), "TXT_Title_S");
    EXPECT_EQ(m_oPage.GetSubtitle().GetLabel()->GetName().GetString(), "TXT_SubTitle");
    EXPECT_EQ(m_oPage.GetPressStart().GetShadow()->GetText(), u"Press Start to play");
    for (int iStep = 0; iStep < TitlePage::s_iStepCount; ++iStep)
    {
        const SubStepIndicator& oStep = m_oPage.GetStep(iStep);
        // Clip names count from 1, the steps from 0.
        EXPECT_EQ(oStep.m_oMain.m_pClip->GetName().GetString(), "SubStep" + std::to_string(iStep + 1));
        EXPECT_EQ(oStep.m_oMain.m_pClip->GetClip(), "idle");
        EXPECT_EQ(oStep.m_oShadow.m_pClip->GetBlendMode(), 5);
        EXPECT_EQ(oStep.m_oMain.m_pClip->GetBlendMode(), 0);
        EXPECT_EQ(oStep.m_oMain.m_eState, E_SUBSTEP_OFF);
    }
}

// A page whose movie lacks an indicator stops there: its titles are bound, the prompt is not.
TEST_F(TitlePageTest, AMissingIndicatorStopsTheBuild)
{
    m_oData.CopyFolder(GetSampleData(), "GUI");
    // The movie has both titles with their shadows and the first indicator's main clip, but no
    // SubStep1_S. Create therefore gets as far as step 0 and fails on its shadow, before it
    // reaches the prompt.
    m_oData.WriteFile("GUI/FLASH/MENUS/MENU_FRONT.FLS",
                      "Clips = {}\nSymbols = { { Name = 'TXT_Title', Kind = 'Text' }, "
                      "{ Name = 'TXT_Title_S', Kind = 'Text' }, { Name = 'TXT_SubTitle', Kind = 'Text' }, "
                      "{ Name = 'TXT_SubTitle_S', Kind = 'Text' }, { Name = 'SubStep1' } }\n");
    // Set once the changed movie is written, so that Create reads it in place of the sample's.
    Core::FileSystemController::GetInstance().SetDataFolder(m_oData.GetPath());
    EXPECT_EQ(m_oPage.Create(m_pParent.Get(), s_szTitlePage, 2), CV_E_FAILED);
    EXPECT_NE(m_oPage.GetTitle().GetLabel(), nullptr);
    EXPECT_NE(m_oPage.GetStep(0).m_oMain.m_pClip, nullptr);
    EXPECT_EQ(m_oPage.GetStep(0).m_oShadow.m_pClip, nullptr);
    EXPECT_EQ(m_oPage.GetPressStart().GetLabel(), nullptr);
    TitlePage::SetSubSteps(m_oPage, 2, 5); // missing clips are left alone
}

// The step sequences of the screens: each clip plays from where it was to its new state, and only on a
// change.
TEST_F(TitlePageTest, SetSubStepsMovesEachClipFromItsLastState)
{
    ASSERT_EQ(m_oPage.Create(m_pParent.Get(), s_szTitlePage, 2), 0);
    const SubStepState eOff = E_SUBSTEP_OFF;
    const SubStepState eHalf = E_SUBSTEP_HALF;
    const SubStepState eOn = E_SUBSTEP_ON;
    const SubStepState eStopped = E_SUBSTEP_STOPPED;
    const SubStepState eFlag = E_SUBSTEP_FLAG;

    // Four steps take the last four of the five indicators, so step 1 lands on SubStep3, which
    // turns on. The step before it is half, the last carries the flag, and SubStep1 is spare and
    // stops. SubStep4 was off and stays off, so it logs nothing.
    EXPECT_EQ(Plays(1, 4),
              (std::vector<std::string>{"SubStep1: stop", "SubStep1_S: stop", "SubStep2: play \"off-half\"",
                                        "SubStep2_S: play \"off-half\"", "SubStep3: play \"off-on\"",
                                        "SubStep3_S: play \"off-on\"", "SubStep5: play \"flag\"",
                                        "SubStep5_S: play \"flag\""}));
    EXPECT_EQ(States(), (std::vector<SubStepState>{eStopped, eHalf, eOn, eOff, eFlag}));

    Plays(-1, 5);
    EXPECT_EQ(States(), (std::vector<SubStepState>(5, eStopped)));
    EXPECT_TRUE(Plays(-1, 5).empty()) << "a second stop plays nothing";

    // Two steps use only the last two indicators: step 0 falls on SubStep4 and the flag on
    // SubStep5.
    Plays(0, 2);
    EXPECT_EQ(States(), (std::vector<SubStepState>{eStopped, eStopped, eStopped, eOn, eFlag}));

    // With five steps nothing is spare: step 3 is SubStep4, which is on already, and the three
    // before it go from stopped to half.
    Plays(3, 5);
    EXPECT_EQ(States(), (std::vector<SubStepState>{eHalf, eHalf, eHalf, eOn, eFlag}));
    // Moving on to the last step changes only two indicators; the first three are half already and
    // play nothing.
    EXPECT_EQ(Plays(4, 5),
              (std::vector<std::string>{"SubStep4: play \"on-half\"", "SubStep4_S: play \"on-half\"",
                                        "SubStep5: play \"on-off\"", "SubStep5_S: play \"on-off\""}));

    // The indicators are half or on before this call, so the stopped states cannot be left over
    // from earlier.
    Plays(2, 6); // more than five steps: unsigned, every indicator stops
    EXPECT_EQ(States(), (std::vector<SubStepState>(5, eStopped)));
}
