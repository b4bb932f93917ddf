/*
 * Drives the race intro panel through a session: each check sets session fields, calls Show and
 * reads back the clips, texts and visibility of the panel's nodes. The fixture creates the panel
 * from its movie before each test, so the test bodies begin at Show. One test runs a table of
 * races through the same panel, the other covers calls that must leave it as it was.
 */
#include "Common/Racing/Hud/IntroInfo.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "tests/Support/Racing/HudElementFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class IntroInfoTest : public HudElementFixture
{
protected:
    void SetUp() override
    {
        HudElementFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test reads the nodes
        // of a panel that was not created.
        ASSERT_EQ(m_oInfo.Create("DATA:/GUI/FLASH/INGAME/INTRO_INFOS.FLS", m_pRoot.Get()), CV_OK);
    }

    // Declared before the panel, so it is destroyed after it: the root outlives the panel created
    // under it.
    Core::StrongPtr<Graphics::HudNode> m_pRoot{new Graphics::HudNode(Core::StringId("RC_ROOT_DUMMY"))};
    IntroInfo m_oInfo;
};

} // namespace

// The kind of race on "Mode": by the championship race's type in a championship, by the race mode
// otherwise, none for a tutorial or an undefined type.
TEST_F(IntroInfoTest, TheRacesNamesAndItsKindShowForTheRaceChosen)
{
    m_pSession->m_iRaceNameText = HudData::TextId("CIRCUIT_STOCK_01_NAME");
    m_pSession->m_uTrack = 0;
    struct Case
    {
        int iSession;
        int iRaceMode;
        int iChampionshipRace;
        const char* szClip; // "" for none
    };
    // Sessions 1 and 3 go by the race mode, and their race type 5 would give no clip in session 2,
    // so reading the wrong field shows up. Session 2 goes by the race type: {2, 0, 1} gives
    // "timeAttack" although mode 0 alone means "race". Mode 6 wins over both: {2, 6, 1} stays
    // empty.
    const Case aCases[] = {
        {1, 0, 5, "race"},
        {1, 1, 5, "race"},
        {1, 2, 5, "timeAttack"},
        {1, 3, 5, "teamRacing"},
        {1, 4, 5, "elimination"},
        {1, 5, 5, "lastTruckRuning"},
        {1, 6, 5, ""},
        {3, 4, 5, "elimination"},
        {2, 0, 0, "race"},
        {2, 0, 1, "timeAttack"},
        {2, 2, 2, "sprint"},
        {2, 4, 3, "elimination"},
        {2, 0, 4, ""},
        {2, 0, 5, ""},
        {2, 6, 1, ""},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(std::to_string(oCase.iSession) + "/" + std::to_string(oCase.iRaceMode) + "/" +
                     std::to_string(oCase.iChampionshipRace));
        m_pSession->m_iSessionType = oCase.iSession;
        m_pSession->m_iRaceMode = oCase.iRaceMode;
        m_pSession->m_iChampionshipRaceType = oCase.iChampionshipRace;
        // One panel serves all cases, so the clip is stopped and rewound to keep the previous
        // case's clip from counting for this one.
        m_oInfo.m_pMode->Stop();
        m_oInfo.m_pMode->SetClock(0.0f);
        m_oInfo.Show(m_pSession.get());
        EXPECT_EQ(m_oInfo.m_pMode->GetClip(), oCase.szClip);
        EXPECT_TRUE(m_oInfo.m_pRenderer->IsVisible());
        EXPECT_EQ(m_oInfo.m_pCircuit->GetClip(), "idle_start");
        EXPECT_EQ(m_oInfo.m_pRenderer->GetClip(), "idle_start");
    }
    EXPECT_EQ(Core::Utf16ToUtf8(m_oInfo.m_xCircuitName.m_pShadow->GetText()), "Gritway Ring");
    EXPECT_EQ(Core::Utf16ToUtf8(m_oInfo.m_xTrackName.m_pLabel->GetText()), "Main route");
    EXPECT_EQ(m_oInfo.m_xTrackName.m_pLabel->GetDisplayMode(), 0);
}

TEST_F(IntroInfoTest, WithoutARaceChosenNothingShows)
{
    // Hidden by hand first, so that a Show that went on regardless would be caught making it
    // visible.
    m_oInfo.m_pRenderer->SetVisible(false);
    m_oInfo.Show(m_pSession.get());
    m_oInfo.Show(nullptr);
    EXPECT_FALSE(m_oInfo.m_pRenderer->IsVisible());
    EXPECT_TRUE(m_oInfo.m_xCircuitName.m_pLabel->GetText().empty());
    EXPECT_EQ(m_oInfo.m_pMode->GetClip(), "");
    IntroInfo oOther;
    EXPECT_EQ(oOther.Create("DATA:/GUI/FLASH/INGAME/RESULTS_PLACE.FLS", m_pRoot.Get()), CV_E_FAILED);
}
