#pragma once
// The base of every race camera mode: an engine camera mode that knows its camera-mode manager and its
// player, keeps an eye point, a look-at point and an up vector, and from the first physics step on turns
// them into its camera matrix every frame. The manager owns the modes, drives the current mode of each
// player through the two physics-step hooks, and the engine camera updates it every frame.
//
// Hooks, in the order of the engine mode's slots:
//   Enter             the mode starts from the matrix the engine camera shows;
//   Update            every frame while current: the look-at matrix once the physics steps have started;
//   AfterPhysicsStep  after each physics step while current (nothing here);
//   BeforePhysicsStep before each physics step while current: the look-at matrix is on from now.

#include "Corvane/Math/Vector3.h"
#include "Corvane/Qel/QelCameraMode.h"

#include <cstdint>

namespace Corvane::Game
{
class GameContext;
}

class RcCameraModeMgr;
class RcVehicle;

class RcCameraMode : public Corvane::QelCameraMode
{
public:
    RcCameraMode(Corvane::Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer);

    void Enter(Corvane::QelCamera& oCamera) override;
    int Update(Corvane::QelCamera& oCamera) override;
    // fStep: the physics step, seconds.
    virtual void AfterPhysicsStep(Corvane::Game::GameContext& oContext, float fStep);
    virtual void BeforePhysicsStep(Corvane::Game::GameContext& oContext, float fStep);

    // 0 or 1; the manager rewrites it when the player's target changes.
    std::uint8_t GetPlayer() const { return m_uPlayer; }
    void SetPlayer(std::uint8_t uPlayer) { m_uPlayer = uPlayer; }
    // The truck the mode frames: its player's target; null without one or for a player above 1.
    RcVehicle* GetTargetVehicle() const;
    // World space.
    const Corvane::Math::Vector3& GetEye() const { return m_vEye; }
    const Corvane::Math::Vector3& GetLookAt() const { return m_vLookAt; }
    const Corvane::Math::Vector3& GetUp() const { return m_vUp; }
    float GetFovDegrees() const { return m_fFovDegrees; }
    bool IsLookAtActive() const { return m_bLookAtActive; }

protected:
    // Moves the up vector toward vGoal by 1 % per millisecond of the frame.
    void SmoothUp(const Corvane::Math::Vector3& vGoal);
    // The engine field of view from m_fFovDegrees.
    void ApplyFov();

    Corvane::Math::Vector3 m_vUp{0.0f, 0.0f, 1.0f};
    Corvane::Math::Vector3 m_vEye;
    Corvane::Math::Vector3 m_vLookAt;
    float m_fFovDegrees = 0.0f;
    bool m_bLookAtActive = false; // set by the first physics step; from then on Update builds the matrix
    RcCameraModeMgr* m_pManager;
    std::uint8_t m_uPlayer;
};
