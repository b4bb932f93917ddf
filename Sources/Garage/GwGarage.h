#pragma once
// The 3D scene behind the front-end screens: four truck slots, each a holder actor ("Dummy_Truck_1".."4")
// carrying one garage truck per model, turned on a turntable by the pad and moved between the quick-race
// and the lobby dummies, two headlight flares per slot, the garage screens' fixed cameras and the orbit
// camera. One per menu level, owned by its actor; runs in no frame slot; the front end and the championship
// screens call its scene operations. Reached through g_pGwGarage while it exists. The orbit properties live
// in the orbit camera mode it owns.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"
#include "Sources/Garage/GwOrbitCameraMode.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvane
{
class QelCameraFixed;
}

namespace Corvane::GameServices
{
class Actor;
}

namespace Corvane::Graphics
{
struct LensFlareInstance;
}

class GwTruckGarage;

class GwGarage : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwGarage, Corvane::GameServices::Component);

public:
    static constexpr int s_iSlotCount = 4;
    static constexpr int s_iModelCount = 6;

    // Becomes g_pGwGarage.
    GwGarage(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Clears g_pGwGarage when it names this garage.
    ~GwGarage() override;

    // Outside the editor: each slot's holder and dummies, its garage trucks (depth first, hidden, the first
    // six kept in model order) and its matrix for the turntable, then the fixed cameras; the headlight flares
    // (switched off) in the editor too. CV_E_FAILED for a missing holder or a camera actor without its fixed
    // camera; what was found before stays.
    // First of all, also in the editor: the orbit camera's bodies are made and camera 0 enters its mode.
    int Start(Corvane::Game::GameContext& oContext) override;
    // The orbit camera's bodies go and camera 0 drops its mode.
    int Stop(Corvane::Game::GameContext& oContext) override;

    // The scene set-ups of the screens. The scene's actors are the garage actor's children; one that is
    // inactive was left out when the level started and runs only in the championship and the truck choice.
    // The championship: the scene runs but "Main_Truck_2"; each holder on its quick-race dummy, its trucks
    // hidden, only slot 0's running.
    void SetupChampionshipScene();
    // The truck screen outside a network session: the scene and "Main_Truck_2" with the second holder run,
    // each holder on its quick-race dummy, the trucks hidden, the holders of slots 2 and 3 stopped; the
    // turntable turns about where the holders now stand.
    void SetupTruckSelectionScene();
    // The online lobby: the scene's stopped actors and "Main_Truck_2" run, then PlaceLobbyTrucks.
    void SetupLobbyScene();
    // In a session's lobby only: the local player's truck on lobby dummy 0, each peer's on the dummies behind
    // it in slot order, the front end's player slots bound to them with their names; a free session slot's
    // truck stops and its player slot is unbound and unnamed.
    void PlaceLobbyTrucks();
    // The two headlight flares of lobby slot iSlot, switched on at the lights of uPlayer's truck model and
    // cab (placed on the slot's lobby dummy, shining along its -Y) or switched off.
    void SetTruckLightFlares(std::uint8_t uPlayer, int iSlot, bool bEnable);
    // Leaving the garage screens: the scene's running actors stop and the trucks face forward again.
    void ResetScene();
    void ResetTruckRotations();
    // The turntable of a slot for one frame: fInput (-1..1, the pad's analog axis) speeds it up, no input
    // slows it down by a fifteenth of its speed; in the quick race and online the trucks stop at their
    // angles, in the championship (engine mode 0) only the speed is bounded. Radians, per frame.
    void RotateTruck(int iSlot, float fInput);

    // The slot's garage truck of a model (0-5); null for a slot or model it does not have.
    GwTruckGarage* GetTruck(int iSlot, int iModel) const;
    int GetTruckCount(int iSlot) const;
    // The slot's garage trucks by model; null for a slot out of range.
    GwTruckGarage* const* GetTrucks(int iSlot) const
    {
        return iSlot >= 0 && iSlot < s_iSlotCount ? m_aapTrucks[Index(iSlot)].data() : nullptr;
    }
    float GetYaw(int iSlot) const { return m_afYaw[Index(iSlot)]; }
    float GetYawSpeed(int iSlot) const { return m_afYawSpeed[Index(iSlot)]; }
    Corvane::QelCameraFixed* GetTwoPlayerCamera() const { return m_apCameras[E_CAMERA_TWO_PLAYER]; }
    Corvane::QelCameraFixed* GetChampionshipCamera() const { return m_apCameras[E_CAMERA_CHAMPIONSHIP]; }
    Corvane::QelCameraFixed* GetChampionshipColorCamera() const
    {
        return m_apCameras[E_CAMERA_CHAMPIONSHIP_COLOR];
    }
    Corvane::GameServices::Actor* GetHolder(int iSlot) const { return m_apHolders[Index(iSlot)]; }
    // The flare of the slot's left (0) or right (1) headlight.
    const Corvane::Graphics::LensFlareInstance* GetFlare(int iSlot, int iSide) const
    {
        return m_apFlares[Index(2 * iSlot + iSide)].get();
    }

    GwOrbitCameraMode& GetOrbitMode() const { return *m_pOrbitMode; }
    float GetOrbitMaxDistance() const { return m_pOrbitMode->GetMaxDistance(); }
    void SetOrbitMaxDistance(float fDistance) { m_pOrbitMode->SetMaxDistance(fDistance); }
    float GetOrbitStartTargetHeight() const { return m_pOrbitMode->GetTargetHeight(); }
    void SetOrbitStartTargetHeight(float fHeight) { m_pOrbitMode->SetTargetHeight(fHeight); }
    Corvane::Math::Vector3 GetOrbitStartPosition() const { return m_pOrbitMode->GetStartPosition(); }
    void SetOrbitStartPosition(const Corvane::Math::Vector3& vPosition)
    {
        m_pOrbitMode->SetStartPosition(vPosition);
    }

private:
    enum Camera
    {
        E_CAMERA_TWO_PLAYER,
        E_CAMERA_CHAMPIONSHIP,
        E_CAMERA_CHAMPIONSHIP_COLOR,
        E_CAMERA_COUNT
    };

    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    void SetUpOrbitCamera();
    int FindSlot(int iSlot);
    int FindCameras();
    void CreateFlares();
    // The garage actor's children that are stopped start, and those inactive too when bInactiveToo.
    void StartSceneChildren(bool bInactiveToo);
    // The slot's holder on the dummy, standing at its origin; a missing holder or dummy changes nothing.
    void PlaceHolder(int iSlot, Corvane::GameServices::Actor* pDummy);
    void HideTrucks(int iSlot);
    // The lobby's slots: a session peer's truck placed, or a free slot's truck put away.
    void PlacePeerTruck(int iSlot, int iPosition, bool bLocal, const std::u16string& sName);
    void ClearLobbySlot(int iSlot, int iPosition);
    // The slot's holder takes the turntable's angle about the vertical axis.
    void TurnHolder(int iSlot);

    std::array<std::array<GwTruckGarage*, s_iModelCount>, s_iSlotCount> m_aapTrucks{};
    std::array<Corvane::GameServices::Actor*, s_iSlotCount> m_apLobbyDummies{};
    std::array<Corvane::GameServices::Actor*, s_iSlotCount> m_apQuickRaceDummies{};
    std::array<Corvane::GameServices::Actor*, s_iSlotCount> m_apHolders{};
    std::array<int, s_iSlotCount> m_aiTruckCount{};
    std::array<Corvane::QelCameraFixed*, E_CAMERA_COUNT> m_apCameras{};
    std::array<Corvane::Math::Matrix34, s_iSlotCount> m_aBaseMatrices{}; // the holders' local matrices
    std::array<float, s_iSlotCount> m_afYawSpeed{};                      // rad per frame
    std::array<float, s_iSlotCount> m_afYaw{};                           // rad
    // 2 x slot: the left headlight, 2 x slot + 1 the right one; null when the description is missing.
    std::array<std::unique_ptr<Corvane::Graphics::LensFlareInstance>, 2 * s_iSlotCount> m_apFlares;
    std::unique_ptr<GwOrbitCameraMode> m_pOrbitMode;
};

extern GwGarage* g_pGwGarage;
