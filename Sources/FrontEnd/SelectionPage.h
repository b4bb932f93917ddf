#pragma once
// The page every quick-race and lobby screen draws on: the two player panels (statistics array, truck
// selector, prompt line), the second player's join boxes, the circuit carousel with its progression dots,
// the track picture, the race-mode selector, four information boxes, the two player stamps and the online
// lobby's lines, race information and countdown. It only displays: the screens call its operations or
// reach its widgets. Owned by the front-end controller, built once with its menus. Main thread.
//
// A failed Create keeps what it bound; every operation after it skips the widgets it lacks.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudPanel.h"
#include "Sources/FrontEnd/ChampionshipMaskPanel.h"
#include "Sources/FrontEnd/FlashPage.h"
#include "Sources/FrontEnd/LobbyLine.h"
#include "Sources/FrontEnd/SelectionLabel.h"
#include "Sources/FrontEnd/ShadowedLabel.h"
#include "Sources/FrontEnd/SubStepIndicator.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class SelectionPage : public FlashPage
{
public:
    static constexpr int s_iProgressionCount = 13;
    static constexpr int s_iInfoBoxCount = 4;
    static constexpr int s_iLobbyLineCount = 4;
    // Prompt buttons of SetButtonPrompts' mask.
    static constexpr int s_iPromptValidate = 1;
    static constexpr int s_iPromptCancel = 2;
    static constexpr int s_iPromptSecondary = 4;
    static constexpr int s_iPromptInfo = 8;

    // The description label, then the information label, of an information box.
    using InfoBox = std::pair<Corvane::Graphics::HudNode*, Corvane::Graphics::HudNode*>;
    // A progression dot of the carousel: null clip when the movie lacks it (its states are still kept).
    using ProgressionStep = SubStepClip;

    SelectionPage() = default;
    ~SelectionPage() override;

    // The page's movie under pParent, then every widget in turn, the circuit pictures from the race table and
    // the stamps under pParent: 0, or CV_E_FAILED for the first required symbol missing (or a race table of
    // more than 13 races), or the code of a failed load or creation; what was built before stays.
    int Create(Corvane::Graphics::HudNode* pParent, const char* szPath, int iDepth) override;

    // Prompt line 0 or 1: mask 0 hides it (its text stays); else the Cancel, Validate, Secondary and Info
    // prompts of the mask's bits, in that order, each as its glyph, a blank, the text of its key (a text id)
    // and two blanks; shown.
    void SetButtonPrompts(int iLine, int iMask, int iValidate, int iSecondary, int iFourth, int iCancel);
    // Prompt line 0 or 1 made of the named glyphs with their keys' texts in the given order, two blanks
    // between them; shown (empty for none).
    void SetButtonPromptList(int iLine, const std::vector<std::pair<std::string, int>>& vPrompts);
    // The carousel on circuit j at once: its picture, its neighbours, the dots (before j half, j on, after
    // j off) and the caption with "<" and ">" where a neighbour is.
    void ShowCircuit(int iCircuit, const std::u16string& sName);
    // The carousel moved by one onto circuit j, scrolling from the right when bMovedLeft (the Left event),
    // else from the left; the dots around j change, the others keep their states.
    void ScrollCircuit(int iCircuit, bool bMovedLeft, const std::u16string& sName);
    // Track t of the n of circuit j: the selector's caption, the track picture's layer and the first three
    // information boxes (difficulty and distance of the controller's chosen path).
    void ShowTrack(int iTrack, int iCircuit, int iTrackCount);
    // The race-mode selector on mode m (0 to 5); bExtraMode: one more mode follows on this race.
    void ShowMode(int iMode, bool bExtraMode);
    // The selector moving from mode p onto mode m: right when p > m, else left.
    void ChangeMode(int iMode, int iPreviousMode, bool bExtraMode);
    // The last two information boxes for mode m: the best time of the chosen race and path in time attack,
    // else the mode's laps and opponents.
    void ShowRaceInfo(int iMode);
    // The lobby's race information: the track's name and its layer of circuit picture j on the lobby's track
    // panel, the picture itself (the only child of the circuit box), the circuit's name and the lap and
    // opponent counts. A picture or layer the page does not hold is left out, so a race choice naming one
    // draws nothing of another race.
    void ShowLobbyRaceInfo(int iCircuit, int iTrack, const std::u16string& sCircuitName, int iLaps,
                           int iOpponents);

    Corvane::Graphics::FlashRenderer* GetPanel(int i) const { return m_apPanelNodes[Index(i)]; }
    Corvane::Graphics::FlashRenderer* GetJoinBox(int i) const { return m_apJoinNodes[Index(i)]; }
    Corvane::Graphics::FlashRenderer* GetJoinMini() const { return m_pJoinMini; }
    ShadowedLabel& GetJoinMiniLabel() { return m_xJoinMiniLabel; }
    Corvane::Graphics::FlashRenderer* GetStatsArray(int i) const { return m_apStatsArrays[Index(i)].Get(); }
    Corvane::Graphics::FlashRenderer* GetCircuits() const { return m_pCircuits; }
    Corvane::Graphics::FlashRenderer* GetCircuitsPattern() const { return m_pCircuitsPattern; }
    Corvane::Graphics::HudPanel* GetTracksPanel() const { return m_pTracksPanel; }
    Corvane::Graphics::FlashRenderer* GetMode() const { return m_pMode; }
    Corvane::Graphics::FlashRenderer* GetCircuitSelection() const { return m_pCircuitSelection; }
    // Slots 0 to 3: current, next, previous, old.
    Corvane::Graphics::FlashRenderer* GetCircuitSlot(int i) const { return m_apCircuitSlots[Index(i)]; }
    Corvane::Graphics::FlashRenderer* GetStamp(int i) const { return m_apStamps[Index(i)]; }
    const InfoBox& GetInfoBox(int i) const { return m_aInfoBoxes[Index(i)]; }
    SelectionLabel& GetTruckLabel(int i) { return m_axTruckLabels[Index(i)]; }
    ShadowedLabel& GetPromptLine(int i) { return m_axPromptLines[Index(i)]; }
    SelectionLabel& GetCircuitLabel() { return m_xCircuitLabel; }
    SelectionLabel& GetTrackLabel() { return m_xTrackLabel; }
    SelectionLabel& GetModeLabel() { return m_xModeLabel; }
    const std::vector<ChampionshipMaskPanel>& GetCircuitPictures() const { return m_vCircuitPictures; }
    const ProgressionStep& GetProgression(int i) const { return m_aProgression[Index(i)]; }
    Corvane::Graphics::FlashRenderer* GetLobbyArray() const { return m_pLobbyArray; }
    LobbyLine& GetLobbyLine(int i) { return m_aLobbyLines[Index(i)]; }
    Corvane::Graphics::HudPanel* GetLobbyTrackPanel() const { return m_pLobbyTrackPanel; }
    ShadowedLabel& GetTimer() { return m_xTimer; }
    Corvane::Graphics::HudNode* GetRaceInfoCircuit() const { return m_pRaceInfoCircuit; }
    Corvane::Graphics::HudTextLabel* GetRaceInfoCircuitLabel() const { return m_pRaceInfoCircuitLabel; }
    Corvane::Graphics::HudTextLabel* GetRaceInfoOpponentsLabel() const { return m_pRaceInfoOpponentsLabel; }
    Corvane::Graphics::HudTextLabel* GetRaceInfoLapsLabel() const { return m_pRaceInfoLapsLabel; }
    Corvane::Graphics::HudTextLabel* GetRaceInfoTrackLabel() const { return m_pRaceInfoTrackLabel; }

private:
    enum CircuitSlot
    {
        E_SLOT_CURRENT = 0,
        E_SLOT_NEXT = 1,
        E_SLOT_PREVIOUS = 2,
        E_SLOT_OLD = 3
    };

    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    // Create's steps, in order; each 0 or the code that ends Create.
    int CreatePanels();
    int CreatePanel(int iPanel);
    int CreateLobby();
    int CreateRaceInfos();
    int CreateSelectors();
    int CreateCircuits();
    int CreateProgression();
    int CreateInfoBoxesAndTrack();
    int CreateMode();
    int CreateStamps(Corvane::Graphics::HudNode* pParent, int iDepth);

    int GetRaceCount() const { return static_cast<int>(m_vCircuitPictures.size()); }
    // Picture j shown in a carousel slot; nothing for a picture or slot the page lacks.
    void PutPicture(int iCircuit, CircuitSlot eSlot);
    void MoveProgression(int iStep, SubStepState eState);
    void SetInfoBox(int iBox, const std::u16string& sDescription, const std::u16string& sInfo);
    // The mode selector's caption for mode m.
    void SetModeCaption(int iMode, bool bExtraMode);

    std::array<Corvane::Graphics::FlashRenderer*, 2> m_apPanelNodes{};
    std::array<Corvane::Graphics::FlashRenderer*, 2> m_apJoinNodes{};
    Corvane::Graphics::FlashRenderer* m_pJoinMini = nullptr;
    ShadowedLabel m_xJoinMiniLabel;
    std::array<Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>, 2> m_apStatsArrays;
    Corvane::Graphics::FlashRenderer* m_pCircuits = nullptr;
    Corvane::Graphics::FlashRenderer* m_pCircuitsPattern = nullptr;
    Corvane::Graphics::HudPanel* m_pTracksPanel = nullptr; // owned by the root's "Track"
    Corvane::Graphics::FlashRenderer* m_pMode = nullptr;
    Corvane::Graphics::FlashRenderer* m_pCurrentPicto = nullptr;
    Corvane::Graphics::FlashRenderer* m_pPreviousPicto = nullptr;
    Corvane::Graphics::FlashRenderer* m_pCircuitSelection = nullptr;
    std::array<Corvane::Graphics::FlashRenderer*, 4> m_apCircuitSlots{};
    std::array<Corvane::Graphics::FlashRenderer*, 2> m_apStamps{}; // owned by the parent given to Create
    std::array<Corvane::Graphics::HudTextLabel*, 2> m_apStampLabels{};
    std::array<InfoBox, s_iInfoBoxCount> m_aInfoBoxes{};
    std::array<SelectionLabel, 2> m_axTruckLabels;
    std::array<ShadowedLabel, 2> m_axPromptLines;
    SelectionLabel m_xCircuitLabel;
    SelectionLabel m_xTrackLabel;
    SelectionLabel m_xModeLabel;
    std::vector<ChampionshipMaskPanel> m_vCircuitPictures; // in the race table's order
    std::array<ProgressionStep, s_iProgressionCount> m_aProgression{};
    Corvane::Graphics::FlashRenderer* m_pLobbyArray = nullptr;
    std::array<LobbyLine, s_iLobbyLineCount> m_aLobbyLines;
    Corvane::Graphics::HudPanel* m_pLobbyTrackPanel = nullptr; // owned by "Track" of "Race_Infos"
    Corvane::Graphics::HudNode* m_pRaceInfoCircuit = nullptr;
    Corvane::Graphics::HudTextLabel* m_pRaceInfoCircuitLabel = nullptr;
    Corvane::Graphics::HudTextLabel* m_pRaceInfoOpponentsLabel = nullptr;
    Corvane::Graphics::HudTextLabel* m_pRaceInfoLapsLabel = nullptr;
    Corvane::Graphics::HudTextLabel* m_pRaceInfoTrackLabel = nullptr;
    ShadowedLabel m_xTimer;
};
