/*
 * Builds the text of a dump in one string that passes from helper to helper, each adding its own
 * section at the end, so the order of the calls in Build is the order of the sections. The state
 * is read from the game context, the GUI manager, the message box manager and the running engine
 * at the moment of the call. Write refuses a bad name before it builds anything, and the text is
 * complete before the file is opened.
 */
#include "Corvane/Qel/QelGuiDump.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/File.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Input/InputScript.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"

#include <cstdio>

namespace Corvane
{

namespace
{

// The getter comes in as a member pointer so that one loop serves both kinds of list. iFirst is -1
// for the HUD lists, which have one list more than there are players, and 0 for the lists placed
// in the world.
void AppendLists(std::string& sOut, const char* szKind, int iFirst,
                 Graphics::HudItemList* (Game::GameContext::*pfnList)(int))
{
    QelGameContext& oContext = QelGameContext::GetInstance();
    for (int iList = iFirst; iList < Game::GameContext::s_iHudPlayers; ++iList)
    {
        sOut += szKind;
        sOut += ' ' + std::to_string(iList) + '\n';
        // Each index from iFirst up must have a list, as the result is used without a null test.
        sOut += (oContext.*pfnList)(iList)->GetRoot()->DumpTree();
    }
}

// The open menus from the first opened to the current one.
void AppendMenus(std::string& sOut)
{
    const QelGuiManager& oGui = QelGuiManager::GetInstance();
    if (!oGui.HasCurrentMenu())
    {
        sOut += "menu none\n";
        return;
    }
    for (const QelGuiManager::OpenMenuEntry& oMenu : oGui.GetOpenMenus())
    {
        sOut += "menu ";
        Core::GuiLog::AppendQuoted(sOut, oMenu.m_sName);
        sOut += " item=" + std::to_string(oMenu.m_iItem);
        // Hidden is a single state of the manager, so each menu line of one dump shows the same
        // value.
        sOut += oGui.IsMenuHidden() ? " hidden=1\n" : " hidden=0\n";
    }
}

void AppendBoxes(std::string& sOut)
{
    const Game::MessageBoxManager& oBoxes = Game::MessageBoxManager::GetInstance();
    for (int iBox = 0; iBox < Game::MessageBoxManager::s_iBoxCount; ++iBox)
    {
        const QelMessageBoxContainer* pBox = oBoxes.GetMessageBox(iBox);
        // A box keeps its own index when others are not shown: with only box 2 up, the dump has
        // "box 2" and no line for 0 or 1.
        if (pBox != nullptr && pBox->IsShown())
        {
            sOut += "box " + std::to_string(iBox) + ' ';
            Core::GuiLog::AppendQuoted(sOut, pBox->GetName());
            sOut += '\n';
            sOut += pBox->GetRoot()->DumpTree();
        }
    }
}

} // namespace

std::string QelGuiDump::Build(const std::string& sName)
{
    const QelGameContext& oContext = QelGameContext::GetInstance();
    char szTime[64];
    // The leading space parts this from the quoted name: frame 120 at 2 seconds gives " frames=120
    // time=2.000".
    std::snprintf(szTime, sizeof(szTime), " frames=%lld time=%.3f\n", oContext.GetFrameIndex(),
                  oContext.GetTime());
    std::string sOut = "dump ";
    Core::GuiLog::AppendQuoted(sOut, sName);
    sOut += szTime;
    AppendLists(sOut, "hud", -1, &Game::GameContext::GetHudItemList);
    AppendLists(sOut, "hud3d", 0, &Game::GameContext::GetHud3DItemList);
    AppendMenus(sOut);
    AppendBoxes(sOut);
    sOut += "game\n";
    if (const Game::GameEngine* pEngine = Game::GameEngine::GetInstance())
    {
        pEngine->AppendGuiDump(sOut);
    }
    return sOut;
}

int QelGuiDump::Write(const std::string& sName)
{
    // The name becomes part of a file path, so it is tested before it is used for one.
    if (!CV_TEST(Input::InputScript::IsDumpName(sName)))
    {
        return CV_E_FAILED;
    }
    const std::string sDump = Build(sName);
    Core::File oFile(Core::FileSystemController::GetInstance().GetProfileFolder() / (sName + ".txt"));
    // Release is called only after a Write that succeeded, and its failure counts as a failed dump
    // too.
    if (!oFile.Write(sDump.data(), sDump.size()) || oFile.Release() != 0)
    {
        std::fprintf(stderr, "engine: the GUI dump %s could not be written\n", oFile.GetTarget().c_str());
        return CV_E_FAILED;
    }
    return CV_OK;
}

} // namespace Corvane
