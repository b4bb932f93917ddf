#include "Sources/Race/RaceTruckSpawner.h"

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Race/RacerTruckSetups.h"
#include "Sources/Showroom/HvShowRoomChoices.h"
#include "Sources/Showroom/HvVehicle.h"
#include "Sources/Truck/GwVehicle.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>

using namespace Corvane;
using GameServices::Actor;
using GameServices::ObjectFactory;

namespace
{

using Manager = GwRaceManager;

constexpr const char* s_aTruckTemplates[Manager::s_uModelCount] = {
    "TRUCK_COE_01", "TRUCK_COE_02", "TRUCK_COE_03", "TRUCK_LN_01", "TRUCK_LN_02", "TRUCK_LN_03"};
constexpr const char* s_aShowroomTemplates[] = {"BRISA_K220", "OLD_BRISA_K220", "TORVO_Q16_2014",
                                                "TORVO_Q16_1969"};
constexpr std::size_t s_uShowroomCar = 2;    // the template every showroom car is cloned from
constexpr std::size_t s_uShowroomSecond = 3; // a local player's car's second model
constexpr const char* s_szScene = "InGame";
constexpr int s_iTeamRaceMode = 3;

Actor* FindActor(const char* szName)
{
    return ObjectFactory::GetActorByName(Core::StringId(szName));
}

// The text i keys after the key; keys of a numbered series follow each other.
std::u16string GetNumberedText(const char* szFirstKey, std::uint32_t uOffset)
{
    const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    return oTexts.GetString16(oTexts.GetLocaId(Core::StringId(szFirstKey)) + static_cast<int>(uOffset));
}

std::wstring ToWide(const std::u16string& sText)
{
    return std::wstring(sText.begin(), sText.end());
}

GwNetworkManager* GetSession()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    return pEngine != nullptr && pEngine->IsInNetworkSession() && g_pGwGameEngine != nullptr
               ? g_pGwGameEngine->m_pNetworkManager
               : nullptr;
}

// A peer's name for a slot that has one: a slot below 4 with an assigned peer, named as the session's slot
// holds it (the peer's own truck message names it).
const std::u16string* FindPeerName(const GwNetworkManager* pSession, std::uint32_t uSlot)
{
    const NetworkPlayerSlot* pSlot =
        pSession != nullptr ? pSession->GetSlot(static_cast<int>(uSlot)) : nullptr;
    return pSlot != nullptr && pSlot->IsOccupied() ? &pSlot->m_sName : nullptr;
}

// A local player's name outside a network session: the profile's with one local player, the numbered
// player text with two.
std::u16string GetLocalPlayerName(const Manager& oManager, std::uint32_t uRacer)
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    const Game::ProfileBase* pProfile = pEngine != nullptr ? pEngine->GetProfile() : nullptr;
    if (oManager.m_uLocalPlayerCount == 1 && pProfile != nullptr)
    {
        return pProfile->GetPlayerName(static_cast<int>(uRacer));
    }
    return GetNumberedText("STD_PLAYER_1", uRacer);
}

// The contender of a championship race's slot, by the championship's own driver records.
std::u16string GetContenderName(std::uint32_t uSlot)
{
    const GwChampionshipManager* pChampionship = g_pGwChampionshipManager;
    const ChampionshipContender* pContender =
        pChampionship != nullptr
            ? pChampionship->GetContender(pChampionship->GetCurrentRaceContender(static_cast<int>(uSlot)))
            : nullptr;
    return pContender != nullptr ? pContender->m_sName : std::u16string();
}

struct RacerNames
{
    std::u16string sDisplay;
    std::u16string sShort;
};

RacerNames GetRacerNames(const Manager& oManager, std::uint32_t uRacer, std::uint32_t uSlot,
                         const GwNetworkManager* pSession)
{
    const bool bLocal = pSession == nullptr && uRacer < oManager.m_uLocalPlayerCount;
    const std::u16string* pPeerName = FindPeerName(pSession, uSlot);
    RacerNames oNames;
    if (oManager.m_eSessionType == E_SESSION_TYPE_CHAMPIONSHIP)
    {
        oNames.sDisplay = GetContenderName(uSlot);
    }
    else if (bLocal)
    {
        oNames.sDisplay = GetLocalPlayerName(oManager, uRacer);
    }
    else if (pPeerName != nullptr)
    {
        oNames.sDisplay = *pPeerName;
    }
    else
    {
        oNames.sDisplay = GetNumberedText("RACER_NAME_1", uSlot);
    }
    oNames.sShort = pPeerName != nullptr ? *pPeerName
                    : bLocal             ? GetLocalPlayerName(oManager, uRacer)
                                         : GetNumberedText("RACER_SHORT_NAME_1", uSlot);
    return oNames;
}

// The clone comes out active; a clone made after the level started catches up with its Start then. A truck
// knows its racer before it starts, so that it binds the body parts of that racer's body.
Actor* CloneActive(const Actor& oTemplate, const std::string& sName, Actor& oScene,
                   std::uint8_t uRacerIndex = GwVehicle::s_uNoRacer)
{
    Actor* pClone = ObjectFactory::GetInstance().CloneActor(oTemplate, Core::StringId(sName), &oScene, true);
    GwVehicle* pTruck = pClone != nullptr ? pClone->GetComponent<GwVehicle>() : nullptr;
    if (pTruck != nullptr)
    {
        pTruck->m_uRacerIndex = uRacerIndex;
    }
    if (pClone != nullptr && pClone->IsInactive())
    {
        pClone->SetInactive(false);
        if (oScene.IsRunning() && !pClone->IsRunning())
        {
            pClone->Start();
        }
    }
    return pClone;
}

} // namespace

std::string RaceTruckSpawner::MakeActorName(const std::u16string& sDisplayName, std::uint32_t uSlot)
{
    const std::string sText = Core::Utf16ToUtf8(sDisplayName);
    std::string sName;
    for (const char c : sText)
    {
        const bool bKept = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
        if (bKept && static_cast<unsigned char>(c) < 0x80 && sName.size() < s_uMaxActorName)
        {
            sName += c;
        }
    }
    std::string sSuffix = "_";
    sSuffix += std::to_string(uSlot);
    if (sName.empty() || sName != sText || FindActor(sName.c_str()) != nullptr)
    {
        sName = (sName.empty() ? std::string("Racer") : sName) + sSuffix;
    }
    // Another actor may carry the slotted name already (a level actor, an earlier clone): the slot again.
    while (FindActor(sName.c_str()) != nullptr)
    {
        sName += sSuffix;
    }
    return sName;
}

struct RaceTruckSpawner::SpawnContext
{
    Manager& oManager;
    std::array<Actor*, Manager::s_uModelCount> apTemplates{};
    Actor* pScene = nullptr;
    GwNetworkManager* pSession = nullptr;
    std::array<bool, Manager::s_uMaxRacers> abSlotUsed{};
};

// A network race's field is the host's grid: a game that still counted a player the host had already
// dropped (a peer refused as it got ready) would look past the grid's end and spawn nobody. Without a grid
// the field stays, and the first racer's missing entry is reported.
void RaceTruckSpawner::LimitToHostsGrid(GwRaceManager& oManager, const GwNetworkManager* pSession)
{
    const std::uint32_t uGridRacers = pSession != nullptr ? pSession->GetGridRacerCount() : 0;
    if (uGridRacers != 0)
    {
        oManager.m_uRacerCount = std::min(oManager.m_uRacerCount, uGridRacers);
    }
}

// A network race's grid order names the slot: an entry past the set-ups, or one already spawned, is refused
// (reported).
bool RaceTruckSpawner::FindNetworkSlot(const SpawnContext& oContext, std::uint32_t uRacer,
                                       std::uint32_t& uSlot)
{
    const std::uint32_t uPosition = oContext.oManager.m_uRacerCount - 1 - uRacer;
    uSlot = uPosition < GwNetworkManager::s_iGridSize ? oContext.pSession->m_auGridOrder[uPosition]
                                                      : Manager::s_uMaxRacers;
    return CV_TEST(uSlot < Manager::s_uMaxRacers) && CV_TEST(!oContext.abSlotUsed[uSlot]);
}

// In a team race every second computer racer drives its team-mate's model and paint; otherwise the
// championship's difficulty (in one) picks the racer's driver.
std::uint32_t RaceTruckSpawner::PrepareComputerRacer(Manager& oManager, std::uint32_t uRacer)
{
    if (oManager.m_iRaceMode == s_iTeamRaceMode && uRacer % 2 == 1)
    {
        const TruckBodyConfig& oMate = oManager.m_aRacerBody[uRacer - 1];
        oManager.m_aRacerBody[uRacer].Init(TruckTypeEnum(oMate.m_iModel), oMate.m_aiCodes[0]);
        oManager.m_aRacerPaint[uRacer] = oManager.m_aRacerPaint[uRacer - 1];
        return static_cast<std::uint32_t>(oMate.m_iModel);
    }
    if (oManager.m_eSessionType == E_SESSION_TYPE_CHAMPIONSHIP && g_pGwChampionshipManager != nullptr)
    {
        oManager.SetAiDifficulty(g_pGwChampionshipManager->GetCurrentDifficulty());
    }
    return oManager.AssignAiDriverTruck(uRacer);
}

int RaceTruckSpawner::SpawnRacer(SpawnContext& oContext, std::uint32_t uRacer, std::uint32_t uSlot)
{
    Manager& oManager = oContext.oManager;
    const bool bComputer = oContext.pSession == nullptr && uRacer >= oManager.m_uLocalPlayerCount;
    const std::uint32_t uModel =
        bComputer ? PrepareComputerRacer(oManager, uRacer) : oManager.GetRacerTruckModel(uSlot);
    if (!CV_TEST(uModel < Manager::s_uModelCount))
    {
        return CV_E_FAILED;
    }
    const RacerNames oNames = GetRacerNames(oManager, uRacer, uSlot, oContext.pSession);
    Actor* pClone = CloneActive(*oContext.apTemplates[uModel], MakeActorName(oNames.sDisplay, uSlot),
                                *oContext.pScene, static_cast<std::uint8_t>(uSlot));
    GwVehicle* pTruck = pClone != nullptr ? pClone->GetComponent<GwVehicle>() : nullptr;
    if (!CV_TEST(pTruck != nullptr))
    {
        return CV_E_FAILED;
    }
    oContext.abSlotUsed[uSlot] = true;
    oManager.m_lRaceVehicles.push_back(pTruck);
    pTruck->m_iVehicleId = static_cast<int>(uSlot);
    pTruck->m_sRacerName = ToWide(oNames.sDisplay);
    pTruck->m_sRacerShortName = ToWide(oNames.sShort);
    return CV_OK;
}

int RaceTruckSpawner::SpawnRaceTrucks(GwRaceManager& oManager)
{
    SpawnContext oContext{oManager};
    for (std::size_t uModel = 0; uModel < Manager::s_uModelCount; ++uModel)
    {
        oContext.apTemplates[uModel] = FindActor(s_aTruckTemplates[uModel]);
    }
    oContext.pScene = FindActor(s_szScene);
    if (!CV_TEST(std::find(oContext.apTemplates.begin(), oContext.apTemplates.end(), nullptr) ==
                 oContext.apTemplates.end()) ||
        !CV_TEST(oContext.pScene != nullptr))
    {
        return CV_E_FAILED;
    }
    oContext.pSession = GetSession();
    LimitToHostsGrid(oManager, oContext.pSession);
    // Every racer has a set-up of its own: racers past the set-ups are not spawned.
    CV_TEST(oManager.m_uRacerCount <= Manager::s_uMaxRacers);
    const std::uint32_t uRacers = std::min(oManager.m_uRacerCount, Manager::s_uMaxRacers);
    for (std::uint32_t uRacer = 0; uRacer < uRacers; ++uRacer)
    {
        RacerTruckSetups::RebuildBody(oManager, uRacer);
        std::uint32_t uSlot = uRacer;
        if (oContext.pSession != nullptr && !FindNetworkSlot(oContext, uRacer, uSlot))
        {
            break;
        }
        if (const int iResult = SpawnRacer(oContext, uRacer, uSlot))
        {
            return iResult;
        }
    }
    for (Actor* pTemplate : oContext.apTemplates)
    {
        pTemplate->SetInactive(true);
    }
    return CV_OK;
}

namespace
{

// A local player's car takes the paint chosen in the showroom for both generations and its wheel set, and
// both model templates; a computer car the plain configuration and the first model only. The showroom is
// gone by now: its choices outlive it.
void SetUpShowroomCar(HvVehicle& oCar, bool bLocal,
                      const std::array<Actor*, std::size(s_aShowroomTemplates)>& apTemplates)
{
    const HvShowRoomChoices& oChoices = HvShowRoomChoices::GetInstance();
    oCar.m_aiConfigChoices[0] = bLocal ? oChoices.m_iColourIndex : 0;
    oCar.m_aiConfigChoices[1] = bLocal ? oChoices.m_iColourIndex : 0;
    oCar.m_aiConfigChoices[2] = bLocal ? oChoices.m_iWheelSet : 0;
    oCar.m_apModelActors[0] = apTemplates[s_uShowroomCar];
    oCar.m_apModelActors[1] = bLocal ? apTemplates[s_uShowroomSecond] : nullptr;
}

} // namespace

int RaceTruckSpawner::SpawnShowroomCars(GwRaceManager& oManager)
{
    oManager.m_uRacerCount = std::min<std::uint32_t>(
        static_cast<std::uint32_t>(oManager.GetHalvards().GetCount()) + 1, Manager::s_uMaxRacers);
    std::array<Actor*, std::size(s_aShowroomTemplates)> apTemplates{};
    std::transform(std::begin(s_aShowroomTemplates), std::end(s_aShowroomTemplates), apTemplates.begin(),
                   FindActor);
    Actor* pScene = FindActor(s_szScene);
    if (!CV_TEST(std::find(apTemplates.begin(), apTemplates.end(), nullptr) == apTemplates.end()) ||
        !CV_TEST(pScene != nullptr))
    {
        return CV_E_FAILED;
    }
    for (std::uint32_t uRacer = 0; uRacer < oManager.m_uRacerCount; ++uRacer)
    {
        const bool bLocal = uRacer < oManager.m_uLocalPlayerCount;
        const std::u16string sName =
            bLocal ? GetNumberedText("STD_PLAYER_1", uRacer)
                   : GetNumberedText("RACER_NAME_1", uRacer - oManager.m_uLocalPlayerCount);
        Actor* pClone = CloneActive(*apTemplates[s_uShowroomCar], MakeActorName(sName, uRacer), *pScene);
        RcVehicle* pCar = pClone != nullptr ? pClone->GetComponent<RcVehicle>() : nullptr;
        if (!CV_TEST(pCar != nullptr))
        {
            return CV_E_FAILED;
        }
        oManager.m_lRaceVehicles.push_back(pCar);
        pCar->m_iVehicleId = static_cast<int>(uRacer);
        if (HvVehicle* pShowroomCar = pClone->GetComponent<HvVehicle>())
        {
            SetUpShowroomCar(*pShowroomCar, bLocal, apTemplates);
        }
    }
    for (Actor* pTemplate : apTemplates)
    {
        pTemplate->SetInactive(true);
    }
    return CV_OK;
}
