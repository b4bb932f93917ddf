#pragma once
// One pad's selection record in the front end: the racer whose truck set-up the pad edits in the menus,
// the pad's menu event of the frame with its repeat timer, and the truck and paint it shows. The front-end
// controller holds four, slot i serving pad i; slots 0 and 1 are the two local players, all four the
// online lobby's lines. The set-up records it points at belong to the race manager, the garage trucks to
// the menu garage. On the truck screen it moves through its steps (truck, paint, ready) by its pad's events
// and shows its choice on its panel of the selection page and on the garage's turntable.

#include "Sources/FrontEnd/MenuEvent.h"

#include <cstdint>

namespace Corvane::Graphics
{
class HudTextLabel;
}

class GwTruckGarage;
class TruckBodyConfig;
struct TruckPaint;

class MenuPlayerSlot
{
public:
    static constexpr std::uint8_t s_uUnbound = 0xFF;

    // The truck screen's steps of the slot.
    enum Step : std::uint32_t
    {
        E_STEP_INACTIVE = 0,
        E_STEP_TRUCK = 1,
        E_STEP_PAINT = 2,
        E_STEP_READY = 3
    };

    MenuPlayerSlot() = default;
    explicit MenuPlayerSlot(std::uint8_t uPad, std::uint32_t uPaintIndex)
        : m_uPad(uPad), m_uPaintIndex(uPaintIndex)
    {
    }

    // Binds the slot to a racer of the race manager: its body and paint records, its paint's preset (a paint
    // of no preset keeps the paint index) and its body's model; or unbinds it with s_uUnbound (a bound slot
    // drops its records). A racer the race manager does not have, or no race manager, leaves the slot as it
    // was.
    void Bind(std::uint8_t uPlayer);
    std::uint8_t GetBoundPlayer() const { return m_uBoundPlayer; }

    // The step machine for this frame's menu event; 0.
    int HandleInput();
    // The slot's truck and paint into the race manager's racer, shown in the garage (and, for slot 0 of a
    // network session, sent to the session).
    void ApplyTruckSetup();
    // The panel's statistics array: placed and filled by the game scripts' "ChampionshipUtils", refilled,
    // and slid out when shown.
    void InitTruckStats();
    void FillTruckStats();
    void HideTruckStats();
    // The panel's truck selector: "<truck name>", "<livery>", or the ready text.
    void ShowTruckName();
    void ShowPaintChoice();
    void ShowReady();
    // The slot's garage truck re-dressed and repainted from its racer; only the chosen model shown.
    void RefreshGarageTruck();
    // The garage truck of the model shown; null without one.
    GwTruckGarage* GetShownTruck() const;

    std::uint8_t m_uPad = 0;                          // 0-3; also the panel of the selection page
    std::uint8_t m_uBoundPlayer = s_uUnbound;         // the racer whose set-up the slot edits
    std::uint32_t m_uStep = E_STEP_INACTIVE;          // a Step
    float m_fRepeatTimer = 0.0f;                      // s until a held direction repeats
    std::uint32_t m_uMenuEvent = E_MENU_EVENT_NONE;   // this frame's MenuEvent, written by the pad input
    std::uint32_t m_uTruckIndex = 0;                  // a TruckType value: the model shown
    std::uint32_t m_uTruckCount = 0;                  // the bound player's garage trucks
    std::uint32_t m_uPaintIndex = 0;                  // the colour preset chosen of the model's presets
    GwTruckGarage* const* m_ppGarageTrucks = nullptr; // the bound player's garage trucks, by model
    TruckBodyConfig* m_pBody = nullptr;               // the bound racer's body appearance
    TruckPaint* m_pPaint = nullptr;                   // the bound racer's paint
    Corvane::Graphics::HudTextLabel* m_pLobbyNameLabel = nullptr; // the lobby's name of the slot's player

private:
    void HandleTruckStep(bool bLocked);
    void HandlePaintStep(bool bLocked);
    void HandleReadyStep();
    void LeaveTruckStep();
    // Validate on the paint step of a local race: ready, and the race-mode screen once every player is.
    void BecomeReady();
    void MoveTruck(bool bLeft);
    void MovePaint(bool bLeft);
    std::uint32_t GetShownModel() const;
    void FitStoredBodywork() const;
    int GetPresetCount() const;
    void SetPrompts(int iMask);
};
