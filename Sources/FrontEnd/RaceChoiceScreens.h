#pragma once
// The screens on which a quick race is put together and launched, and on which a network session's host
// chooses the session's race: the circuit and track screen (state 3, or 9 for the host), the truck screen
// (state 4, or 8 in a network session; the player slots run its steps) and the race-mode screen (state 6)
// with its options box, information boxes and the launch. A view over the front-end
// controller for one call, made by its operations; the controller's Manage runs the frames. Main thread.
//
// Every menu event is slot 0's. Circuits and tracks stop at both ends; the mode options wrap.

#include <cstdint>
#include <string>

class GwMain;
class RaceData;

class RaceChoiceScreens
{
public:
    explicit RaceChoiceScreens(GwMain& oMain) : m_oMain(oMain) {}

    void OpenCircuitSelection();
    int UpdateCircuitSelection();
    void EnterTrackStep(std::uint32_t uTrack);
    void OpenTruckSelection();
    void CloseTruckSelection();
    int UpdateTruckSelection();
    void OpenModeSelection();
    int UpdateModeSelection();
    int UpdateOnlineTrackSelection();
    void UpdateSecondPlayerBox();
    void HideRaceChoiceWidgets();

    // The localised name of a race record; empty for none.
    static std::u16string GetRaceName(const RaceData* pRace);

private:
    std::uint32_t GetEvent() const;
    std::uint32_t GetPathCount() const;
    // The circuit step's Left and Right: the next race without wrap-around; true when it changed.
    bool MoveCircuit(bool bLeft);
    // The track step's Left and Right on the chosen race's paths.
    void MoveTrack(bool bLeft);
    void ConfirmCircuit();
    // The mode choice's events (sub-state 2).
    int UpdateModeChoice(std::uint32_t uEvent);
    void ChangeMode(std::uint32_t uEvent, bool bOffered);
    void OpenModeInfo();
    void OpenTimeAttackLeaderboard();
    // The options box: laps (sub-state 3) and opponents (sub-state 4); bAlwaysToOpponents lets Down leave
    // the laps line in every mode, as the host's box does.
    void EditLaps(std::uint32_t uEvent, bool bAlwaysToOpponents);
    void EditOpponents(std::uint32_t uEvent, bool bAlwaysToLaps);
    // Validate in the options box: back to iSubState with the race's information shown.
    void CloseOptions(int iSubState);
    int Launch();
    // The host's circuit step and track step events.
    void UpdateOnlineCircuitStep(std::uint32_t uEvent);
    void UpdateOnlineTrackStep(std::uint32_t uEvent);
    void SetPromptsForMode();
    // The truck screen's panels: an inactive slot's closed, an active one's open on its truck.
    void ShowTruckPanel(int iPanel);

    GwMain& m_oMain;
};
