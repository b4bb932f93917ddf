#pragma once
// Owns every race camera mode of a level and chooses, each frame and for each local player, the mode
// that player's camera shows: intro, chase, views, fall or scenaric. One per race level, on the
// camera actor, owned by it; runs in Manage and around the physics step.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"

#include <array>
#include <cstdint>
#include <string>

class RcCameraModeMgr : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcCameraModeMgr, Corvane::GameServices::Component);

public:
    RcCameraModeMgr(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Player 0's values; the setters store the value for both players.
    int GetCustomFollowOn() const { return m_aiCustomFollowOn[0]; }
    void SetCustomFollowOn(const int& iValue);
    int GetCustomFollowPlayer() const { return m_auCustomFollowPlayer[0]; }
    void SetCustomFollowPlayer(const int& iValue);
    int GetCustomCam() const { return m_aiCustomCam[0]; }
    void SetCustomCam(const int& iValue);
    int GetCustomCamIndex() const { return m_aiCustomCamIndex[0]; }
    void SetCustomCamIndex(const int& iValue);
    int GetCustomScenaric() const { return m_aiCustomScenaric[0]; }
    void SetCustomScenaric(const int& iValue);
    int GetCustomScenaricIndex() const { return m_aiCustomScenaricIndex[0]; }
    void SetCustomScenaricIndex(const int& iValue);
    int GetPlayerNumber() const { return m_uPlayerNumber; }
    void SetPlayerNumber(const int& iValue);

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_bSettingsDeclared; }
    // What replaces "%s" in the setting keys: the group "<actor>.CamMgr".
    std::string GetSettingsOwner() const;

private:
    void StoreCustom(std::array<int, 2>& aiField, int iValue, const char* szKey);

    Corvane::Core::EntityProperty m_oTarget;              // the truck player 0's camera follows at start
    std::uint8_t m_uPlayerNumber = 0;                     // kept for the editor; nothing reads it
    std::array<int, 2> m_aiCustomFollowOn{};              // 1: follow the vehicle of CustomFollowPlayer
    std::array<std::uint8_t, 2> m_auCustomFollowPlayer{}; // vehicle player index to follow
    std::array<int, 2> m_aiCustomCam{};                   // 1: force the mode of CustomCamIndex
    std::array<int, 2> m_aiCustomCamIndex{-1, -1};        // forced mode index, used when 0 to 6
    std::array<int, 2> m_aiCustomScenaric{};      // 1: force the scenaric camera of CustomScenaricIndex
    std::array<int, 2> m_aiCustomScenaricIndex{}; // forced scenaric camera index, used when 0 to 19
    bool m_bSettingsDeclared = false;
};
