// A build of the game for the save tests: the real process entry, plus one component that, in its first
// frame, does what its "Mode" asks:
//   "save"        puts recognisable values into the game and autosaves both players;
//   "killed-save" puts other values into the game and autosaves player 0, but the process ends after the
//                 new save's temporary file is written and before it is renamed over the old save;
//   "race"        puts a best lap and statistics into the game and ends the level's race, whose results
//                 save the profile; the race's state after it goes into "result.txt" beside the result;
//   "load"        loads both players' saves and writes what the game would save now ("readback<n>.bin")
//                 and what the load applied ("applied.txt") into the profile folder.

#include "Common/Racing/Race/RcRace.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/ComponentCreator.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Input/InputManager.h"
#include "Sources/Engine/AppMain.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Save/GwSave.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

using namespace Corvane;

namespace
{

bool s_bEndBeforeRename = false;
constexpr int s_iEndedBeforeRename = 3;

// Values a fresh game never holds, in every part of both players' records.
void PutValuesIntoTheGame(int iSeed)
{
    GwGameEngine& oEngine = *g_pGwGameEngine;
    for (int iPlayer = 0; iPlayer < 2; ++iPlayer)
    {
        const int iValue = iSeed + 10 * iPlayer;
        PlayerProgress& oProgress = oEngine.m_aPlayerProgress[iPlayer];
        oProgress.m_iCounter1 = iValue + 1;
        oProgress.m_iCounter2 = iValue + 2;
        oProgress.m_iCounter3 = iValue + 3;
        oProgress.m_iCounter4 = iValue + 4;
        oProgress.m_iCounter5 = iValue % 6;
        oProgress.m_aMarks[iValue % 6] = 1;
        oProgress.m_aUnlocked[iValue % 50] = 1;
        PlayerStatistics& oStats = oEngine.m_aPlayerStats[iPlayer];
        oStats.m_fTimeSpentRacing = 60.5f * iValue;
        oStats.m_fDistanceDriven = 1000.25f * iValue;
        oStats.m_aRacesPerCircuitTrack[iValue % 13][iValue % 9] = iValue;
        oStats.m_iCreditsSpent = -iValue;
        oStats.m_uOnlineWins = iValue;
        g_pGwRaceManager->m_aBestLapTimes[iPlayer][0][0] = 90000 + iValue;
        g_pGwRaceManager->m_aBestLapTimes[iPlayer][12][8] = 1000 + iValue;
        // The championship's part, whose owner does not keep it yet, travels as the record's own bytes.
        GwByteBlock oRecord = oEngine.m_pSave->GetSaveData(iPlayer).GetBlock();
        oRecord.WriteI32(GwSaveData::s_uOffsetChampionship + GwSaveData::s_uBlockCredits, 1000 * iValue);
    }
    g_pGwRaceManager->m_auChosenColorPreset[iSeed % 6] = 1;
    g_pGwRaceManager->m_auCustomMaskIndex[iSeed % 6] = 1;
    g_pGwRaceManager->SetKeyBinding(2, 0xC8);
    g_pGwRaceManager->ApplyKeyBindings();
    GwSaveData& oFirst = oEngine.m_pSave->GetSaveData(0);
    oFirst.SetVolume(2, 6);
    oFirst.SetVolume(1, 3);
    oFirst.SetVolume(0, iSeed % 13);
    oFirst.SetVibration(10);
    oEngine.m_pSave->GetSaveData(1).SetVibration(5);
}

void WriteReadback()
{
    const std::filesystem::path oFolder = Core::FileSystemController::GetInstance().GetProfileFolder();
    GwSave& oSave = *g_pGwGameEngine->m_pSave;
    for (int iPlayer = 0; iPlayer < 2; ++iPlayer)
    {
        std::ofstream oStream(oFolder / ("readback" + std::to_string(iPlayer) + ".bin"), std::ios::binary);
        oStream.write(reinterpret_cast<const char*>(oSave.PrepareSaveData(iPlayer)),
                      static_cast<std::streamsize>(oSave.GetSaveDataSize()));
    }
    const Input::InputManager& oInput = Input::InputManager::GetInstance();
    const PlayerStatistics& oStats = g_pGwGameEngine->m_aPlayerStats[0];
    std::ofstream(oFolder / "applied.txt")
        << "master " << Audio::AudioDriver::GetInstance()->GetMasterVolume() << " bus1 "
        << Audio::AudioDriver::GetInstance()->GetBusVolume(1) << " pad0 " << oInput.GetVibrationScale(0)
        << " pad1 " << oInput.GetVibrationScale(1) << " best " << g_pGwRaceManager->GetPlayerBestTime(0)
        << " key2 " << g_pGwRaceManager->GetKeyBinding(2) << " races " << oStats.m_uRacesRun << " distance "
        << oStats.m_fDistanceDriven << "\n";
}

// A race that ends with a new best lap and one more race in the statistics.
int EndTheRace()
{
    RcRace* pRace = g_pGwRaceManager->GetCurrentRace();
    if (pRace == nullptr)
    {
        return 1;
    }
    g_pGwRaceManager->m_aBestLapTimes[0][0][0] = 83045;
    PlayerStatistics& oStats = g_pGwGameEngine->m_aPlayerStats[0];
    oStats.m_uRacesRun = 4;
    oStats.m_fDistanceDriven = 2500.5f;
    pRace->SetState(E_RACE_STATE_RACE_OVER);
    g_pGwRaceManager->RecordRaceResults();
    return pRace->GetState() == E_RACE_STATE_RESULTS ? 0 : 2;
}

int RunMode(const std::string& sMode)
{
    GwSave& oSave = *g_pGwGameEngine->m_pSave;
    if (sMode == "save")
    {
        PutValuesIntoTheGame(7);
        const int iFirst = oSave.AutoSave(0, true);
        return iFirst != 0 ? iFirst : oSave.AutoSave(1, true);
    }
    if (sMode == "killed-save")
    {
        PutValuesIntoTheGame(21);
        s_bEndBeforeRename = true;
        return oSave.AutoSave(0, true);
    }
    if (sMode == "race")
    {
        return EndTheRace();
    }
    if (sMode == "load")
    {
        oSave.InitGame();
        const int iFirst = oSave.LoadAutoSave(0);
        const int iSecond = oSave.LoadAutoSave(1);
        WriteReadback();
        return iFirst != 0 ? iFirst : iSecond;
    }
    return 1;
}

class SaveProbe : public GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(SaveProbe, Corvane::GameServices::Component);

public:
    explicit SaveProbe(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc = {})
        : Component(oOwner, oDesc)
    {
    }
    int PostObjectInit(Game::GameContext&) override
    {
        RegisterCallback(GameServices::E_CALLBACK_MANAGE);
        return 0;
    }
    int Manage(Game::GameContext&) override
    {
        if (!m_bDone)
        {
            m_bDone = true;
            const int iResult = RunMode(m_sMode);
            std::ofstream(Core::FileSystemController::GetInstance().GetProfileFolder() / "result.txt")
                << iResult;
            Game::GameEngine::GetInstance()->QuitToMain();
        }
        return 0;
    }

private:
    std::string m_sMode;
    bool m_bDone = false;
};

void SaveProbe::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<std::string>("Mode", &SaveProbe::m_sMode));
}

} // namespace

// Every rename of the process comes here: the atomic file writer's last step, which the "killed-save" mode
// never lets happen.
extern "C" int rename(const char* szFrom, const char* szTo) noexcept
{
    if (s_bEndBeforeRename)
    {
        ::_exit(s_iEndedBeforeRename);
    }
    return ::renameat(AT_FDCWD, szFrom, AT_FDCWD, szTo);
}

int main(int iArgc, char** pArgv)
{
    GameServices::ObjectFactory::GetInstance().RegisterComponentIntern(
        new GameServices::ComponentCreator<SaveProbe>(), "SaveProbe");
    GenericStartupParameters oParameters;
    return RunGuarded(iArgc, pArgv, oParameters);
}
