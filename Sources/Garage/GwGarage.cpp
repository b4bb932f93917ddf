#include "Sources/Garage/GwGarage.h"

#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Qel/QelCameraFixed.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Garage/GwTruckGarage.h"

#include <algorithm>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace Corvane;

GwGarage* g_pGwGarage = nullptr;

namespace
{

constexpr const char* s_szTwoPlayerCamera = "Cam_TwoPlayer";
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
    for (const auto& pChild : oActor.GetChildren())
    {
        if (auto* pTruck = pChild->GetComponent<GwTruckGarage>())
        {
            vOut.push_back(pTruck);
        }
        CollectTruckGarages(*pChild, vOut);
    }
}

bool IsInNetworkSession()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    return pEngine != nullptr && pEngine->IsInNetworkSession();
}

// Speed towards a bound past which the angle already is: the truck stops there.
void StopAt(float& fYaw, float& fSpeed, bool bPast, float fBound)
{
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
    m_aapTrucks = {};
    m_aiTruckCount = {};
    m_apHolders = {};
    m_pTwoPlayerCamera = nullptr;
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    for (int iSlot = 0; iSlot < s_iSlotCount; ++iSlot)
    {
        if (const int iResult = FindSlot(iSlot))
        {
            return iResult;
        }
    }
    if (const GameServices::Actor* pCamera =
            GameServices::ObjectFactory::GetActorByName(Core::StringId(s_szTwoPlayerCamera)))
    {
        m_pTwoPlayerCamera = pCamera->GetComponent<QelCameraFixed>();
        if (m_pTwoPlayerCamera == nullptr)
        {
            return CV_E_FAILED;
        }
    }
    return 0;
}

int GwGarage::FindSlot(int iSlot)
{
    GameServices::Actor* pHolder = GameServices::ObjectFactory::GetActorByName(
        Core::StringId("Dummy_Truck_" + std::to_string(iSlot + 1)));
    if (pHolder == nullptr)
    {
        return CV_E_FAILED;
    }
    std::vector<GwTruckGarage*> vTrucks;
    CollectTruckGarages(*pHolder, vTrucks);
    for (GwTruckGarage* pTruck : vTrucks)
    {
        pTruck->SetVisible(false);
    }
    const std::size_t uKept = std::min<std::size_t>(vTrucks.size(), s_iModelCount);
    std::copy_n(vTrucks.begin(), uKept, m_aapTrucks[Index(iSlot)].begin());
    m_aiTruckCount[Index(iSlot)] = static_cast<int>(uKept);
    m_apHolders[Index(iSlot)] = pHolder;
    m_avBasePosition[Index(iSlot)] = pHolder->GetPos();
    return 0;
}

void GwGarage::StartStoppedChildren()
{
    for (const auto& pChild : GetOwner().GetChildren())
    {
        if (!pChild->IsRunning())
        {
            pChild->Start();
        }
    }
}

void GwGarage::SetupTruckSelectionScene()
{
    StartStoppedChildren();
    for (int iSlot = 0; iSlot < s_iSlotCount; ++iSlot)
    {
        for (int iModel = 0; iModel < m_aiTruckCount[Index(iSlot)]; ++iModel)
        {
            m_aapTrucks[Index(iSlot)][Index(iModel)]->SetVisible(false);
        }
        GameServices::Actor* pHolder = m_apHolders[Index(iSlot)];
        if (pHolder != nullptr && iSlot >= 2 && pHolder->IsRunning())
        {
            pHolder->Stop();
        }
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

void GwGarage::ResetTruckRotations()
{
    for (int iSlot = 0; iSlot < s_iSlotCount; ++iSlot)
    {
        m_afYaw[Index(iSlot)] = 0.0f;
        m_afYawSpeed[Index(iSlot)] = 0.0f;
        if (GameServices::Actor* pHolder = m_apHolders[Index(iSlot)])
        {
            pHolder->SetQuaternion(Math::Quaternion());
            pHolder->SetPos(m_avBasePosition[Index(iSlot)]);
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
    const float fAccel = fInput * 2.0f * std::numbers::pi_v<float> *
                         QelGameContext::GetInstance().GetFrameTime() * s_fTurnRate;
    fSpeed = fAccel != 0.0f ? fSpeed + fAccel : fSpeed - fSpeed / s_fSpeedDecay;
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    if (pEngine != nullptr && pEngine->GetMode() == s_iChampionshipMode)
    {
        fSpeed = std::clamp(fSpeed, -s_fChampionshipSpeed, s_fChampionshipSpeed);
    }
    else if (iSlot == 0 || IsInNetworkSession())
    {
        StopAt(fYaw, fSpeed, fYaw > s_fFirstUpper && fSpeed > 0.0f, s_fFirstUpper);
        StopAt(fYaw, fSpeed, fYaw < s_fFirstLower && fSpeed < 0.0f, s_fFirstLower);
    }
    else if (iSlot == 1)
    {
        StopAt(fYaw, fSpeed, fYaw < s_fSecondLower && fSpeed < 0.0f, s_fSecondLower);
        StopAt(fYaw, fSpeed, fYaw > s_fSecondUpper && fSpeed > 0.0f, s_fSecondUpper);
    }
    fYaw += fSpeed;
    TurnHolder(iSlot);
}

void GwGarage::TurnHolder(int iSlot)
{
    GameServices::Actor* pHolder = m_apHolders[Index(iSlot)];
    pHolder->SetQuaternion(Math::Quaternion(Math::Vector3(0.0f, 0.0f, 1.0f), m_afYaw[Index(iSlot)]));
    pHolder->SetPos(Math::Vector3(0.0f, 0.0f, 0.0f));
}

GwTruckGarage* GwGarage::GetTruck(int iSlot, int iModel) const
{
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
