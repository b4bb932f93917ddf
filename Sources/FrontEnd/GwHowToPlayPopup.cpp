/*
 * Shows a Flash screen as a modal popup with an asynchronous close. Build makes the screen once,
 * Show takes the input and plays it, and Hide starts the closing clip. The input goes back in
 * OnClosed, when that clip has ended, and not in Hide.
 */
#include "Sources/FrontEnd/GwHowToPlayPopup.h"

#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Sources/Engine/MemberResultCallback.h"
#include "Sources/FrontEnd/FlashMovieLoader.h"

using namespace Corvane;

namespace
{

// The other pad's screen, which packaging keeps beside this one.
constexpr const char* s_aPackedFiles[] = {
    "DATA:/GUI/FLASH/MENUS/SubMenu_Options_Pad_PS3.FLS",
    "DATA:/GUI/FLASH/MENUS/SubMenu_Options_Pad_PS3/SubMenu_Options_Pad_PS3.CTX",
    "DATA:/GUI/FLASH/MENUS/SubMenu_Options_Pad_PS3/SubMenu_Options_Pad_PS3.CSK",
};
const Math::Vector2 s_vPosition(0.12f, 0.07f);
const Math::Vector2 s_vScale(1.3f, 1.3f);

} // namespace

GwHowToPlayPopup::~GwHowToPlayPopup()
{
    // There is no root when Build was not called or failed.
    if (Graphics::FlashRenderer* pRenderer = GetRoot())
    {
        pRenderer->Stop();
        pRenderer->Unlink();
    }
}

int GwHowToPlayPopup::Build()
{
    for (const char* szFile : s_aPackedFiles)
    {
        Core::FileSystemController::GetInstance().DeclareOpenFileForPacLog(szFile);
    }
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("HowToPlay");
    Core::StrongPtr<Graphics::FlashRenderer> pRenderer;
    if (const int iResult = FlashMovieLoader::CreateRenderer(s_szMovie, oDesc, pRenderer))
    {
        return iResult;
    }
    // Stopped and hidden before it becomes the root, so nothing shows until Show.
    pRenderer->Stop();
    pRenderer->SetVisible(false);
    SetRoot(pRenderer);
    return 0;
}

void GwHowToPlayPopup::Show(const Callback& pOnClosed)
{
    Graphics::FlashRenderer* pRenderer = GetRoot();
    // Tested before the input is taken: without a screen there would be no closing clip to give
    // the input back.
    if (!pRenderer)
    {
        return;
    }
    TakeInput(this);
    QelGameContext::GetInstance().GetHudItemList(-1)->AddNode(pRenderer);
    pRenderer->SetPosition(s_vPosition);
    pRenderer->SetScale(s_vScale);
    pRenderer->SetPivots(0, 0);
    Present(pOnClosed);
    pRenderer->AutoPlay(s_szShownClip);
}

void GwHowToPlayPopup::Hide()
{
    if (Graphics::FlashRenderer* pRenderer = GetRoot())
    {
        // The closing clip ends later, and until then this popup still holds the GUI's input.
        pRenderer->SmoothStop(s_szClosingClip, Callback(new MemberResultCallback<GwHowToPlayPopup>(
                                                   this, &GwHowToPlayPopup::OnClosed)));
    }
}

int GwHowToPlayPopup::OnClosed()
{
    // The input is returned before Dismiss, so the callback given to Show finds it released.
    GiveInputBack(this);
    Dismiss();
    return 0;
}

void GwHowToPlayPopup::UpdateInput()
{
    // Polled while the popup has the input; Validate goes through Hide, the same close that other
    // callers use.
    if (QelGuiManager::IsValidateInput())
    {
        QelGuiManager::GetInstance().PlayValidateSound();
        Hide();
    }
}
