/*
 * Supplies the texts and notices of the save system and moves each player's record between the
 * running game and the save bytes. A load fills and checks a scratch record first, then copies it
 * over the player's record and applies that to the game. A save reads the game into the record and
 * hands out its bytes.
 */
#include "Sources/GwSave.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LocaleManager.h"

#include <algorithm>

using namespace Corvane;

GwSave::GwSave()
{
    SetSaveName("Save");
}

void GwSave::SetSaveTexts()
{
    const Core::LocaleManager& oLocale = Core::LocaleManager::GetInstance();
    SetSaveText(0, oLocale.GetString16(s_iTextGameName));
    SetSaveText(1, oLocale.GetString16(s_iTextAutoSave));
}

void GwSave::ShowSavingNotice()
{
    ShowNotice(s_iTextSaving);
}

void GwSave::ShowLoadingNotice()
{
    ShowNotice(s_iTextLoading);
}

// The stamp names the player whose save runs, when a second local player could be confused with the first.
void GwSave::ShowNotice(int iTextId)
{
    const Core::LocaleManager& oLocale = Core::LocaleManager::GetInstance();
    m_oNotice.m_sText = oLocale.GetString16(iTextId);
    m_oNotice.m_bShown = true;
    m_oNotice.m_bStampShown = GetProfileId(1) != s_uNoProfile;
    if (m_oNotice.m_bStampShown)
    {
        // The player's label is found by adding the index to the first label's id, so the clamp
        // keeps the sum among the labels: a current player of -1 gives the first one.
        const int iPlayer = std::clamp(GetCurrentPlayer(), 0, s_iRecords - 1);
        m_oNotice.m_sStampText = oLocale.GetString16(s_iTextFirstPlayerShort + iPlayer);
    }
}

void GwSave::HideNotice()
{
    m_oNotice.m_bShown = false;
    if (GetProfileId(1) != s_uNoProfile)
    {
        m_oNotice.m_bStampShown = false;
    }
}

bool GwSave::OnLoadedGameData(int iPlayer)
{
    if (!CV_TEST(IsRecord(iPlayer)))
    {
        return false;
    }
    GwSaveData& oRecord = m_aSaveData[iPlayer];
    const Game::SaveGameTask* pTask = GetLoadTask();
    // Without a load task there are no bytes to take in: the record is applied as it stands and
    // the call succeeds.
    if (pTask == nullptr)
    {
        oRecord.ApplyToGame(iPlayer);
        return true;
    }
    // The loaded bytes are checked whole before anything of the player's record or the game changes.
    const auto pLoaded = std::make_unique<GwSaveData>();
    if (!CV_TEST(pTask->GetLoadedSize() == GwSaveData::s_uSize) ||
        !pLoaded->SetBytes(pTask->GetLoadedData(), pTask->GetLoadedSize()) || !CV_TEST(pLoaded->IsValid()))
    {
        return false;
    }
    oRecord.CopyFrom(*pLoaded);
    oRecord.ApplyToGame(iPlayer);
    return true;
}

void GwSave::ResetGameData(int iPlayer)
{
    // Any index other than 0 leaves both the records and the game as they are.
    if (iPlayer == 0)
    {
        m_aSaveData[0].ResetToDefaults(0);
        m_aSaveData[0].ApplyToGame(0);
    }
}

const std::uint8_t* GwSave::PrepareSaveData(int iPlayer)
{
    if (!CV_TEST(IsRecord(iPlayer)))
    {
        return nullptr;
    }
    m_aSaveData[iPlayer].ReadFromGame(iPlayer);
    return m_aSaveData[iPlayer].GetBytes();
}

GwSaveData& GwSave::GetSaveData(int iPlayer)
{
    return m_aSaveData[IsRecord(iPlayer) ? iPlayer : 0];
}
