#pragma once
// Owns every race camera mode of a level and chooses, each frame and for each local player, the mode that
// player's engine camera shows: the intro, the chase camera behind the player's truck, the fixed views
// around it, the fall camera while the truck waits to respawn, and the trackside (scenaric) cameras once
// the player has finished. Camera p shows player p; all state is kept per player. One per race level, on
// the camera actor whose children carry the spring, view and scenaric cameras; owned by its actor; runs in
// Manage and around each physics step. Reached through g_pRcCameraModeMgr while it exists.
//
// The race and the race session call in at these moments: on level load FindSpringCamera, then
// SetIntroCamAnim or CreateIntroModes; on level ready SetTarget for each player; at the race's preparation
// PrepareRaceCameras; when the countdown starts StartCountdownCameras. A finished or respawning target is
// seen by the frame update itself.

#include "Common/Racing/Camera/CustomCamera.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/GameServices/Component.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvane
{
class QelCamAnim;
class QelCamera;
} // namespace Corvane

namespace Corvane::GameServices
{
class SoundListener3D;
}

class RcCameraMode;
class RcScenaricCamera;
class RcSpringCamera;
class RcVehicle;
class RcViewCamera;

// A player's camera modes, by index.
enum CameraModeIndex
{
    E_CAMERA_MODE_NONE = -1,
    E_CAMERA_MODE_INTRO = 0,
    E_CAMERA_MODE_CHASE = 1,
    E_CAMERA_MODE_REAR = 2,
    E_CAMERA_MODE_LEFT = 3,
    E_CAMERA_MODE_RIGHT = 4,
    E_CAMERA_MODE_FRONT = 5,
    E_CAMERA_MODE_UP = 6,
    E_CAMERA_MODE_FALL = 7,
    E_CAMERA_MODE_SCENARIC = 8,
    E_CAMERA_MODE_COUNT = 9
};

class RcCameraModeMgr : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcCameraModeMgr, Corvane::GameServices::Component);

public:
    static constexpr int s_iPlayers = 2;
    static constexpr int s_iScenaricCameras = 20;
    // Milliseconds each automatic shot lasts.
    static constexpr int s_iAutoCameraPeriod = 5000;

    RcCameraModeMgr(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Clears the global and deletes the modes that are left.
    ~RcCameraModeMgr() override;

    // Asks for its frame and physics slots and declares its six settings under "<actor>.CamMgr".
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Listens to its settings; outside the editor builds every mode and makes Chase current. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // The choice of each local player's mode. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // Removes and deletes every mode. 0.
    int Stop(Corvane::Game::GameContext& oContext) override;
    // The current mode of each player, local or not, around each physics step. 0.
    int BeforePhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;
    int AfterPhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;
    // A change of the settings drives player 0 only.
    void OnSettingChanged(std::uint32_t uId) override;

    // The modes the subclasses replace. Each creates the mode for player p of an existing camera p.
    virtual void CreateChaseModes(Corvane::Core::StringId oName, RcSpringCamera* pSpringCamera);
    virtual std::unique_ptr<RcCameraMode> CreateViewCameraMode(Corvane::Core::StringId oName,
                                                               std::uint8_t uPlayer);
    virtual std::unique_ptr<RcCameraMode> CreateScenaricMode(Corvane::Core::StringId oName,
                                                             std::uint8_t uPlayer);
    // The intro modes follow a virtual target along the path at 30 m/s; without a path there are none.
    virtual void CreateIntroModes(Corvane::GameServices::Actor* pPath);
    // The level's intro camera animation, which stands for mode 0 of a player without an intro mode.
    virtual void SetIntroCamAnim(Corvane::QelCamAnim* pAnimation);
    // Shows scenaric camera 0 and turns the automatic camera on.
    virtual void EnterScenaricMode(std::uint8_t uPlayer);
    virtual void SetCamAnimPlaying(bool bPlaying);

    // Makes a mode current for a player: nothing for the current index; a mode object is reset and entered
    // on the player's camera; index 0 without an intro mode plays the intro animation instead. A scenaric
    // mode that has no camera to show is not entered.
    void SetMode(int iIndex, std::uint8_t uPlayer);
    // False for an index outside 0-8; true for a mode object, or for index 0 with an intro animation set.
    bool HasMode(int iIndex, std::uint8_t uPlayer) const;
    // The truck (or none) that the player's camera follows and whose sound listener is the player's ears.
    void SetTarget(RcVehicle* pVehicle, std::uint8_t uPlayer);
    // Takes the spring camera of the first direct child actor that carries one, when none is known yet.
    void FindSpringCamera();
    // Builds the view modes of the children named "Rear", "Left", "Right", "Front" and "Up" and lists the
    // scenaric cameras (up to 20), also inside group actors; iCount is the number listed so far.
    void CollectChildCameras(int& iCount, Corvane::GameServices::Actor* pParent);

    // The race's preparation: for each local player with a current mode, the automatic camera off, then the
    // intro when the player has one (or the level an intro animation), otherwise the chase camera.
    void PrepareRaceCameras();
    // The countdown's start: for each local player the chase camera and the automatic camera off; no camera
    // animation plays any more.
    void StartCountdownCameras();

    RcCameraMode* GetMode(int iIndex, std::uint8_t uPlayer) const;
    // The queries of a player answer as for a player without anything for an index above 1.
    int GetCurrentMode(std::uint8_t uPlayer) const
    {
        return IsPlayer(uPlayer) ? m_aiCurrentMode[uPlayer] : -1;
    }
    RcVehicle* GetTarget(std::uint8_t uPlayer) const
    {
        return IsPlayer(uPlayer) ? m_apTargets[uPlayer] : nullptr;
    }
    Corvane::GameServices::SoundListener3D* GetSoundListener(std::uint8_t uPlayer) const
    {
        return IsPlayer(uPlayer) ? m_apSoundListeners[uPlayer] : nullptr;
    }
    bool IsAutoCamera(std::uint8_t uPlayer) const { return IsPlayer(uPlayer) && m_abAutoCamera[uPlayer]; }
    // The automatic camera on or off, its timer restarting at 0.
    void SetAutoCamera(bool bOn, std::uint8_t uPlayer);
    // Milliseconds since the automatic camera last switched.
    int GetAutoCameraTimer(std::uint8_t uPlayer) const
    {
        return IsPlayer(uPlayer) ? m_aiAutoCameraTimer[uPlayer] : 0;
    }
    bool IsScenaricReady(std::uint8_t uPlayer) const
    {
        return IsPlayer(uPlayer) && m_abScenaricReady[uPlayer];
    }
    int GetScenaricCycle(std::uint8_t uPlayer) const
    {
        return IsPlayer(uPlayer) ? m_aiScenaricCycle[uPlayer] : 0;
    }
    // The scenaric cameras in the order they were found; null past the last.
    RcScenaricCamera* GetScenaricCamera(int iIndex) const;
    RcSpringCamera* GetSpringCamera() const { return m_pSpringCamera; }
    Corvane::QelCamAnim* GetIntroCamAnim() const { return m_pIntroCamAnim; }
    bool IsCamAnimPlaying() const { return m_bCamAnimPlaying; }

    // Player 0's values; the setters store the value for both players.
    int GetCustomFollowOn() const { return m_xCustom.m_aiCustomFollowOn[0]; }
    void SetCustomFollowOn(const int& iValue);
    int GetCustomFollowPlayer() const { return m_xCustom.m_auCustomFollowPlayer[0]; }
    void SetCustomFollowPlayer(const int& iValue);
    int GetCustomCam() const { return m_xCustom.m_aiCustomCam[0]; }
    void SetCustomCam(const int& iValue);
    int GetCustomCamIndex() const { return m_xCustom.m_aiCustomCamIndex[0]; }
    void SetCustomCamIndex(const int& iValue);
    int GetCustomScenaric() const { return m_xCustom.m_aiCustomScenaric[0]; }
    void SetCustomScenaric(const int& iValue);
    int GetCustomScenaricIndex() const { return m_xCustom.m_aiCustomScenaricIndex[0]; }
    void SetCustomScenaricIndex(const int& iValue);
    int GetPlayerNumber() const { return m_uPlayerNumber; }
    void SetPlayerNumber(const int& iValue);

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_xCustom.GetSettings().IsDeclared(); }
    // What replaces "%s" in the setting keys: the group "<actor>.CamMgr".
    std::string GetSettingsOwner() const;

protected:
    // What builds a player's chase mode from the name, this manager, the player and the spring camera.
    using ChaseModeMaker = std::unique_ptr<RcCameraMode> (*)(Corvane::Core::StringId, RcCameraModeMgr*,
                                                             std::uint8_t, RcSpringCamera*);

    static bool IsPlayer(std::uint8_t uPlayer) { return uPlayer < s_iPlayers; }
    // The chase mode pfnMake builds, for each player whose engine camera exists; nothing without a spring
    // camera.
    void InstallChaseModes(Corvane::Core::StringId oName, RcSpringCamera* pSpringCamera,
                           ChaseModeMaker pfnMake);
    // Stores a mode object as mode iIndex of the player and adds it to the player's camera when there is
    // one; a mode already there is removed from its camera and deleted first.
    void InstallMode(int iIndex, std::uint8_t uPlayer, std::unique_ptr<RcCameraMode> pMode);
    static int GetLocalPlayerCount();

private:
    using PlayerModes = std::array<std::unique_ptr<RcCameraMode>, E_CAMERA_MODE_COUNT>;

    void StoreCustom(std::array<int, 2>& aiField, int iValue, CustomCamera::Setting eSetting);
    RcVehicle* ResolveTarget() const;
    void CreateFallModes();
    void StartLocalPlayers();
    void AddViewModes(int iIndex, RcViewCamera& oViewCamera);
    void ListScenaricCamera(int& iCount, RcScenaricCamera& oCamera);
    void ManagePlayer(std::uint8_t uPlayer, float fFrameTime);
    void ApplyCustomCamera(std::uint8_t uPlayer);
    void FollowTargetState(std::uint8_t uPlayer, const RcVehicle& oTarget);
    void ApplyCustomScenaric(std::uint8_t uPlayer);
    void ManageAutoCamera(std::uint8_t uPlayer, float fFrameTime);
    bool ShowTriggerCamera(std::uint8_t uPlayer);
    void CycleScenaricCameras(std::uint8_t uPlayer);
    void CycleViews(std::uint8_t uPlayer);
    // Makes the camera the one mode 8 shows, with its follow flag, and switches to mode 8.
    void ShowScenaric(std::uint8_t uPlayer, RcScenaricCamera* pCamera, int iFollowTarget);
    void DeleteMode(int iIndex, std::uint8_t uPlayer);
    void UnlinkViewCameras();
    void FollowCustomVehicle();

    Corvane::Core::EntityProperty m_oTarget; // the truck player 0's camera follows at start
    std::array<PlayerModes, s_iPlayers> m_apModes;
    std::array<RcScenaricCamera*, s_iScenaricCameras> m_apScenaricCameras{}; // shared by both players
    Corvane::QelCamAnim* m_pIntroCamAnim = nullptr;                          // not owned
    std::array<int, 2> m_aiCurrentMode{E_CAMERA_MODE_NONE, E_CAMERA_MODE_NONE};
    std::array<RcVehicle*, 2> m_apTargets{};                                     // not owned
    std::array<Corvane::GameServices::SoundListener3D*, 2> m_apSoundListeners{}; // not owned
    std::array<bool, 2> m_abAutoCamera{};      // the manager picks the scenaric and view cameras itself
    std::array<int, 2> m_aiAutoCameraTimer{};  // milliseconds since the last automatic switch
    std::array<bool, 2> m_abScenaricReady{};   // the player's scenaric mode exists
    std::uint8_t m_uPlayerNumber = 0;          // kept for the editor; nothing reads it
    CustomCamera m_xCustom;                    // the custom choices, with their settings
    RcSpringCamera* m_pSpringCamera = nullptr; // not owned
    bool m_bCamAnimPlaying = false;            // the intro animation (or the showroom's) is running
    std::array<int, 2> m_aiScenaricCycle{};    // the scenaric camera the animation-time cycle shows
    // The script ids of the view cameras that built each view mode, so that their links to player 0's
    // modes are cut before the modes go, also when a view camera went first.
    std::array<std::uint32_t, E_CAMERA_MODE_COUNT> m_auViewCameraIds{};
};

extern RcCameraModeMgr* g_pRcCameraModeMgr;
