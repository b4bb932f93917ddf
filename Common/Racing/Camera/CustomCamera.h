#pragma once
// The camera-mode manager's custom choices, which the editor's properties and the tuning menu's settings
// set to force what a player's camera shows: the vehicle of a chosen player index to follow, a mode (0 to
// 6) and a scenaric camera (0 to 19). Kept per player like all the manager's state: the properties write
// both players' choices, the six settings (under the manager's group "<actor>.CamMgr") player 0's. A value
// inside the manager, which declares and listens to the settings and asks the choices every frame.

#include "Common/Racing/SettingMgr/RcSettingBinding.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Corvane::GameServices
{
class Actor;
}

class CustomCamera
{
public:
    // In declaration order.
    enum Setting
    {
        E_SETTING_FOLLOW,
        E_SETTING_FOLLOW_INDEX,
        E_SETTING_CAM,
        E_SETTING_CAM_INDEX,
        E_SETTING_SCENARIC,
        E_SETTING_SCENARIC_INDEX,
        E_SETTING_COUNT
    };

    static const char* GetKey(Setting eSetting);

    // Declares the six integer settings under sGroup, each with player 0's choice as its default.
    void Declare(std::string_view sGroup);
    // Reads the settings back into player 0's choices after the change of uId: the follow choices only
    // when their own setting changed, the scenaric index only while a scenaric camera is forced (-1
    // otherwise). True when whom player 0 follows may have changed; nothing, and false, before Declare.
    bool Reload(std::uint32_t uId, Corvane::GameServices::Actor& oActor);
    // The mode the player's choice forces, 0 to 6; -1 for none.
    int GetForcedMode(std::uint8_t uPlayer) const;
    // The scenaric camera the player's choice forces, 0 to 19; -1 for none.
    int GetForcedScenaric(std::uint8_t uPlayer) const;
    // Nothing is forced that would keep the player's camera from the chase camera.
    bool LeavesChaseFree(std::uint8_t uPlayer) const;

    const RcSettingBinding& GetSettings() const { return m_xSettings; }

    std::array<int, 2> m_aiCustomFollowOn{};              // 1: follow the vehicle of CustomFollowPlayer
    std::array<std::uint8_t, 2> m_auCustomFollowPlayer{}; // vehicle player index to follow
    std::array<int, 2> m_aiCustomCam{};                   // 1: force the mode of CustomCamIndex
    std::array<int, 2> m_aiCustomCamIndex{-1, -1};        // forced mode index, used when 0 to 6
    std::array<int, 2> m_aiCustomScenaric{};      // 1: force the scenaric camera of CustomScenaricIndex
    std::array<int, 2> m_aiCustomScenaricIndex{}; // forced scenaric camera index, used when 0 to 19

private:
    RcSettingBinding m_xSettings; // player 0's choices, read back here
};
