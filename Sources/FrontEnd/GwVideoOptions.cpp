/*
 * Keeps a pending choice of video settings apart from what the renderer runs with. Opening the
 * page lists the display modes as text and copies the engine's state into pending and saved
 * values; the page's steps then change the pending ones alone. Validation hands them to the
 * renderer and pops a box, whose answers either write them to the settings file or put the saved
 * ones back. A mode is kept as its text and parsed again when its numbers are needed, so the
 * printing and scanning formats must stay the same.
 */
#include "Sources/FrontEnd/GwVideoOptions.h"

#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/File.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/Graphics/VideoDevice.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelLuaArray.h"
#include "Corvane/Qel/QelUserSettings.h"
#include "Sources/Engine/MemberCallback.h"
#include "Sources/FrontEnd/MenuText.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

using namespace Corvane;

namespace
{

Game::Renderer& GetRenderer()
{
    return *QelGameContext::GetInstance().GetRenderer();
}

std::u16string YesNo(bool bYes)
{
    return MenuText(bYes ? "GUI_YES" : "GUI_NO");
}

// The whole file, or an empty text when there is none; false when it exists but cannot be read.
bool ReadWholeFile(const std::filesystem::path& oPath, std::string& sOut)
{
    std::error_code oError;
    // A check that fails with an error also gives false, so it counts as a missing file; the
    // overload with an error code keeps it from throwing.
    if (!std::filesystem::exists(oPath, oError))
    {
        sOut.clear();
        return true;
    }
    std::ifstream oFile(oPath, std::ios::binary);
    sOut.assign(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
    // The iterators read the stream's buffer and leave its state flags alone, so a file that could
    // not be opened still has its fail bit set here and gives false.
    return oFile.good() || oFile.eof();
}

} // namespace

// Groups the engine's quality numbers: 0 to 2 is low, 3 to 5 medium, and what is left, 6 and up or
// a negative number, is high.
int GwVideoOptions::ShadowChoiceOf(int iQuality)
{
    if (iQuality >= 0 && iQuality <= 2)
    {
        return E_SHADOW_LOW;
    }
    return iQuality >= 3 && iQuality <= 5 ? E_SHADOW_MEDIUM : E_SHADOW_HIGH;
}

// Gives one number per group, 1, 3 or 6, which ShadowChoiceOf maps back to the same choice. The
// way round can still change a quality: 2 reads as low and is applied as 1.
int GwVideoOptions::ShadowQualityOf(int iChoice)
{
    return iChoice == E_SHADOW_LOW ? 1 : iChoice == E_SHADOW_MEDIUM ? 3 : 6;
}

// The pending values are copied to the saved ones last, so a later revert returns to the state
// found by this call. Calling it again drops a pending choice.
void GwVideoOptions::InitVideoOptions()
{
    m_bInitialised = true;
    m_vModeNames.clear();
    m_iSelectedMode = 0;
    Graphics::VideoDevice& oDevice = Graphics::VideoDevice::GetInstance();
    const Graphics::VideoMode& oCurrent = oDevice.GetCurrentMode();
    if (const Graphics::VideoAdapter* pAdapter = oDevice.GetAdapter(0))
    {
        for (int i = pAdapter->GetVideoModeCount() - 1; i >= 0; --i)
        {
            const Graphics::VideoMode& oMode = pAdapter->GetVideoMode(i);
            // Modes of other depths are left out, so a position in the name list is not the
            // adapter's mode number.
            if (oMode.m_iBitsPerPixel != 32)
            {
                continue;
            }
            char szName[64];
            std::snprintf(szName, sizeof(szName), "%dx%d %d Hz", oMode.m_iWidth, oMode.m_iHeight,
                          oMode.m_iRefreshRate);
            if (oMode.m_iWidth == oCurrent.m_iWidth && oMode.m_iHeight == oCurrent.m_iHeight &&
                oMode.m_iRefreshRate == oCurrent.m_iRefreshRate)
            {
                // The name is not in the list yet, so the size is the position it is about to get.
                // When no listed mode matches the display, position 0 stays selected.
                m_iSelectedMode = static_cast<int>(m_vModeNames.size());
            }
            m_vModeNames.emplace_back(szName);
        }
    }
    m_bFullscreen = oDevice.IsFullscreen();
    m_iShadowChoice = ShadowChoiceOf(GetRenderer().GetDeferredRenderer()->GetShadowQuality());
    m_bSSAO = GetRenderer().GetSSAORenderer()->IsEnabled();
    m_iSavedMode = m_iSelectedMode;
    m_bSavedFullscreen = m_bFullscreen;
    m_iSavedShadowChoice = m_iShadowChoice;
    m_bSavedSSAO = m_bSSAO;
}

// Parses the listed text back: "1280x720 60 Hz" gives 1280, 720 and 60. All three numbers must be
// read; a bad index leaves the output untouched.
bool GwVideoOptions::ReadMode(int iIndex, Mode& oOut) const
{
    if (iIndex < 0 || iIndex >= static_cast<int>(m_vModeNames.size()))
    {
        return false;
    }
    return std::sscanf(m_vModeNames[static_cast<std::size_t>(iIndex)].c_str(), "%dx%d %d Hz", &oOut.m_iWidth,
                       &oOut.m_iHeight, &oOut.m_iRefreshRate) == 3;
}

void GwVideoOptions::ApplyPasses(Game::Renderer& oRenderer, bool bSSAO, int iShadowChoice)
{
    oRenderer.GetSSAORenderer()->SetEnabled(bSSAO);
    oRenderer.GetDeferredRenderer()->SetShadowQuality(ShadowQualityOf(iShadowChoice));
}

int GwVideoOptions::ValidateVideoOptions()
{
    Mode oMode;
    if (!ReadMode(m_iSelectedMode, oMode))
    {
        return 0;
    }
    Game::Renderer& oRenderer = GetRenderer();
    // Compares with what the renderer and the device report now, not with the saved values. The
    // shadow choice is turned into a quality first, since that is what the renderer reports.
    const bool bChanged =
        oRenderer.GetRefreshRate() != oMode.m_iRefreshRate || oRenderer.GetHeight() != oMode.m_iHeight ||
        oRenderer.GetWidth() != oMode.m_iWidth ||
        m_bFullscreen != Graphics::VideoDevice::GetInstance().IsFullscreen() ||
        ShadowQualityOf(m_iShadowChoice) != oRenderer.GetDeferredRenderer()->GetShadowQuality();
    if (!bChanged && m_bSSAO == oRenderer.GetSSAORenderer()->IsEnabled())
    {
        return 0;
    }
    oRenderer.SetDisplayMode(oMode.m_iWidth, oMode.m_iHeight, oRenderer.GetFormat(), oMode.m_iRefreshRate,
                             m_bFullscreen);
    // After a failed apply the passes keep their settings and no box is popped.
    if (!CV_TEST(oRenderer.Apply() == 0))
    {
        return 0;
    }
    ApplyPasses(oRenderer, m_bSSAO, m_iShadowChoice);
    using Callback = Core::StrongPtr<Core::CallbackBase>;
    // Both answers call back into this object, so it has to outlive the box.
    Game::MessageBoxManager::GetInstance().PopMessageBox(
        s_szBoxName, 0, Callback(new MemberCallback<GwVideoOptions>(this, &GwVideoOptions::KeepVideoOptions)),
        Callback(new MemberCallback<GwVideoOptions>(this, &GwVideoOptions::RevertVideoOptions)));
    return 0;
}

std::u16string GwVideoOptions::GetResolutionName() const
{
    if (m_iSelectedMode < 0 || m_iSelectedMode >= static_cast<int>(m_vModeNames.size()))
    {
        return u"";
    }
    return Core::Utf8ToUtf16(m_vModeNames[static_cast<std::size_t>(m_iSelectedMode)]);
}

void GwVideoOptions::IncrementResolutionIndex()
{
    if (!m_vModeNames.empty())
    {
        // The remainder wraps the last position: with 5 modes, 4 becomes 5 % 5 = 0.
        m_iSelectedMode = (m_iSelectedMode + 1) % static_cast<int>(m_vModeNames.size());
    }
}

void GwVideoOptions::DecrementResolutionIndex()
{
    if (!m_vModeNames.empty())
    {
        // Position 0 is first replaced by the count, so with 5 modes it steps to 4 and not to -1.
        m_iSelectedMode =
            (m_iSelectedMode == 0 ? static_cast<int>(m_vModeNames.size()) : m_iSelectedMode) - 1;
    }
}

std::u16string GwVideoOptions::GetFullScreenState() const
{
    return YesNo(m_bFullscreen);
}

std::u16string GwVideoOptions::GetSSAOState() const
{
    return YesNo(m_bSSAO);
}

std::u16string GwVideoOptions::GetSQualityState() const
{
    static const char* const s_aszNames[] = {"GUI_OPTION_LOW", "GUI_OPTION_MEDIUM", "GUI_OPTION_HIGH"};
    // The choices start at 1, hence the shift to a table index. The choice has to stay between low
    // and high; the two steps below wrap inside that range.
    return MenuText(s_aszNames[m_iShadowChoice - E_SHADOW_LOW]);
}

void GwVideoOptions::IncrementSQualityIndex()
{
    m_iShadowChoice = m_iShadowChoice == E_SHADOW_HIGH ? E_SHADOW_LOW : m_iShadowChoice + 1;
}

void GwVideoOptions::DecrementSQualityIndex()
{
    m_iShadowChoice = m_iShadowChoice == E_SHADOW_LOW ? E_SHADOW_HIGH : m_iShadowChoice - 1;
}

void GwVideoOptions::AppendGuiDump(std::string& sOut) const
{
    if (!m_bInitialised)
    {
        return;
    }
    const std::pair<const char*, std::u16string> aFields[] = {{"video mode=", GetResolutionName()},
                                                              {" fullscreen=", GetFullScreenState()},
                                                              {" shadows=", GetSQualityState()},
                                                              {" ssao=", GetSSAOState()}};
    for (const auto& [szName, sValue] : aFields)
    {
        sOut += szName;
        Core::GuiLog::AppendQuoted(sOut, Core::Utf16ToUtf8(sValue));
    }
    sOut += "\n";
}

// Edits the table parsed from the old text instead of starting a new one, so the engine's entries
// that are not set here stay in it.
bool GwVideoOptions::BuildSettingsText(const std::string& sOld, const Mode& oMode, std::string& sOut) const
{
    QelLuaArray oFile;
    if (!oFile.Build(sOld))
    {
        return false;
    }
    QelLuaArray& oEngine = oFile["Engine"];
    oEngine["Device"]["Width"] = oMode.m_iWidth;
    oEngine["Device"]["Height"] = oMode.m_iHeight;
    oEngine["Device"]["Fullscreen"] = m_bFullscreen;
    oEngine["Device"]["RefreshRate"] = oMode.m_iRefreshRate;
    oEngine["Renderer"]["ActivateSSAO"] = m_bSSAO;
    oEngine["Renderer"]["ShadowQuality"] = m_iShadowChoice;
    // Only the engine's table and the user's own settings are written back.
    sOut = oEngine.LineDump("Engine");
    if (const QelLuaArray* pUser = oFile.Find("UserSettings"); pUser && !pUser->Empty())
    {
        sOut += pUser->Dump("UserSettings");
    }
    return true;
}

bool GwVideoOptions::WriteUserSettings()
{
    Mode oMode;
    std::string sOld;
    std::string sNew;
    const std::filesystem::path oPath = QelUserSettings::GetPath();
    // The checks stop at the first failure, and the new text is complete before the file object
    // below is made.
    if (!CV_TEST(ReadMode(m_iSelectedMode, oMode)) || !CV_TEST(ReadWholeFile(oPath, sOld)) ||
        !BuildSettingsText(sOld, oMode, sNew))
    {
        return false;
    }
    Core::File oFile(oPath);
    // The release runs after a good write and its result counts too, so a failure at that point is
    // not taken for success.
    return CV_TEST(oFile.Write(sNew.data(), sNew.size()) && oFile.Release() == 0);
}

// The saved index stays valid because InitVideoOptions alone rebuilds the mode list, and it sets
// the index as well. Without a readable saved mode the display is left as it is and just the
// passes go back.
void GwVideoOptions::RevertVideoOptions()
{
    Mode oMode;
    Game::Renderer& oRenderer = GetRenderer();
    if (ReadMode(m_iSavedMode, oMode))
    {
        oRenderer.SetDisplayMode(oMode.m_iWidth, oMode.m_iHeight, oRenderer.GetFormat(), oMode.m_iRefreshRate,
                                 m_bSavedFullscreen);
        oRenderer.Apply();
    }
    ApplyPasses(oRenderer, m_bSavedSSAO, m_iSavedShadowChoice);
}
