/*
 * Adds the HUD to the base fixture's track. SetUp prepares the files and then hands over to
 * RaceTrack::SetUp, which calls back into DressRace before it starts the race actor. DressRace
 * fills m_pHud, and BindPanels and ManageHud dereference it without a check, so both have to wait
 * until SetUp is over.
 */
#include "tests/Support/Racing/HudTrack.h"

#include "Common/Racing/Race/RcRace.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/BankSound.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Racing/HudData.h"

#include <memory>

using namespace Corvane;

void HudTrack::SetUp()
{
    // The files have to be in their final state before RaceTrack::SetUp, because the HUD is
    // created and started inside that call.
    HudData::CopyInto(m_oData, GetSampleData());
    ChangeData();
    RaceTrack::SetUp();
    m_pRaceManager->SetCurrentRace(m_pRace);
}

void HudTrack::TearDown()
{
    RaceTrack::TearDown();
    HudData::Forget();
}

// The engine's services the HUD takes are there by the time the race actor starts.
void HudTrack::DressRace(GameServices::Actor& oRaceActor)
{
    if (Audio::AudioDriver::GetInstance() == nullptr)
    {
        Audio::AudioDriver::CreateInstance();
    }
    HudData::LoadTexts();
    auto* pBank = static_cast<GameServices::BankSound*>(
        oRaceActor.AddComponent(std::make_unique<GameServices::BankSound>(oRaceActor)));
    pBank->m_vSounds = {"DATA:/SOUNDS/RACE/GUI_GAMEOVER.CAF", "DATA:/SOUNDS/MENU/S_MENU_REWARD_02.CAF",
                        "DATA:/SOUNDS/RACE/GUI_MEDAL.CAF", "DATA:/SOUNDS/RACE/GUI_TIME_INFO.CAF",
                        "DATA:/SOUNDS/MENU/E_MENU_WHOOSH_01.CAF"};
    // The actor owns the HUD; m_pHud just borrows it.
    m_pHud = static_cast<RcHUD*>(
        oRaceActor.AddComponent(std::make_unique<RcHUD>(oRaceActor, GameServices::CreationDesc())));
}

void HudTrack::BindPanels()
{
    m_pHud->Start(QelGameContext::GetInstance());
    m_pHud->Reset();
}

void HudTrack::ManageHud()
{
    m_pHud->Manage(QelGameContext::GetInstance());
}
