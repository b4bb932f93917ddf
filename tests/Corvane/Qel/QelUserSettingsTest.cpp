// The engine's start-up reading of the user settings file into the renderer: the display and the passes
// as the options wrote them (the shadow choice 1-3 read as the deferred pass's 1, 3, 6), the renderer left
// as it was for what the file lacks, and a file that is no table text reported and ignored.

#include "Corvane/Qel/QelUserSettings.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/Graphics/VideoDevice.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Corvane;

namespace
{

class QelUserSettingsTest : public Core::Testing::EngineFixture
{
};

TEST_F(QelUserSettingsTest, TheFilesDisplayAndPassesGoToTheRenderer)
{
    const struct
    {
        const char* szFile; // null: no file
        bool bRead;
        int iWidth;
        int iRefresh;
        bool bFullscreen;
        bool bSSAO;
        int iShadows;
    } aCases[] = {
        {nullptr, true, 1280, 60, false, true, 3},
        {"Engine = { Device = { Width = 1024, Height = 768, Fullscreen = true, RefreshRate = 75 }, "
         "Renderer = { ActivateSSAO = false, ShadowQuality = 1 } }",
         true, 1024, 75, true, false, 1},
        {"Engine = { Renderer = { ShadowQuality = 2 } }", true, 1280, 60, false, true, 3},
        {"Engine = { Renderer = { ShadowQuality = 3 } }", true, 1280, 60, false, true, 6},
        {"Engine = { Renderer = { ShadowQuality = 6, ActivateSSAO = 'no' } }", true, 1280, 60, false, true,
         3},
        {"Engine = { Device = { Fullscreen = true } }", true, 1280, 60, true, true, 3},
        {"Engine = { Device = { Width = 1024, Height = 768 } }", true, 1280, 60, false, true, 3},
        {"Engine = { Device = { Width = -5, Height = 768, RefreshRate = 60, Fullscreen = true } }", true,
         1280, 60, true, true, 3},
        {"Engine = { Device = { Width = 1024 ", false, 1280, 60, false, true, 3},
        {"", true, 1280, 60, false, true, 3},
    };
    Game::Renderer& oRenderer = *QelGameContext::GetInstance().GetRenderer();
    const Core::Testing::QuietDataChecks oQuiet;
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szFile ? oCase.szFile : "no file");
        oRenderer.ResetDisplay();
        std::filesystem::remove(QelUserSettings::GetPath());
        if (oCase.szFile)
        {
            std::ofstream(QelUserSettings::GetPath()) << oCase.szFile;
        }
        EXPECT_EQ(QelUserSettings::ReadIntoRenderer(oRenderer), oCase.bRead);
        EXPECT_EQ(oRenderer.GetWidth(), oCase.iWidth);
        EXPECT_EQ(oRenderer.GetRefreshRate(), oCase.iRefresh);
        EXPECT_EQ(Graphics::VideoDevice::GetInstance().IsFullscreen(), oCase.bFullscreen);
        EXPECT_EQ(oRenderer.GetSSAORenderer()->IsEnabled(), oCase.bSSAO);
        EXPECT_EQ(oRenderer.GetDeferredRenderer()->GetShadowQuality(), oCase.iShadows);
        EXPECT_EQ(Core::DataCheck::GetReports().empty(), oCase.bRead);
        Core::DataCheck::ClearReports();
    }
}

} // namespace
