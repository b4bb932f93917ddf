/*
 * Keeps the per-player profile data and runs the saving and loading of a player's game. AutoSave
 * and LoadAutoSave each do their work within one call: they mark the profile busy, call the steps
 * that prepare, write, read or accept the data, and return it to idle on success and failure
 * alike. The per-player accessors check the index against s_iMaxPlayers; setters ignore a bad one
 * and getters answer with a neutral value.
 */
#include "Corvane/Game/ProfileBase.h"

#include "Corvane/Core/ResultCode.h"

namespace Corvane::Game
{

ProfileBase::ProfileBase()
{
    m_aProfileIds.fill(s_uNoProfile);
    for (std::size_t i = 0; i < m_aPlayerNames.size(); ++i)
    {
        // Index 0 gives "Player 1" and index 1 gives "Player 2". The number is a single character,
        // so this works for up to nine names.
        m_aPlayerNames[i] = u"Player " + std::u16string(1, static_cast<char16_t>(u'1' + i));
    }
}

ProfileBase::~ProfileBase() = default;

int ProfileBase::Create(const Desc& oDesc)
{
    // A refused description leaves the one held before in place.
    if (oDesc.m_iPlayers < 1 || oDesc.m_iPlayers > s_iMaxPlayers)
    {
        return CV_E_FAILED;
    }
    m_oDesc = oDesc;
    return CV_OK;
}

void ProfileBase::InitGame()
{
    // Only an unbound first player gets id 0, so a profile bound earlier through BindProfile is
    // kept.
    if (m_aProfileIds[0] == s_uNoProfile)
    {
        m_aProfileIds[0] = 0;
    }
}

int ProfileBase::AutoSave(int iPlayer, bool bNotice)
{
    if (!IsPlayer(iPlayer))
    {
        return CV_E_FAILED;
    }
    m_iCurrentPlayer = iPlayer;
    m_iProfileState = s_iStateBusy;
    ++m_iAutoSaves;
    if (bNotice)
    {
        ShowSavingNotice();
    }
    const std::uint8_t* pBytes = PrepareSaveData(iPlayer);
    // The size is asked for after PrepareSaveData, so it can depend on what that call prepared.
    const std::size_t uSize = GetSaveDataSize();
    const bool bBytes = pBytes != nullptr && uSize != 0;
    const int iResult = bBytes ? WriteSave(iPlayer, pBytes, uSize) : CV_E_FAILED;
    // A save counts as lost only when there were bytes and writing them failed. Null or zero-sized
    // data also returns CV_E_FAILED but leaves this count alone, though m_iAutoSaves has already
    // counted the attempt.
    m_iLostSaves += bBytes && iResult != CV_OK ? 1 : 0;
    if (bNotice)
    {
        HideNotice();
    }
    m_iProfileState = s_iStateIdle;
    return iResult;
}

int ProfileBase::LoadAutoSave(int iPlayer)
{
    if (!IsPlayer(iPlayer))
    {
        return CV_E_FAILED;
    }
    m_iCurrentPlayer = iPlayer;
    m_iProfileState = s_iStateBusy;
    ++m_iLoads;
    ShowLoadingNotice();
    std::vector<std::uint8_t> vBytes;
    // This result stands when the read fails; that case neither resets the game data nor calls
    // OnLoadedGameData.
    int iResult = CV_E_FAILED;
    switch (ReadSave(iPlayer, vBytes))
    {
    case E_READ_OK:
        iResult = ApplyLoadedSave(iPlayer, std::move(vBytes));
        break;
    case E_READ_NO_SAVE:
        // Having no save is not an error: the data is reset and OnLoadedGameData is called without
        // a load task made for it, and its answer decides the result.
        ResetGameData(iPlayer);
        iResult = OnLoadedGameData(iPlayer) ? CV_OK : CV_E_FAILED;
        break;
    case E_READ_FAILED:
        break;
    }
    HideNotice();
    m_iProfileState = s_iStateIdle;
    return iResult;
}

int ProfileBase::ApplyLoadedSave(int iPlayer, std::vector<std::uint8_t> vBytes)
{
    // The task owns the loaded bytes and exists only while OnLoadedGameData runs, so that call
    // must not keep pointers to it.
    m_pLoadTask = std::make_unique<SaveGameTask>(std::move(vBytes));
    const bool bAccepted = OnLoadedGameData(iPlayer);
    m_pLoadTask.reset();
    return bAccepted ? CV_OK : CV_E_FAILED;
}

// A player out of range and one with no profile bound give the same s_uNoProfile.
std::uint8_t ProfileBase::GetProfileId(int iPlayer) const
{
    return iPlayer >= 0 && iPlayer < s_iMaxPlayers ? m_aProfileIds[iPlayer] : s_uNoProfile;
}

void ProfileBase::BindProfile(int iPlayer, std::uint8_t uProfileId)
{
    if (iPlayer >= 0 && iPlayer < s_iMaxPlayers)
    {
        m_aProfileIds[iPlayer] = uProfileId;
    }
}

std::u16string ProfileBase::GetPlayerName(int iPlayer) const
{
    return iPlayer >= 0 && iPlayer < s_iMaxPlayers ? m_aPlayerNames[iPlayer] : std::u16string();
}

bool ProfileBase::IsUserOnline(int iPlayer) const
{
    return iPlayer >= 0 && iPlayer < s_iMaxPlayers && m_aOnline[static_cast<std::size_t>(iPlayer)];
}

void ProfileBase::SetUserOnline(int iPlayer, bool bOnline)
{
    if (iPlayer >= 0 && iPlayer < s_iMaxPlayers)
    {
        m_aOnline[static_cast<std::size_t>(iPlayer)] = bOnline;
    }
}

int ProfileBase::GetUserState(int iPlayer) const
{
    return iPlayer >= 0 && iPlayer < s_iMaxPlayers ? m_aUserStates[static_cast<std::size_t>(iPlayer)] : 0;
}

void ProfileBase::SetUserState(int iPlayer, int iState)
{
    if (iPlayer >= 0 && iPlayer < s_iMaxPlayers)
    {
        m_aUserStates[static_cast<std::size_t>(iPlayer)] = iState;
    }
}

void ProfileBase::SetPlayerName(int iPlayer, const std::u16string& sName)
{
    if (iPlayer >= 0 && iPlayer < s_iMaxPlayers)
    {
        m_aPlayerNames[iPlayer] = sName;
    }
}

void ProfileBase::SetSaveText(int iIndex, const std::u16string& sText)
{
    if (iIndex >= 0 && iIndex < static_cast<int>(m_aSaveTexts.size()))
    {
        m_aSaveTexts[iIndex] = sText;
    }
}

const std::u16string& ProfileBase::GetSaveText(int iIndex) const
{
    // The result is a reference, so a bad index needs an empty string that outlives the call.
    static const std::u16string s_sNone;
    return iIndex >= 0 && iIndex < static_cast<int>(m_aSaveTexts.size()) ? m_aSaveTexts[iIndex] : s_sNone;
}

void ProfileBase::UnlockTrophy(int iPlayer, int iTrophyId)
{
    // Each call adds an entry: the player is not checked and repeated unlocks are kept.
    m_vTrophies.emplace_back(iPlayer, iTrophyId);
}

} // namespace Corvane::Game
