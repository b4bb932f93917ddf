#pragma once
// The game's profile: one save record per local player (GwSaveData), how a loaded save is checked and
// applied, what a new player starts with, and the notice shown while a save or a load runs. The engine
// object makes it in CreateProfile and the engine owns it; the engine's save and load tasks call its hooks.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Game/ProfileWin32.h"
#include "Sources/Save/GwSaveData.h"

#include <array>
#include <string>

namespace Corvane::Graphics
{
class FlashRenderer;
}

class GwSave : public Corvane::Game::ProfileWin32
{
public:
    static constexpr int s_iRecords = 2;
    // Localised text ids.
    static constexpr int s_iTextGameName = 1;
    static constexpr int s_iTextSaving = 157;
    static constexpr int s_iTextAutoSave = 158;
    static constexpr int s_iTextLoading = 159;
    static constexpr int s_iTextFirstPlayerShort = 279; // 280 for the second player

    GwSave();
    // Takes the notice out of the HUD; the notice and its stamp go with the profile.
    ~GwSave() override;

    // The engine profile, then the notice and its player stamp; a screen that cannot be loaded or built
    // fails the whole creation with its code.
    int Create(const Desc& oDesc) override;
    // The engine profile's save texts: the game's name and the autosave text.
    void SetSaveTexts();

    void ShowSavingNotice() override;
    void ShowLoadingNotice() override;
    void HideNotice() override;
    // Applies the loaded save when it has the record's size, tags and version; false (nothing changed)
    // otherwise. Without a load task the player's record is applied as it stands.
    bool OnLoadedGameData(int iPlayer) override;
    // Player 0 starts from the defaults; player 1 keeps what was loaded.
    void ResetGameData(int iPlayer) override;
    // The player's record refreshed from the game; null for a player other than 0 and 1.
    const std::uint8_t* PrepareSaveData(int iPlayer) override;
    std::size_t GetSaveDataSize() const override { return GwSaveData::s_uSize; }

    // A local player's record; an index other than 0 and 1 counts as 0.
    GwSaveData& GetSaveData(int iPlayer);
    // The notice ("GwSave Notification") and its player stamp ("results_stamp"); null before Create.
    Corvane::Graphics::FlashRenderer* GetNotification() const { return m_pNotification.Get(); }
    Corvane::Graphics::FlashRenderer* GetStamp() const { return m_pStamp.Get(); }

private:
    static bool IsRecord(int iPlayer) { return iPlayer >= 0 && iPlayer < s_iRecords; }
    int CreateNotification();
    void ShowNotice(int iTextId);
    bool IsSecondPlayerBound() const { return GetProfileId(1) != s_uNoProfile; }
    void HideStamp();

    std::array<GwSaveData, s_iRecords> m_aSaveData;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pNotification;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pStamp; // a child of the notification
};
