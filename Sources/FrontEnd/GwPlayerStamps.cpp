/*
 * Builds and shows the small markers that tell which of two local players holds the menus: for
 * each player one stamp for message boxes and one for the open menu. Create fills the caller's
 * array from one shared Flash movie and leaves the stamps hidden. Update then picks the group to
 * show from the box and menu state that GwFrameHook reports, and the player from the input
 * manager. Unlink takes the stamps out of the HUD and empties the array.
 */
#include "Sources/FrontEnd/GwPlayerStamps.h"

#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelMessageBoxContainer.h"
#include "Sources/Engine/GwFrameHook.h"

using namespace Corvane;

namespace
{

constexpr const char* s_szStampMovie = "DATA:/GUI/FLASH/INGAME/RESULTS_STAMP.FLS";
constexpr int s_iTextFirstPlayerShort = 279; // 280 for the second player

// Within a player: the message-box stamp, then the menu stamp.
struct StampDesc
{
    const char* m_szName;
    Math::Vector2 m_vPosition;
    int m_iPivot;
    int m_iParentPivot;
};
// The first index is the player, the second the kind of stamp, in the same order as aSlots in
// CreatePair. The menu stamps mirror each other: x is 0.3 for the first player and -0.3 for the
// second.
constexpr StampDesc s_aStampDescs[2][2] = {
    {{"MessageBox stamp P1", {0.0f, 0.0f}, 5, 10}, {"Menu stamp P1", {0.3f, -0.25f}, 5, 5}},
    {{"MessageBox stamp P2", {0.0f, 0.0f}, 6, 9}, {"Menu stamp P2", {-0.3f, -0.25f}, 6, 6}},
};

// The box screens that take the stamps before box 0, in this order, when they are up.
constexpr int s_aStampTargetBoxes[] = {6, 4};

bool IsBoxShown(int iBox)
{
    const QelMessageBoxContainer* pBox = Game::MessageBoxManager::GetInstance().GetMessageBox(iBox);
    return pBox && pBox->IsShown();
}

// With boxes 6 and 4 both up the result is 6. Box 0 is the fallback and is returned without a
// check that it is up.
int FindTargetBox()
{
    for (const int iBox : s_aStampTargetBoxes)
    {
        if (IsBoxShown(iBox))
        {
            return iBox;
        }
    }
    return 0;
}

// A stamp already visible is left alone, so repeated updates do not call ShowRenderer again.
void ShowIfHidden(Graphics::FlashRenderer* pStamp)
{
    if (pStamp && !pStamp->IsVisible())
    {
        GwFrameHook::ShowRenderer(pStamp);
    }
}

void HideIfMade(Graphics::FlashRenderer* pStamp)
{
    if (pStamp)
    {
        GwFrameHook::HideRenderer(pStamp);
    }
}

// The stamp of the player holding the menus shows when bShown; both hide otherwise.
void ShowPlayerStamp(GwPlayerStamps::Stamps& aStamps, int iFirstSlot, bool bShown)
{
    // For a value other than 0 or 1 neither branch shows a stamp.
    const int iInputPlayer = Input::InputManager::GetInstance().GetCurrentInputPlayer();
    for (int iPlayer = 0; iPlayer < 2; ++iPlayer)
    {
        if (!bShown)
        {
            HideIfMade(aStamps[iFirstSlot + iPlayer].Get());
        }
        else if (iInputPlayer == iPlayer)
        {
            ShowIfHidden(aStamps[iFirstSlot + iPlayer].Get());
        }
    }
}

} // namespace

int GwPlayerStamps::Create(Stamps& aStamps)
{
    Core::StrongPtr<Graphics::FlashResource> pMovie;
    // A movie that fails to load is not reported as an error: the result is 0 and the array stays
    // as it was, which is why the show and hide helpers accept null.
    if (Graphics::FlashResourceManager::GetInstance().Load(Core::VirtualPath(s_szStampMovie), pMovie) != 0)
    {
        return 0;
    }
    for (int iPlayer = 0; iPlayer < 2; ++iPlayer)
    {
        if (const int iResult = CreatePair(aStamps, iPlayer, pMovie))
        {
            return iResult;
        }
    }
    for (const Core::StrongPtr<Graphics::FlashRenderer>& pStamp : aStamps)
    {
        pStamp->SetVisible(false);
    }
    return 0;
}

int GwPlayerStamps::CreatePair(Stamps& aStamps, int iPlayer,
                               const Core::StrongPtr<Graphics::FlashResource>& pMovie)
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_pFlashResource = pMovie;
    const std::u16string& sPlayer =
        Core::LocaleManager::GetInstance().GetString16(s_iTextFirstPlayerShort + iPlayer);
    const int aSlots[2] = {s_iMessageBoxStamp + iPlayer, s_iMenuStamp + iPlayer};
    for (int iStamp = 0; iStamp < 2; ++iStamp)
    {
        const StampDesc& oStamp = s_aStampDescs[iPlayer][iStamp];
        oDesc.m_oName = Core::StringId(oStamp.m_szName);
        oDesc.m_vPosition = oStamp.m_vPosition;
        oDesc.m_iPivot = oStamp.m_iPivot;
        oDesc.m_iParentPivot = oStamp.m_iParentPivot;
        Core::StrongPtr<Graphics::FlashRenderer> pStamp(new Graphics::FlashRenderer());
        if (const int iResult = pStamp->Create(oDesc))
        {
            return iResult;
        }
        // Without a text label of that name the stamp is still kept, just without the player's
        // text.
        if (auto* pLabel = Graphics::HudNodeCast<Graphics::HudTextLabel>(pStamp->GetSymbol("TXT_Player")))
        {
            pLabel->SetText(sPlayer);
        }
        aStamps[aSlots[iStamp]] = pStamp;
    }
    // Only the menu stamp joins the HUD list here; the message-box stamp gets its place from
    // AttachStamp in Update.
    QelGameContext::GetInstance().GetHudItemList(-1)->AddNode(aStamps[s_iMenuStamp + iPlayer]);
    return 0;
}

void GwPlayerStamps::Update(Stamps& aStamps)
{
    const bool bBoxShown = GwFrameHook::IsMessageBoxShown();
    if (bBoxShown)
    {
        // The target is looked up on each call, so when box 6 opens over box 0 the next call
        // attaches to box 6.
        if (QelMessageBoxContainer* pBox =
                Game::MessageBoxManager::GetInstance().GetMessageBox(FindTargetBox()))
        {
            pBox->AttachStamp(aStamps[s_iMessageBoxStamp].Get());
            pBox->AttachStamp(aStamps[s_iMessageBoxStamp + 1].Get());
        }
    }
    ShowPlayerStamp(aStamps, s_iMessageBoxStamp, bBoxShown);
    // A box takes precedence over the menu: with both open, only the message-box group is shown
    // and the menu group is hidden.
    ShowPlayerStamp(aStamps, s_iMenuStamp, GwFrameHook::IsMenuOpen() && !bBoxShown);
}

void GwPlayerStamps::Unlink(Stamps& aStamps)
{
    for (Core::StrongPtr<Graphics::FlashRenderer>& pStamp : aStamps)
    {
        if (pStamp)
        {
            pStamp->Unlink();
            // Clearing the pointer makes a second Unlink do nothing.
            pStamp = nullptr;
        }
    }
}
