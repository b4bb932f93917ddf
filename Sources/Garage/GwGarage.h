#pragma once
// The 3D scene behind the front-end screens: four truck slots, each a holder actor ("Dummy_Truck_1".."4")
// carrying one garage truck per model, turned on a turntable by the pad, the truck screens' fixed camera
// "Cam_TwoPlayer" and the orbit camera. One per menu level, owned by its actor; runs in no frame slot; the
// front end calls its scene operations. Reached through g_pGwGarage while it exists. The orbit properties
// live in the orbit camera mode it owns.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"
#include "Sources/Garage/GwOrbitCameraMode.h"

#include <array>
#include <memory>

namespace Corvane
{
class QelCameraFixed;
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

    // Outside the editor: each slot's holder, its garage trucks (depth first, hidden, the first six kept in
    // model order) and its matrix for the turntable, then the fixed cameras. CV_E_FAILED for a missing
    // holder or a camera actor without its fixed camera; what was found before stays.
    int Start(Corvane::Game::GameContext& oContext) override;

    // The truck screen outside a network session: the scene's actors run, the slots' trucks hidden, the
    // holders of slots 2 and 3 stopped.
    void SetupTruckSelectionScene();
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
    Corvane::QelCameraFixed* GetTwoPlayerCamera() const { return m_pTwoPlayerCamera; }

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
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    int FindSlot(int iSlot);
    // The garage actor's children that are stopped start.
    void StartStoppedChildren();
    // The slot's holder takes the turntable's angle about the vertical axis.
    void TurnHolder(int iSlot);

    std::array<std::array<GwTruckGarage*, s_iModelCount>, s_iSlotCount> m_aapTrucks{};
    std::array<int, s_iSlotCount> m_aiTruckCount{};
    std::array<Corvane::GameServices::Actor*, s_iSlotCount> m_apHolders{};
    std::array<Corvane::Math::Vector3, s_iSlotCount> m_avBasePosition{}; // the holders' local positions
    std::array<float, s_iSlotCount> m_afYawSpeed{};                      // rad per frame
    std::array<float, s_iSlotCount> m_afYaw{};                           // rad
    Corvane::QelCameraFixed* m_pTwoPlayerCamera = nullptr;
    std::unique_ptr<GwOrbitCameraMode> m_pOrbitMode;
};

extern GwGarage* g_pGwGarage;
