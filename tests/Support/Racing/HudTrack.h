#pragma once
// The small race track of the race tests with the in-race HUD on its race actor: the race actor carries a
// sound bank holding the HUD's sounds and an RcHUD, built from the sample HUD data (copied into the test's
// data folder, which a test may change before SetUp goes on: ChangeData) when the race actor starts. The
// race is the race session's current race. Racers added are local players'; BindPanels binds the panels to
// them as the level's start does, then resets them as the race's set-up does.

#include "Common/Racing/Hud/HudPlayerPanel.h"
#include "Common/Racing/Hud/RcHUD.h"
#include "tests/Support/Racing/RaceTrack.h"

class HudTrack : public RaceTrack
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Between copying the HUD's data and building the track; nothing here.
    virtual void ChangeData() {}
    void DressRace(Corvane::GameServices::Actor& oRaceActor) override;

    // RcHUD::Start, then RcHUD::Reset.
    void BindPanels();
    HudPlayerPanel& Panel(int iPlayer) { return *m_pHud->GetPanel(iPlayer); }
    // A frame of the HUD's own slot.
    void ManageHud();

    RcHUD* m_pHud = nullptr;
};
