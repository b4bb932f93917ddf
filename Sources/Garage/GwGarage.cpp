/*
 * Runs the garage scene in which trucks are shown and turned. Start finds, for each slot, a holder
 * actor with its trucks and the dummies it can stand on, then the cameras and the headlight
 * flares. The three Setup methods choose which stages and holders run, and link the holders to
 * quick-race dummies or, through PlaceLobbyTrucks, to lobby ones. RotateTruck adds a yaw speed,
 * changed by frame, to the slot's yaw and turns the holder. The arrays by slot share one index and
 * are filled by a Start outside editor mode, which has to come first.
 */
#include "Sources/Garage/GwGarage.h"

#include "Common/Racing/Network/NetworkPlayerSlot.h"
#include "Common/Racing/Network/NetworkState.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/LensFlareInstance.h"
#include "Corvane/Graphics/LensFlareManager.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelCameraFixed.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/MenuPlayerSlot.h"
#include "Sources/Garage/GwTruckGarage.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/TruckLightTables.h"
#include "Sources/Tuning/TruckUpgradeConfig.h"

#include <algorithm>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace Corvane;

GwGarage* g_pGwGarage = nullptr;

namespace
{

// The fixed cameras by GwGarage::Camera: the truck choice and the lobby, the championship, its colour
// screens.
constexpr const char* s_aszCameras[] = {"Cam_TwoPlayer", "Camera_Championship", "Camera_Championship_Color"};
// The stage of the second player's truck beside the first: up for the truck choice and the lobby only.
constexpr const char* s_szSecondStage = "Main_Truck_2";
const Core::VirtualPath s_oHeadlightFlare("Data:/Lensflare/Light_Truck_front.cfg");
constexpr float s_fFlareLift = 0.6f;           // m along the truck's Y: the flares sit at the lamp glass
constexpr float s_fTurnRate = 0.006f;          // of a turn per second of full input, per frame
constexpr float s_fSpeedDecay = 7.5f;          // no input: the speed loses 1 / 7.5 of itself a frame
constexpr float s_fChampionshipSpeed = 0.075f; // rad per frame
constexpr int s_iChampionshipMode = 0;
// The angles a truck stops at while it turns towards them (rad): the first player's truck, which every slot
// uses online, and the second player's beside it.
constexpr float s_fFirstUpper = 2.96f;
constexpr float s_fFirstLower = -1.4f;
constexpr float s_fSecondLower = -3.05f;
constexpr float s_fSecondUpper = 1.45f;

// Every garage truck below the actor, depth first, each actor's own before its children's.
void CollectTruckGarages(const GameServices::Actor& oActor, std::vector<GwTruckGarage*>& vOut)
{
    // The resulting order becomes the model index in GetTruck, so the order of the actors below a
    // holder matters.
    for (const auto& pChild : oActor.GetChildren())
    {
        if (auto* pTruck = pChild->GetComponent<GwTruckGarage>())
        {
            vOut.push_back(pTruck);
        }
        CollectTruckGarages(*pChild, vOut);
    }
}

GameServices::Actor* FindActor(const std::string& sName)
{
    return GameServices::ObjectFactory::GetActorByName(Core::StringId(sName));
}

// The front end's player slot shown at a lobby position; null without the front end.
MenuPlayerSlot* MenuSlot(int iPosition)
{
    return g_pGwMain != nullptr ? &g_pGwMain->GetPlayerSlot(iPosition) : nullptr;
}

void SetName(const MenuPlayerSlot& oSlot, const std::u16string& sName)
{
    if (oSlot.m_pLobbyNameLabel != nullptr)
    {
        oSlot.m_pLobbyNameLabel->SetText(sName);
    }
}

// The player's headlight on side 0 (left) or 1 (right), in the truck's space, for its model and its cab:
// the rank of its upgrade in element 1, 0 for the "A_" cab and 1 for the "B_" one.
Math::Vector3 HeadlightOffset(std::uint8_t uPlayer, int iSide)
{
    // A model number outside the light table is pulled to its nearest end, so the lookup stays in
    // range.
    const int iModel =
        std::clamp(g_pGwRaceManager->GetRacerBody(uPlayer).m_iModel, 0, s_iTruckLightModels - 1);
    const TruckUpgradeData* pCab = g_pGwRaceManager->GetRacerUpgrades(uPlayer).GetUpgrade(1);
    // Rank 1 picks entry 1; a missing upgrade or another rank falls back to 0.
    const int iVariant = pCab != nullptr && pCab->m_uRank == 1 ? 1 : 0;
    Math::Vector3 vLight = TruckHeadlightOffsets[iModel][iVariant];
    // The table gives side 1; side 0 is its mirror image along the truck's X.
    if (iSide == 0)
    {
        vLight.x = -vLight.x;
    }
    vLight.y += s_fFlareLift;
    return vLight;
}

bool IsInNetworkSession()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    return pEngine != nullptr && pEngine->IsInNetworkSession();
}

// Speed towards a bound past which the angle already is: the truck stops there.
void StopAt(float& fYaw, float& fSpeed, bool bPast, float fBound)
{
    // The angle is set as well as the speed, so a truck that ran past the bound comes back to it:
    // 2.98 with the speed still positive becomes 2.96 and 0.
    if (bPast)
    {
        fSpeed = 0.0f;
        fYaw = fBound;
    }
}

} // namespace

GwGarage::GwGarage(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc), m_pOrbitMode(std::make_unique<GwOrbitCameraMode>())
{
    g_pGwGarage = this;
}

GwGarage::~GwGarage()
{
    // A newer garage may have taken the pointer over, and must keep it.
    if (g_pGwGarage == this)
    {
        g_pGwGarage = nullptr;
    }
}

void GwGarage::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(Core::MakeGenericMember<float>("Orbit Max Distance", &GwGarage::GetOrbitMaxDistance,
                                             &GwGarage::SetOrbitMaxDistance));
    pMap->Add(Core::MakeGenericMember<float>("Orbit Start Target Height",
                                             &GwGarage::GetOrbitStartTargetHeight,
                                             &GwGarage::SetOrbitStartTargetHeight));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Orbit Start Position", &GwGarage::GetOrbitStartPosition,
                                                     &GwGarage::SetOrbitStartPosition));
}

int GwGarage::Start(Game::GameContext& oContext)
{
    SetUpOrbitCamera();
    // Emptied because a garage can be started again and editor mode leaves before the search: with
    // counts of 0, GetTruck returns null rather than a pointer from the former run.
    m_aapTrucks = {};
    m_aiTruckCount = {};
    m_apCameras = {};
    if (oContext.IsEditorMode())
    {
        CreateFlares();
        return 0;
    }
    for (int iSlot = 0; iSlot < s_iSlotCount; ++iSlot)
    {
        if (const int iResult = FindSlot(iSlot))
        {
            return iResult;
        }
    }
    if (const int iResult = FindCameras())
    {
        return iResult;
    }
    CreateFlares();
    return 0;
}

int GwGarage::Stop(Game::GameContext& /*oContext*/)
{
    m_pOrbitMode->DestroyBodies();
    // The camera was given a bare pointer to a mode this garage owns, so it has to be removed
    // while the mode still exists.
    if (QelCamera* pCamera = QelGameEngine::GetCamera(0))
    {
        pCamera->RemoveMode(m_pOrbitMode->GetName());
    }
    return 0;
}

// A garage started again makes its bodies anew rather than leave the first ones in the world.
void GwGarage::SetUpOrbitCamera()
{
    m_pOrbitMode->DestroyBodies();
    m_pOrbitMode->CreateBodies();
    if (QelCamera* pCamera = QelGameEngine::GetCamera(0))
    {
        pCamera->AddMode(m_pOrbitMode.get());
        pCamera->EnterMode(m_pOrbitMode.get());
    }
}

int GwGarage::FindSlot(int iSlot)
{
    // Actor names count from 1: slot 0 looks for "Dummy_Truck_1", "QuickRace_Dummy_Truck_1" and
    // "Lobby_Dummy_Truck_1".
    const std::string sNumber = std::to_string(iSlot + 1);
    GameServices::Actor* pHolder = FindActor("Dummy_Truck_" + sNumber);
    m_apQuickRaceDummies[Index(iSlot)] = FindActor("QuickRace_Dummy_Truck_" + sNumber);
    m_apLobbyDummies[Index(iSlot)] = FindActor("Lobby_Dummy_Truck_" + sNumber);
    m_apHolders[Index(iSlot)] = pHolder;
    // A missing dummy is stored as null and does not fail the start; a missing holder does.
    if (pHolder == nullptr)
    {
        return CV_E_FAILED;
    }
    std::vector<GwTruckGarage*> vTrucks;
    CollectTruckGarages(*pHolder, vTrucks);
    // Hides the trucks beyond s_iModelCount too, since HideTrucks later reaches the kept ones
    // only.
    for (GwTruckGarage* pTruck : vTrucks)
    {
        pTruck->SetVisible(false);
    }
    const std::size_t uKept = std::min<std::size_t>(vTrucks.size(), s_iModelCount);
    std::copy_n(vTrucks.begin(), uKept, m_aapTrucks[Index(iSlot)].begin());
    m_aiTruckCount[Index(iSlot)] = static_cast<int>(uKept);
    // Its translation is where ResetTruckRotations puts the holder back.
    m_aBaseMatrices[Index(iSlot)] = pHolder->GetLocalMatrix();
    return 0;
}

int GwGarage::FindCameras()
{
    for (int iCamera = 0; iCamera < E_CAMERA_COUNT; ++iCamera)
    {
        // A scene without the camera's actor leaves a null entry and goes on; an actor without a
        // QelCameraFixed is an error.
        if (const GameServices::Actor* pActor = FindActor(s_aszCameras[iCamera]))
        {
            m_apCameras[Index(iCamera)] = pActor->GetComponent<QelCameraFixed>();
            if (m_apCameras[Index(iCamera)] == nullptr)
            {
                return CV_E_FAILED;
            }
        }
    }
    return 0;
}

void GwGarage::CreateFlares()
{
    const Graphics::LensFlareManager* pManager =
        QelGameContext::GetInstance().GetRenderer()->GetLensFlareManager();
    for (std::unique_ptr<Graphics::LensFlareInstance>& pFlare : m_apFlares)
    {
        // Replacing the pointer frees the flare of an earlier Start. An instance that could not be
        // made stays null, and SetTruckLightFlares skips it.
        pFlare = pManager->CreateInstance(s_oHeadlightFlare);
        if (pFlare)
        {
            pFlare->m_bVisible = false;
        }
    }
}

void GwGarage::StartSceneChildren(bool bInactiveToo)
{
    for (const auto& pChild : GetOwner().GetChildren())
    {
        // Running children are left alone, so they are not started twice; inactive ones start on
        // request only.
        if (!pChild->IsRunning() && (bInactiveToo || !pChild->IsInactive()))
        {
            pChild->Start();
        }
    }
}

void GwGarage::PlaceHolder(int iSlot, GameServices::Actor* pDummy)
{
    GameServices::Actor* pHolder = m_apHolders[Index(iSlot)];
    if (pHolder != nullptr && pDummy != nullptr)
    {
        // The link comes first and the pose after it, so the zero pose is the last one written.
        // With either actor missing the holder stays as it is.
        GameServices::ObjectFactory::LinkActorTo(pHolder, pDummy, nullptr, false);
        pHolder->SetQuaternion(Math::Quaternion());
        pHolder->SetPos(Math::Vector3(0.0f, 0.0f, 0.0f));
    }
}

void GwGarage::HideTrucks(int iSlot)
{
    for (int iModel = 0; iModel < m_aiTruckCount[Index(iSlot)]; ++iModel)
    {
        m_aapTrucks[Index(iSlot)][Index(iModel)]->SetVisible(false);
    }
}

void GwGarage::SetupChampionshipScene()
{
    // The order matters: if the second stage is one of the children, starting them after the Stop
    // would bring it up again. Without that stage actor the children are not started here at all.
    if (GameServices::Actor* pSecondStage = FindActor(s_szSecondStage))
    {
        StartSceneChildren(true);
        pSecondStage->Stop();
    }
    for (int iSlot = 0; iSlot < s_iSlotCount; ++iSlot)
    {
        PlaceHolder(iSlot, m_apQuickRaceDummies[Index(iSlot)]);
        HideTrucks(iSlot);
        // One truck is shown here, so the holders from slot 1 up are stopped.
        if (GameServices::Actor* pHolder = m_apHolders[Index(iSlot)]; pHolder != nullptr && iSlot >= 1)
        {
            pHolder->Stop();
        }
    }
}

void GwGarage::SetupTruckSelectionScene()
{
    GameServices::Actor* pSecondStage = FindActor(s_szSecondStage);
    GameServices::Actor* pSecondHolder = FindActor("Dummy_Truck_2");
    // An earlier championship scene may have stopped the second stage and the second holder, so
    // both are started by name.
    if (pSecondStage != nullptr && pSecondHolder != nullptr)
    {
        StartSceneChildren(true);
        pSecondStage->Start();
        pSecondHolder->Start();
    }
    for (int iSlot = 0; iSlot < s_iSlotCount; ++iSlot)
    {
        PlaceHolder(iSlot, m_apQuickRaceDummies[Index(iSlot)]);
        HideTrucks(iSlot);
        if (GameServices::Actor* pHolder = m_apHolders[Index(iSlot)])
        {
            // Slots 0 and 1 stay up for the two players' trucks.
            if (iSlot >= 2)
            {
                pHolder->Stop();
            }
            // Taken again after the holder has moved to its dummy, so that a later reset uses this
            // scene's place.
            m_aBaseMatrices[Index(iSlot)] = pHolder->GetLocalMatrix();
        }
    }
}

void GwGarage::SetupLobbyScene()
{
    if (GameServices::Actor* pSecondStage = FindActor(s_szSecondStage))
    {
        // Inactive children stay down here, unlike in the other two scenes.
        StartSceneChildren(false);
        pSecondStage->Start();
    }
    PlaceLobbyTrucks();
}

void GwGarage::PlaceLobbyTrucks()
{
    const RakNetNetworkManager* pSession = RakNetNetworkManager::GetSession();
    if (pSession == nullptr || pSession->GetState() != NetworkState::E_NETWORK_STATE_IN_LOBBY)
    {
        return;
    }
    const int iLocal = pSession->GetLocalPlayerSlot();
    int iOffset = 1; // lobby position 0 waits for the local player
    for (int iSlot = 0; iSlot < s_iSlotCount; ++iSlot)
    {
        if (m_apHolders[Index(iSlot)] == nullptr || m_apLobbyDummies[Index(iSlot)] == nullptr)
        {
            continue;
        }
        const NetworkPlayerSlot* pPlayer = pSession->GetSlot(iSlot);
        const bool bLocal = iSlot == iLocal;
        // Moves the local player to position 0 and keeps the others in slot order: with local slot
        // 2, slots 0, 1, 2 and 3 go to positions 1, 2, 0 and 3.
        if (bLocal)
        {
            iOffset = 0;
        }
        // Without a local slot among the four the positions run one past the last dummy: that one is left.
        const int iPosition = bLocal ? 0 : iSlot + iOffset;
        if (iPosition < s_iSlotCount)
        {
            if (pPlayer->IsOccupied())
            {
                PlacePeerTruck(iSlot, iPosition, bLocal, pPlayer->m_sName);
            }
            else
            {
                ClearLobbySlot(iSlot, iPosition);
            }
        }
        m_apHolders[Index(iSlot)]->SetQuaternion(Math::Quaternion());
        m_apHolders[Index(iSlot)]->SetPos(Math::Vector3(0.0f, 0.0f, 0.0f));
    }
}

// iSlot is the network slot, which picks the holder and the bound player; iPosition is the place
// in the lobby, which picks the menu slot and the dummy.
void GwGarage::PlacePeerTruck(int iSlot, int iPosition, bool bLocal, const std::u16string& sName)
{
    MenuPlayerSlot* pMenuSlot = MenuSlot(iPosition);
    if (pMenuSlot != nullptr)
    {
        if (!bLocal)
        {
            SetName(*pMenuSlot, sName);
        }
        pMenuSlot->Bind(static_cast<std::uint8_t>(iSlot));
    }
    GameServices::Actor* pHolder = m_apHolders[Index(iSlot)];
    GameServices::ObjectFactory::LinkActorTo(pHolder, m_apLobbyDummies[Index(iPosition)], nullptr, false);
    if (!pHolder->IsRunning())
    {
        pHolder->Start();
    }
}

void GwGarage::ClearLobbySlot(int iSlot, int iPosition)
{
    if (MenuPlayerSlot* pMenuSlot = MenuSlot(iPosition))
    {
        pMenuSlot->Bind(MenuPlayerSlot::s_uUnbound);
        SetName(*pMenuSlot, u"");
    }
    GameServices::Actor* pHolder = m_apHolders[Index(iSlot)];
    if (pHolder->IsRunning())
    {
        pHolder->Stop();
    }
}

void GwGarage::SetTruckLightFlares(std::uint8_t uPlayer, int iSlot, bool bEnable)
{
    if (iSlot < 0 || iSlot >= s_iSlotCount)
    {
        return;
    }
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        // Two flares a slot, left then right: slot 1 has entries 2 and 3.
        Graphics::LensFlareInstance* pFlare = m_apFlares[Index(2 * iSlot + iSide)].get();
        if (pFlare == nullptr)
        {
            continue;
        }
        const GameServices::Actor* pDummy = m_apLobbyDummies[Index(iSlot)];
        // Place and direction need the dummy, the race manager and a valid racer number; disabling
        // skips them and clears the flag.
        if (bEnable && pDummy != nullptr && g_pGwRaceManager != nullptr &&
            uPlayer < GwRaceManager::s_uMaxRacers)
        {
            const Math::Vector3 vLight = HeadlightOffset(uPlayer, iSide);
            pFlare->m_vPosition = pDummy->GetWorldMatrix().TransformPoint(vLight);
            pFlare->m_vDirection = -pDummy->GetWorldMatrix().GetAxisY();
        }
        pFlare->m_bVisible = bEnable;
    }
}

void GwGarage::ResetScene()
{
    for (const auto& pChild : GetOwner().GetChildren())
    {
        if (pChild->IsRunning())
        {
            pChild->Stop();
        }
    }
    ResetTruckRotations();
}

// Clears the stored yaw and speed along with the pose; with either left over, the next RotateTruck
// would jump back to the old angle or go on turning.
void GwGarage::ResetTruckRotations()
{
    for (int iSlot = 0; iSlot < s_iSlotCount; ++iSlot)
    {
        m_afYaw[Index(iSlot)] = 0.0f;
        m_afYawSpeed[Index(iSlot)] = 0.0f;
        if (GameServices::Actor* pHolder = m_apHolders[Index(iSlot)])
        {
            pHolder->SetQuaternion(Math::Quaternion());
            pHolder->SetPos(m_aBaseMatrices[Index(iSlot)].GetTranslation());
        }
    }
}

void GwGarage::RotateTruck(int iSlot, float fInput)
{
    if (iSlot < 0 || iSlot >= s_iSlotCount || m_apHolders[Index(iSlot)] == nullptr)
    {
        return;
    }
    float& fSpeed = m_afYawSpeed[Index(iSlot)];
    float& fYaw = m_afYaw[Index(iSlot)];
    // With an input of 1 and a frame time of 0.02 this gives 6.283 * 0.02 * 0.006 = 0.00075 rad to
    // add to the speed.
    const float fAccel = fInput * 2.0f * std::numbers::pi_v<float> *
                         QelGameContext::GetInstance().GetFrameTime() * s_fTurnRate;
    // Input builds the speed up; without it the speed fades: 0.03 loses 0.004 and becomes 0.026.
    // The fade goes by call, not by frame time.
    fSpeed = fAccel != 0.0f ? fSpeed + fAccel : fSpeed - fSpeed / s_fSpeedDecay;
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    if (pEngine != nullptr && pEngine->GetMode() == s_iChampionshipMode)
    {
        // This mode limits the speed but not the angle, so the truck can be turned all the way
        // round.
        fSpeed = std::clamp(fSpeed, -s_fChampionshipSpeed, s_fChampionshipSpeed);
    }
    else if (iSlot == 0 || IsInNetworkSession())
    {
        // A bound acts on a speed that leads further out, so input the other way can leave it.
        // Offline, slots from 2 up have no bounds.
        StopAt(fYaw, fSpeed, fYaw > s_fFirstUpper && fSpeed > 0.0f, s_fFirstUpper);
        StopAt(fYaw, fSpeed, fYaw < s_fFirstLower && fSpeed < 0.0f, s_fFirstLower);
    }
    else if (iSlot == 1)
    {
        StopAt(fYaw, fSpeed, fYaw < s_fSecondLower && fSpeed < 0.0f, s_fSecondLower);
        StopAt(fYaw, fSpeed, fYaw > s_fSecondUpper && fSpeed > 0.0f, s_fSecondUpper);
    }
    // Added after the tests, so a truck stopped above keeps its bound's angle in this call.
    fYaw += fSpeed;
    TurnHolder(iSlot);
}

void GwGarage::TurnHolder(int iSlot)
{
    GameServices::Actor* pHolder = m_apHolders[Index(iSlot)];
    // The rotation is built afresh from the stored yaw about Z, so no rounding adds up in the
    // holder.
    pHolder->SetQuaternion(Math::Quaternion(Math::Vector3(0.0f, 0.0f, 1.0f), m_afYaw[Index(iSlot)]));
    pHolder->SetPos(Math::Vector3(0.0f, 0.0f, 0.0f));
}

GwTruckGarage* GwGarage::GetTruck(int iSlot, int iModel) const
{
    // The upper limit is the slot's own count, so entries not filled by FindSlot are not handed
    // out.
    if (iSlot < 0 || iSlot >= s_iSlotCount || iModel < 0 || iModel >= m_aiTruckCount[Index(iSlot)])
    {
        return nullptr;
    }
    return m_aapTrucks[Index(iSlot)][Index(iModel)];
}

int GwGarage::GetTruckCount(int iSlot) const
{
    return iSlot >= 0 && iSlot < s_iSlotCount ? m_aiTruckCount[Index(iSlot)] : 0;
}
