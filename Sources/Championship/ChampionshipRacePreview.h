#pragma once
// The preview of one championship race on the race selection: the circuit picture (ChampionshipMaskPanel)
// and, attached under it, the panel of the race's track with its name. Built by the championship screens
// when they start, one per race whose level the race table knows, and released when they stop; the screen
// libraries hang the nodes where they show them. Main thread.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/HudPanel.h"
#include "Sources/FrontEnd/ChampionshipMaskPanel.h"

class RaceData;

class ChampionshipRacePreview
{
public:
    static constexpr int s_iTrackPivot = 10; // both pivots: the picture's bottom right corner
    // The picture of the level, then the track panel named after the track's name followed by "preview",
    // showing layer iTrack of the picture (the first layer for a track the level does not have), with its
    // name label: 0, or the first failing step's code (what was built stays until Release).
    int Build(const RaceData& oLevel, int iTrack);
    // Takes both panels out of the HUD and drops them.
    void Release();

    // Null until built.
    Corvane::Graphics::HudPanel* GetPicture() const { return m_oPicture.m_pPanel.Get(); }
    Corvane::Graphics::HudPanel* GetTrack() const { return m_pTrack.Get(); }

private:
    int BuildTrackPanel(int iTrack);

    ChampionshipMaskPanel m_oPicture;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudPanel> m_pTrack;
};
