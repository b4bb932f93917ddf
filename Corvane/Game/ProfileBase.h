#pragma once
// The engine's profile: the profiles bound to the local players, the save name and texts, and the save and
// load tasks that drive the game's hooks (PrepareSaveData before a write, OnLoadedGameData after a read,
// ResetGameData for a player without a save, the notices around both). The engine owns the one profile;
// the game derives its own from the platform's (ProfileWin32). Main thread, outside the frame slots.

#include "Corvane/Game/SaveGameTask.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Game
{

class ProfileBase
{
public:
    static constexpr int s_iMaxPlayers = 4;
    static constexpr std::uint8_t s_uNoProfile = 255;

    struct Desc
    {
        int m_iPlayers = 2; // local players with a save of their own, 1..s_iMaxPlayers
    };

    ProfileBase();
    ProfileBase(const ProfileBase&) = delete;
    ProfileBase& operator=(const ProfileBase&) = delete;
    virtual ~ProfileBase();

    // 0, or CV_E_FAILED for a description without a usable player count.
    virtual int Create(const Desc& oDesc);

    // Starts a game session: the first player gets a profile when none is bound yet.
    void InitGame();
    // Writes the player's save from the game's bytes, with the saving notice around it when bNotice is set.
    // 0, or CV_E_FAILED when the player has no save slot, the game gives no bytes or the write fails.
    int AutoSave(int iPlayer, bool bNotice);
    // Reads the player's save and hands it to the game; without a save the game resets that player. 0, or
    // CV_E_FAILED when the save cannot be read or the game refuses it (the game then keeps what it had).
    int LoadAutoSave(int iPlayer);

    // The profile bound to a player, s_uNoProfile when none is (or the index is out of range).
    std::uint8_t GetProfileId(int iPlayer) const;
    void BindProfile(int iPlayer, std::uint8_t uProfileId);
    // A player is signed in, and bound to his profile, while a profile is bound to him.
    bool IsUserSignedIn(int iPlayer) const { return GetProfileId(iPlayer) != s_uNoProfile; }
    bool IsPlayerBound(int iPlayer) const { return IsUserSignedIn(iPlayer); }
    // The player leaves his profile: none is bound to him any more.
    void ClearUserProfile(int iPlayer) { BindProfile(iPlayer, s_uNoProfile); }
    // The name of the user signed in as that player: "Player 1" ... until one is set; empty for an index
    // out of range.
    std::u16string GetPlayerName(int iPlayer) const;
    void SetPlayerName(int iPlayer, const std::u16string& sName);
    // What the online services say of a local player. A player is offline until told otherwise; the user
    // state is the platform's code for where the player is (0 until told otherwise).
    bool IsUserOnline(int iPlayer) const;
    void SetUserOnline(int iPlayer, bool bOnline);
    int GetUserState(int iPlayer) const;
    void SetUserState(int iPlayer, int iState);
    // The local player an invitation to an online room waits for, s_uNoProfile when none waits.
    std::uint8_t GetInvitedUser() const { return m_uInvitedUser; }
    void SetInvitedUser(std::uint8_t uPlayer) { m_uInvitedUser = uPlayer; }
    void ClearInvite() { m_uInvitedUser = s_uNoProfile; }
    // The online room of the last invitation accepted; 0 before any.
    std::uint64_t GetInvitationRoomId() const { return m_uInvitationRoomId; }
    void SetInvitationRoomId(std::uint64_t uRoomId) { m_uInvitationRoomId = uRoomId; }
    // s_iStateIdle, or s_iStateBusy while a save is written or read.
    static constexpr int s_iStateIdle = 0;
    static constexpr int s_iStateBusy = 1;
    int GetProfileState() const { return m_iProfileState; }
    bool IsSavingOrLoading() const { return m_iProfileState == s_iStateBusy; }
    // The player whose save or load ran last.
    int GetCurrentPlayer() const { return m_iCurrentPlayer; }
    // The saves AutoSave has begun in this run, written or failed: what the game asked for; the same for the
    // loads of LoadAutoSave.
    int GetAutoSaveCount() const { return m_iAutoSaves; }
    int GetLoadCount() const { return m_iLoads; }
    // The saves of this run whose write failed: the bytes are lost, and the platform said why on stderr.
    int GetLostSaveCount() const { return m_iLostSaves; }
    // The load in progress; null outside OnLoadedGameData and when the player had no save.
    const SaveGameTask* GetLoadTask() const { return m_pLoadTask.get(); }
    int GetPlayerCount() const { return m_oDesc.m_iPlayers; }

    void SetSaveName(const std::string& sName) { m_sSaveName = sName; }
    const std::string& GetSaveName() const { return m_sSaveName; }
    // The two texts shown with a save (0: its title, 1: its description); another index sets nothing.
    void SetSaveText(int iIndex, const std::u16string& sText);
    const std::u16string& GetSaveText(int iIndex) const;

    // Records a trophy for a player (the PC has no trophy service; tests read the list).
    void UnlockTrophy(int iPlayer, int iTrophyId);
    const std::vector<std::pair<int, int>>& GetUnlockedTrophies() const { return m_vTrophies; }

    // The game's hooks.
    virtual void ShowSavingNotice() {}
    virtual void ShowLoadingNotice() {}
    virtual void HideNotice() {}
    // Checks and applies the loaded data (GetLoadTask), or the game's current data without a task.
    virtual bool OnLoadedGameData(int /*iPlayer*/) { return true; }
    virtual void ResetGameData(int /*iPlayer*/) {}
    // The bytes to write for the player, GetSaveDataSize() of them; null when there are none.
    virtual const std::uint8_t* PrepareSaveData(int /*iPlayer*/) { return nullptr; }
    virtual std::size_t GetSaveDataSize() const { return 0; }

protected:
    enum ReadResult
    {
        E_READ_OK,
        E_READ_NO_SAVE,
        E_READ_FAILED
    };

    bool IsPlayer(int iPlayer) const { return iPlayer >= 0 && iPlayer < m_oDesc.m_iPlayers; }
    // The platform's store: one save per player slot, replaced whole or not at all.
    virtual int WriteSave(int iPlayer, const std::uint8_t* pBytes, std::size_t uSize) = 0;
    virtual ReadResult ReadSave(int iPlayer, std::vector<std::uint8_t>& vBytes) = 0;

private:
    int ApplyLoadedSave(int iPlayer, std::vector<std::uint8_t> vBytes);

    Desc m_oDesc;
    std::array<std::uint8_t, s_iMaxPlayers> m_aProfileIds;
    std::array<std::u16string, s_iMaxPlayers> m_aPlayerNames;
    std::array<bool, s_iMaxPlayers> m_aOnline{};
    std::array<int, s_iMaxPlayers> m_aUserStates{};
    std::uint8_t m_uInvitedUser = s_uNoProfile;
    std::uint64_t m_uInvitationRoomId = 0;
    int m_iProfileState = s_iStateIdle;
    int m_iCurrentPlayer = 0;
    int m_iAutoSaves = 0;
    int m_iLoads = 0;
    int m_iLostSaves = 0;
    std::unique_ptr<SaveGameTask> m_pLoadTask;
    std::string m_sSaveName;
    std::array<std::u16string, 2> m_aSaveTexts;
    std::vector<std::pair<int, int>> m_vTrophies;
};

} // namespace Corvane::Game
