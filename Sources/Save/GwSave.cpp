/*
 * Runs the game's side of saving and loading: it keeps the players' records, moves them between
 * the game and the engine's tasks, and drives the on-screen notice. For a save, PrepareSaveData
 * pulls the live state into a record and hands out its bytes; for a load, OnLoadedGameData checks
 * the task's bytes in a scratch record, then copies and applies them. Create must have succeeded
 * before a notice can appear; until then showing or hiding one does nothing.
 */
#include "Sources/Save/GwSave.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/SafeArea.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/FrontEnd/FlashMovieLoader.h"

#include <algorithm>
#include <memory>

using namespace Corvane;

namespace
{

constexpr const char* s_szNotificationMovie = "DATA:/GUI/FLASH/MENUS/POPUP_WAIT.FLS";
constexpr const char* s_szStampMovie = "DATA:/GUI/FLASH/INGAME/RESULTS_STAMP.FLS";

void SetLabelText(const Graphics::HudNode& oScreen, const char* szLabel, const std::u16string& sText)
{
    if (auto* pLabel = Graphics::HudNodeCast<Graphics::HudTextLabel>(oScreen.GetChild(szLabel, true)))
    {
        pLabel->SetText(sText);
    }
}

} // namespace

GwSave::GwSave()
{
    SetSaveName("Save");
}

GwSave::~GwSave()
{
    // Null when Create never ran or failed before the notice was kept.
    if (m_pNotification)
    {
        m_pNotification->Unlink();
    }
}

int GwSave::Create(const Desc& oDesc)
{
    // A non-zero result is an error code and ends the creation, so the notice is built only on top
    // of a working engine profile.
    if (const int iResult = ProfileWin32::Create(oDesc))
    {
        return iResult;
    }
    return CreateNotification();
}

// The notice sits in a corner inside the safe area, in front of every other screen; the stamp hangs under
// it, hidden until a notice names a player.
int GwSave::CreateNotification()
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_iDepth = -1000;
    oDesc.m_iPivot = 10;
    oDesc.m_iParentPivot = 10;
    // With a safe area of 0.9 this gives (-0.1, 0.1).
    oDesc.m_vPosition = Math::Vector2(Graphics::g_fSafeArea - 1.0f, 1.0f - Graphics::g_fSafeArea);
    oDesc.m_oName = "GwSave Notification";
    Core::StrongPtr<Graphics::FlashRenderer> pNotification;
    if (const int iResult = FlashMovieLoader::CreateRenderer(s_szNotificationMovie, oDesc, pNotification))
    {
        return iResult;
    }
    pNotification->Stop();
    // The same descriptor is reused, so the stamp takes over the position set for the notice.
    oDesc.m_iDepth = 0;
    oDesc.m_iPivot = 9;
    oDesc.m_iParentPivot = 9;
    oDesc.m_oName = "results_stamp";
    Core::StrongPtr<Graphics::FlashRenderer> pStamp;
    if (const int iResult = FlashMovieLoader::CreateRenderer(s_szStampMovie, oDesc, pStamp))
    {
        return iResult;
    }
    pNotification->AddNode(pStamp);
    pStamp->SetVisible(false);
    // Both members are set only once both movies have loaded. A failure thus leaves them null, and
    // a non-null m_pNotification means that m_pStamp is there too, which ShowNotice and HideNotice
    // rely on.
    m_pNotification = pNotification;
    m_pStamp = pStamp;
    return 0;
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

// The stamp names the player whose save runs, when a second local player could be taken for the first.
void GwSave::ShowNotice(int iTextId)
{
    if (!m_pNotification)
    {
        return;
    }
    const Core::LocaleManager& oLocale = Core::LocaleManager::GetInstance();
    const std::u16string& sText = oLocale.GetString16(iTextId);
    SetLabelText(*m_pNotification, "TXT_Loading", sText);
    SetLabelText(*m_pNotification, "TXT_Loading_S", sText);
    QelGameContext::GetInstance().GetHudItemList(-1)->AddNode(m_pNotification);
    m_pNotification->AutoPlay("idle");
    // With one player the stamp is hidden again, since an earlier notice may have left it showing.
    if (!IsSecondPlayerBound())
    {
        HideStamp();
        return;
    }
    // The clamp keeps the text id on one of the two player names: -1 gives 0 and 5 gives 1.
    const int iPlayer = std::clamp(GetCurrentPlayer(), 0, s_iRecords - 1);
    SetLabelText(*m_pStamp, "TXT_Player", oLocale.GetString16(s_iTextFirstPlayerShort + iPlayer));
    m_pStamp->SetVisible(true);
    m_pStamp->AutoPlay("idle");
}

void GwSave::HideNotice()
{
    if (!m_pNotification)
    {
        return;
    }
    m_pNotification->PlayThenStop("exit_start", "exit_end");
    if (IsSecondPlayerBound())
    {
        HideStamp();
    }
}

void GwSave::HideStamp()
{
    m_pStamp->SetVisible(false);
    m_pStamp->Stop();
}

bool GwSave::OnLoadedGameData(int iPlayer)
{
    if (!CV_TEST(IsRecord(iPlayer)))
    {
        return false;
    }
    GwSaveData& oRecord = m_aSaveData[iPlayer];
    const Game::SaveGameTask* pTask = GetLoadTask();
    if (pTask == nullptr)
    {
        oRecord.ApplyToGame(iPlayer);
        return true;
    }
    // The loaded bytes are checked whole before anything of the player's record or the game changes.
    const auto pLoaded = std::make_unique<GwSaveData>();
    // The size is tested first because SetBytes takes exactly s_uSize bytes, and IsValid can only
    // judge bytes that have been copied in.
    if (!CV_TEST(pTask->GetLoadedSize() == GwSaveData::s_uSize) ||
        !pLoaded->SetBytes(pTask->GetLoadedData(), pTask->GetLoadedSize()) || !CV_TEST(pLoaded->IsValid()))
    {
        return false;
    }
    // CopyFrom is no plain copy: the player's record keeps its own reserved bytes.
    oRecord.CopyFrom(*pLoaded);
    oRecord.ApplyToGame(iPlayer);
    return true;
}

void GwSave::ResetGameData(int iPlayer)
{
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
    // Without this refresh the record would still hold the state of the last load, reset or save.
    m_aSaveData[iPlayer].ReadFromGame(iPlayer);
    return m_aSaveData[iPlayer].GetBytes();
}

GwSaveData& GwSave::GetSaveData(int iPlayer)
{
    return m_aSaveData[IsRecord(iPlayer) ? iPlayer : 0];
}
