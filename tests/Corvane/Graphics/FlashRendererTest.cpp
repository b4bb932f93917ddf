/*
 * Plays labelled clips of a small test movie and checks on which step each play ends, where it
 * stands and when its callback runs. Timelines run at 30 frames a second and the tests step at
 * 1/60 s, so one step is half a frame and a clip of 10 frames takes 20 steps. The play calls only
 * set up the motion; the static UpdateAll moves the renderers and runs the callbacks of plays that
 * ended. Callbacks append their name to one shared log, so its text gives both their number and
 * their order. Each renderer gets a movie of its own from MakeMovie.
 */
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "tests/Support/QuietDataChecks.h"
#include "tests/Support/RecordingCallback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

using namespace Corvane;
using Core::Testing::RecordingCallback;
using Graphics::FlashRenderer;
using Graphics::FlashResource;

namespace
{

constexpr float s_fStep = 1.0f / 60.0f;

// Timeline: "in" 0-10, "idle" 10-40, "out" 40-55, "mark" at 55 (no frames). One movie symbol "Panel" (its
// own clip "open" of 6 frames, with a text label inside) and a text label "TXT_Title".
Core::StrongPtr<FlashResource> MakeMovie()
{
    // A movie's clips are laid end to end in the order they are added, so reordering or resizing
    // them shifts the labels and the step counts in the tests: 10 + 30 + 15 puts "mark" at 55.
    Core::StrongPtr<FlashResource> pPanel(new FlashResource("Panel"));
    pPanel->AddClip("open", 6);
    pPanel->AddSymbol(
        {Core::StringId("TXT_Value"), FlashResource::E_SYMBOL_TEXT, true, nullptr, u"0", false, {}});
    Core::StrongPtr<FlashResource> pMovie(new FlashResource("DATA:/GUI/FLASH/TEST.FLS"));
    pMovie->AddClip("in", 10);
    pMovie->AddClip("idle", 30);
    pMovie->AddClip("out", 15);
    pMovie->AddClip("mark", 0);
    pMovie->AddSymbol(
        {Core::StringId("Panel"), FlashResource::E_SYMBOL_MOVIE, false, pPanel, u"", false, {}});
    pMovie->AddSymbol(
        {Core::StringId("TXT_Title"), FlashResource::E_SYMBOL_TEXT, true, nullptr, u"Title", false, {}});
    return pMovie;
}

class FlashRendererTest : public testing::Test
{
protected:
    void SetUp() override { m_pRenderer = MakeRenderer("FLASH"); }

    static Core::StrongPtr<FlashRenderer> MakeRenderer(const char* szName)
    {
        Core::StrongPtr<FlashRenderer> pRenderer(new FlashRenderer());
        Graphics::HudNodeDesc oDesc;
        oDesc.m_oName = Core::StringId(szName);
        oDesc.m_pFlashResource = MakeMovie();
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion can only be used in a
        // function that returns void.
        EXPECT_EQ(pRenderer->Create(oDesc), 0);
        return pRenderer;
    }

    // The name goes into m_sLog when the callback runs; the optional action lets a test play,
    // unlink or otherwise act from inside the callback.
    FlashRenderer::Callback Record(const char* szName, std::function<void()> oAction = {})
    {
        return FlashRenderer::Callback(new RecordingCallback(m_sLog, szName, std::move(oAction)));
    }

    static void Steps(int iCount)
    {
        for (int i = 0; i < iCount; ++i)
        {
            // Static: one call moves the fixture's renderer and any other that exists, including
            // the renderers of movie symbols.
            FlashRenderer::UpdateAll(s_fStep);
        }
    }

    Core::StrongPtr<FlashRenderer> m_pRenderer;
    std::string m_sLog;

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

constexpr unsigned s_uPlaying = FlashRenderer::E_FLASH_STATE_PLAYING;
constexpr unsigned s_uPaused = FlashRenderer::E_FLASH_STATE_PAUSED;
constexpr unsigned s_uAtRest = FlashRenderer::E_FLASH_STATE_AT_REST;

} // namespace

TEST_F(FlashRendererTest, EachPlayEndsAfterItsFramesAtThirtyAFrameSecondAndCallsBackOnce)
{
    using Play = std::function<void(FlashRenderer&, FlashRenderer::Callback)>;
    struct Case
    {
        const char* szName;
        Play oPlay;
        int iSteps; // 1/60 s frame steps until the callback
        unsigned uFlagsAfter;
        double dFrameAfter;
    };
    // A paused play still counts as playing. Only a stop clears that flag and leaves "at rest"
    // alone.
    const unsigned uAtPause = s_uPlaying | s_uPaused | s_uAtRest;
    // Step counts are frames travelled times two: "in" to "out" covers 40 frames in 80 steps, and
    // double speed halves the 60 steps of "idle" to 30. The smooth stop starts from frame 55,
    // where SetClock(1) puts it, and runs back 45 frames to 10 in 90 steps. A pause on the start
    // label covers no frames and still takes one step to call back.
    const Case aCases[] = {
        {"AutoPlay in", [](FlashRenderer& r, FlashRenderer::Callback c) { r.AutoPlay("in", c); }, 20,
         uAtPause, 10},
        {"AutoPlay idle", [](FlashRenderer& r, FlashRenderer::Callback c) { r.AutoPlay("idle", c); }, 60,
         uAtPause, 40},
        {"pause at a later label",
         [](FlashRenderer& r, FlashRenderer::Callback c) { r.PlayThenPause("in", "out", c); }, 80, uAtPause,
         40},
        {"empty end label",
         [](FlashRenderer& r, FlashRenderer::Callback c) { r.PlayThenPause("out", "", c); }, 30, uAtPause,
         55},
        {"pause on its own label",
         [](FlashRenderer& r, FlashRenderer::Callback c) { r.PlayThenPause("idle", "idle", c); }, 1, uAtPause,
         10},
        {"stop at a label",
         [](FlashRenderer& r, FlashRenderer::Callback c) { r.PlayThenStop("in", "idle", c); }, 20, s_uAtRest,
         10},
        {"loop reached",
         [](FlashRenderer& r, FlashRenderer::Callback c) { r.PlayThenLoop("in", "idle", "out", c); }, 20,
         s_uPlaying | s_uAtRest, 10},
        {"double speed",
         [](FlashRenderer& r, FlashRenderer::Callback c)
         {
             r.SetPlaySpeed(2.0f);
             r.AutoPlay("idle", c);
         },
         30, uAtPause, 40},
        {"smooth goto a label", [](FlashRenderer& r, FlashRenderer::Callback c) { r.SmoothGoto("out", c); },
         80, uAtPause, 40},
        {"smooth goto a frame", [](FlashRenderer& r, FlashRenderer::Callback c) { r.SmoothGoto(20, c); }, 40,
         uAtPause, 20},
        {"smooth stop backwards",
         [](FlashRenderer& r, FlashRenderer::Callback c)
         {
             r.SetClock(1.0f);
             r.SmoothStop("idle", c);
         },
         90, s_uAtRest, 10},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        Core::StrongPtr<FlashRenderer> pRenderer = MakeRenderer("FLASH");
        m_sLog.clear();
        oCase.oPlay(*pRenderer, Record("end"));
        EXPECT_EQ(m_sLog, "") << "a callback never runs inside the call that started the play";
        // One step short of the end and then the last one, which pins the callback to an exact
        // step and not just to a range.
        Steps(oCase.iSteps - 1);
        EXPECT_EQ(m_sLog, "");
        Steps(1);
        EXPECT_EQ(m_sLog, "end");
        EXPECT_EQ(pRenderer->GetStateFlags(), oCase.uFlagsAfter);
        EXPECT_NEAR(pRenderer->GetFrame(), oCase.dFrameAfter, 1e-6);
        // Long enough to expose a repeated callback: 200 steps are 100 frames, more than three
        // rounds of the 30-frame loop in the looping case.
        Steps(200);
        EXPECT_EQ(m_sLog, "end");
    }
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

TEST_F(FlashRendererTest, ANewPlayOrAStopReplacesThePendingCallback)
{
    using Action = std::function<void(FlashRenderer&, FlashRenderer::Callback)>;
    struct Case
    {
        const char* szName;
        Action oSecond;
        const char* szLog; // after the second action's clip would have ended too
    };
    const Case aCases[] = {
        {"another clip", [](FlashRenderer& r, FlashRenderer::Callback c) { r.AutoPlay("out", c); }, "second"},
        {"the same clip again", [](FlashRenderer& r, FlashRenderer::Callback c) { r.AutoPlay("in", c); },
         "second"},
        {"a play without callback", [](FlashRenderer& r, FlashRenderer::Callback) { r.AutoPlay("out"); }, ""},
        {"a smooth stop", [](FlashRenderer& r, FlashRenderer::Callback c) { r.SmoothStop("in", c); },
         "second"},
        {"Stop", [](FlashRenderer& r, FlashRenderer::Callback) { r.Stop(); }, ""},
        {"SetClock", [](FlashRenderer& r, FlashRenderer::Callback) { r.SetClock(0.5f); }, ""},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        Core::StrongPtr<FlashRenderer> pRenderer = MakeRenderer("FLASH");
        m_sLog.clear();
        pRenderer->AutoPlay("in", Record("first"));
        // Five steps are 2.5 frames, so "in" is still running and its callback pending when the
        // second action comes.
        Steps(5);
        oCase.oSecond(*pRenderer, Record("second"));
        // 100 steps are 50 frames, enough for either the first clip or its replacement to end.
        // "first" in the log would mean that the old callback had survived.
        Steps(100);
        EXPECT_EQ(m_sLog, oCase.szLog);
    }
}

// A refused call must change nothing: clip, frame, speed and pending callback all stay as they
// were. An end before the start is refused for PlayThenStop, whereas PlayThenPause runs backwards
// to it, as APlayToAnEarlierLabelRunsBackwards shows.
TEST_F(FlashRendererTest, ARefusedPlayIsReportedAndKeepsThePlayAndItsCallback)
{
    m_pRenderer->AutoPlay("in", Record("first"));
    Steps(4);
    const struct
    {
        const char* szName;
        std::function<void()> oPlay;
    } aRefused[] = {
        {"unknown label", [&] { m_pRenderer->AutoPlay("missing", Record("refused")); }},
        {"end before start", [&] { m_pRenderer->PlayThenStop("out", "in", Record("refused")); }},
        {"unknown end label", [&] { m_pRenderer->PlayThenStop("in", "missing", Record("refused")); }},
        {"loop before start", [&] { m_pRenderer->PlayThenLoop("idle", "in", "", Record("refused")); }},
        {"smooth to nowhere", [&] { m_pRenderer->SmoothStop("missing", Record("refused")); }},
        {"frame past the end", [&] { m_pRenderer->SmoothGoto(56, Record("refused")); }},
        {"clock not a number", [&] { m_pRenderer->SetClock(std::numeric_limits<float>::quiet_NaN()); }},
        {"negative speed", [&] { m_pRenderer->SetPlaySpeed(-1.0f); }},
    };
    for (const auto& oRefused : aRefused)
    {
        SCOPED_TRACE(oRefused.szName);
        Core::DataCheck::ClearReports();
        oRefused.oPlay();
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
        EXPECT_EQ(m_pRenderer->GetClip(), "in");
        // Four steps made before the refusals are 2 frames, and no steps run in this loop, so a
        // refused call that moved the playhead would show here.
        EXPECT_NEAR(m_pRenderer->GetFrame(), 2.0, 1e-6);
        EXPECT_FLOAT_EQ(m_pRenderer->GetPlaySpeed(), 1.0f);
    }
    // 4 + 16 = 20 steps, exactly the length of "in": the original play ends on time, and no
    // refused callback has run.
    Steps(16);
    EXPECT_EQ(m_sLog, "first");
}

TEST_F(FlashRendererTest, CallbacksMayPlayAgainOrDestroyRenderersWhoseClipsEndedInTheSameStep)
{
    Core::StrongPtr<Graphics::HudNode> pRoot(new Graphics::HudNode("ROOT"));
    Core::StrongPtr<FlashRenderer> pSecond = MakeRenderer("SECOND");
    pRoot->AddNode(pSecond);
    FlashRenderer* pSecondRaw = pSecond.Get();
    // From here the root's child list holds the only reference to the second renderer, so
    // unlinking it in the callback destroys it. pSecondRaw must not be used after step 20.
    pSecond.Reset();
    // Both clips end in step 20; the first callback destroys the second renderer and chains its own next
    // clip.
    m_pRenderer->AutoPlay("in", Record("first",
                                       [&]
                                       {
                                           pSecondRaw->Unlink();
                                           m_pRenderer->AutoPlay("out", Record("chained"));
                                       }));
    pSecondRaw->AutoPlay("in", Record("second"));
    Steps(20);
    // "second" stays out of the log although its clip ended in this very step, so the update must
    // notice a renderer that was destroyed by an earlier callback.
    EXPECT_EQ(m_sLog, "first");
    EXPECT_TRUE(pRoot->GetChildren().empty());
    // "out" has 15 frames and so needs 30 steps. Counting starts with the step after the callback;
    // the step that ended the first clip does not move the chained one as well.
    Steps(29);
    EXPECT_EQ(m_sLog, "first");
    Steps(1);
    EXPECT_EQ(m_sLog, "firstchained");
}

// Whatever order the plays start in (a renderer stopped and played again included), clips that end in
// the same step call back in the order their renderers were made.
TEST_F(FlashRendererTest, ClipsEndingInOneStepCallBackInTheOrderTheRenderersWereMade)
{
    for (const std::string_view sStarts : {"ABC", "CBA", "BCA", "ACB"})
    {
        SCOPED_TRACE(sStarts);
        m_sLog.clear();
        Core::StrongPtr<FlashRenderer> pB = MakeRenderer("B");
        Core::StrongPtr<FlashRenderer> pC = MakeRenderer("C");
        // The order here is the order of making: A comes from SetUp, B and C were made just above.
        // That is why the expected log is "ABC" for every starting order.
        FlashRenderer* const apRenderers[] = {m_pRenderer.Get(), pB.Get(), pC.Get()};
        // Playing and stopping each renderer once in the tested order would upset an update list
        // that is ordered by when plays start or stop.
        for (const char cName : sStarts)
        {
            apRenderers[cName - 'A']->AutoPlay("idle");
            Steps(1);
            apRenderers[cName - 'A']->Stop();
        }
        for (const char cName : sStarts)
        {
            apRenderers[cName - 'A']->AutoPlay("in", Record(std::string(1, cName).c_str()));
        }
        Steps(20);
        EXPECT_EQ(m_sLog, "ABC");
    }
}

TEST_F(FlashRendererTest, ALoopGoesRoundItsRangeAndAZeroLengthPlayEndsAtTheNextStep)
{
    m_pRenderer->PlayThenLoop("in", "idle", "out");
    // The loop spans frames 10 to 40. 35 frames are one round of 30 and 5 more, which ends at 10 +
    // 5 = 15.
    Steps(20 + 70); // 10 frames to the loop, then 35 frames round a loop of 30
    EXPECT_NEAR(m_pRenderer->GetFrame(), 15.0, 1e-4);
    EXPECT_EQ(m_pRenderer->GetStateFlags(), s_uPlaying | s_uAtRest);

    m_pRenderer->AutoPlay("mark", Record("mark"));
    // "mark" has no frames, so its play is over as soon as it is looked at: even an update by no
    // time at all runs the callback.
    FlashRenderer::UpdateAll(0.0f);
    EXPECT_EQ(m_sLog, "mark");
}

// A play to a label before its start runs backwards and pauses there, as a button goes from "over" back
// to "idle".
TEST_F(FlashRendererTest, APlayToAnEarlierLabelRunsBackwards)
{
    m_pRenderer->PlayThenPause("out", "idle", Record("back"));
    EXPECT_NEAR(m_pRenderer->GetFrame(), 40.0, 1e-6);
    Steps(60); // 30 frames back to the start of "idle"
    EXPECT_NEAR(m_pRenderer->GetFrame(), 10.0, 1e-4);
    EXPECT_EQ(m_sLog, "back");
    // The clip name stays that of the label the play started from, although the playhead now
    // stands at the start of "idle".
    EXPECT_EQ(m_pRenderer->GetClip(), "out");
}

TEST_F(FlashRendererTest, StateFlagsTellPlayingPausedAndSmoothTransitions)
{
    EXPECT_EQ(m_pRenderer->GetStateFlags(), s_uPlaying | s_uPaused | s_uAtRest)
        << "a new renderer stands on frame 0";
    m_pRenderer->Stop();
    EXPECT_FALSE(m_pRenderer->IsPlaying());
    EXPECT_EQ(m_pRenderer->GetStateFlags(), s_uAtRest);
    // From a standstill on frame 0 to "idle" at 10 takes 20 steps. "At rest" is off only during
    // such a smooth transition; an ordinary play, as at the end of this test, keeps it on.
    m_pRenderer->SmoothGoto("idle");
    Steps(1);
    EXPECT_EQ(m_pRenderer->GetStateFlags(), s_uPlaying) << "no input while the transition runs";
    Steps(19);
    EXPECT_EQ(m_pRenderer->GetStateFlags(), s_uPlaying | s_uPaused | s_uAtRest);
    m_pRenderer->AutoPlay("idle");
    Steps(1);
    EXPECT_EQ(m_pRenderer->GetStateFlags(), s_uPlaying | s_uAtRest);
}

TEST_F(FlashRendererTest, PlaysShowTheRendererWhileStopAndHidingLeaveEachOtherAlone)
{
    m_pRenderer->AutoPlay("idle", Record("end"));
    // Hidden after the play started, because starting a play shows the renderer again, as the last
    // lines check.
    m_pRenderer->SetVisible(false);
    Steps(60);
    EXPECT_EQ(m_sLog, "end") << "a hidden renderer plays on";
    m_pRenderer->Stop();
    EXPECT_FALSE(m_pRenderer->IsVisible());
    m_pRenderer->SetVisible(true);
    m_pRenderer->Stop();
    EXPECT_TRUE(m_pRenderer->IsVisible());
    m_pRenderer->SetVisible(false);
    m_pRenderer->AutoPlay("in");
    EXPECT_TRUE(m_pRenderer->IsVisible());
}

TEST_F(FlashRendererTest, SetClockPausesAtAShareOfTheTimeline)
{
    const struct
    {
        float fClock;
        // A share of the 55 frames, so 0.5 gives 27.5; values outside 0 to 1 are clamped to the
        // ends.
        double dFrame;
    } aCases[] = {{0.0f, 0.0}, {0.5f, 27.5}, {1.0f, 55.0}, {-1.0f, 0.0}, {2.0f, 55.0}};
    for (const auto& oCase : aCases)
    {
        m_pRenderer->SetClock(oCase.fClock);
        // Steps after SetClock must not move the frame, which shows that it pauses there and does
        // not play on.
        Steps(3);
        EXPECT_NEAR(m_pRenderer->GetFrame(), oCase.dFrame, 1e-6) << oCase.fClock;
        EXPECT_EQ(m_pRenderer->GetStateFlags(), s_uPlaying | s_uPaused | s_uAtRest);
    }
}

TEST_F(FlashRendererTest, SymbolsAreTheMoviesOwnChildrenAndOutliveTheirUnlinking)
{
    // Counts the movie's direct symbols only; the label inside "Panel" is reached through the
    // panel or by a recursive GetChild.
    EXPECT_EQ(m_pRenderer->GetSymbolCount(), 2);
    auto* pPanel = Graphics::HudNodeCast<FlashRenderer>(m_pRenderer->GetSymbol("Panel"));
    auto* pTitle = Graphics::HudNodeCast<Graphics::HudTextLabel>(m_pRenderer->GetSymbol("TXT_Title"));
    ASSERT_NE(pPanel, nullptr);
    ASSERT_NE(pTitle, nullptr);
    // The cast checks the node's real type and gives null for a panel asked for as a text label.
    EXPECT_EQ(Graphics::HudNodeCast<Graphics::HudTextLabel>(m_pRenderer->GetSymbol("Panel")), nullptr);
    EXPECT_FALSE(pPanel->IsVisible());
    EXPECT_TRUE(pTitle->GetText() == u"Title");
    EXPECT_EQ(m_pRenderer->GetSymbol("TXT_Value"), nullptr)
        << "a symbol inside a symbol belongs to that symbol";
    EXPECT_NE(pPanel->GetSymbol("TXT_Value"), nullptr);
    EXPECT_NE(m_pRenderer->GetChild("TXT_Value", true), nullptr);

    pPanel->AutoPlay("open", Record("panel"));
    // The panel runs on its own timeline: its 6 frames take 12 steps, driven by the same UpdateAll
    // as its parent.
    Steps(12);
    EXPECT_EQ(m_sLog, "panel");

    // Unlinking takes the panel out of the child list only. The renderer keeps a reference of its
    // own to its symbols, so pPanel stays valid for the lines below.
    pPanel->Unlink();
    EXPECT_EQ(m_pRenderer->GetSymbol("Panel"), pPanel);
    EXPECT_EQ(m_pRenderer->GetChild("Panel", false), nullptr);

    // A symbol's movie makes a renderer of its own.
    Core::StrongPtr<FlashRenderer> pCopy(new FlashRenderer());
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("Team pos");
    oDesc.m_pFlashResource = pPanel->GetResource();
    ASSERT_EQ(pCopy->Create(oDesc), 0);
    EXPECT_NE(pCopy->GetSymbol("TXT_Value"), nullptr);
    // The two renderers share the resource but not the nodes made from it, so changing one label
    // leaves the other alone.
    EXPECT_NE(pCopy->GetSymbol("TXT_Value"), pPanel->GetSymbol("TXT_Value"));
}

TEST_F(FlashRendererTest, CreateWithoutAMovieFailsAndLeavesTheRendererAsItWas)
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("OTHER");
    EXPECT_EQ(m_pRenderer->Create(oDesc), CV_E_FAILED);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
    // The name in the description differs from the current one on purpose: a Create that copied it
    // before checking for the movie would fail here.
    EXPECT_EQ(m_pRenderer->GetName(), Core::StringId("FLASH"));
    EXPECT_EQ(m_pRenderer->GetSymbolCount(), 2);

    // Never given a movie: playing and stopping it must be harmless, and the callback is dropped,
    // not run.
    Core::StrongPtr<FlashRenderer> pEmpty(new FlashRenderer());
    pEmpty->AutoPlay("in", Record("never"));
    pEmpty->Stop();
    Steps(30);
    EXPECT_EQ(m_sLog, "");
}

TEST_F(FlashRendererTest, CreatingAgainReplacesTheSymbols)
{
    Graphics::HudNode* pOldTitle = m_pRenderer->GetSymbol("TXT_Title");
    // Keeps the old label alive through the second Create. Otherwise its address could be reused
    // for the new label, and GetParent below would read a destroyed node.
    Core::StrongPtr<Graphics::HudNode> pHeld(pOldTitle);
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("FLASH");
    oDesc.m_pFlashResource = MakeMovie();
    ASSERT_EQ(m_pRenderer->Create(oDesc), 0);
    // Two and not four: the old symbols were unlinked before the new ones took their place.
    EXPECT_EQ(m_pRenderer->GetChildren().size(), 2u);
    EXPECT_NE(m_pRenderer->GetSymbol("TXT_Title"), pOldTitle);
    EXPECT_EQ(pOldTitle->GetParent(), nullptr);
}
