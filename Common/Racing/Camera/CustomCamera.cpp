/*
 * Lets the settings tree override the camera: which player is followed, which camera mode is
 * forced and which scenaric camera is shown. Declare binds six settings to the first entry of the
 * per-player arrays, Reload copies changed values into them, and the getters turn a switch and its
 * index into a usable choice or a "none" value.
 */
#include "Common/Racing/Camera/CustomCamera.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"

#include <vector>

namespace
{

// Each setting's key and the tuning menu's step and range; all are integer settings.
struct CustomSettingSpec
{
    const char* szKey;
    float fStep;
    float fMin;
    float fMax;
};
// The rows must stand in the order of the Setting values, which index this table, the field list
// in Declare and the reads in Reload.
const CustomSettingSpec s_aSettings[CustomCamera::E_SETTING_COUNT] = {
    {"%s.CustomFollow", 1.0f, 0.0f, 1.0f},
    {"%s.CustomFollowIndex", 1.0f, RcSettingValue::s_fNoMinimum, RcSettingValue::s_fNoMaximum},
    {"%s.CustomCam", 1.0f, 0.0f, 1.0f},
    {"%s.CustomCamIndex", 1.0f, -1.0f, 9.0f},
    {"%s.CustomScenaric", 1.0f, 0.0f, 1.0f},
    {"%s.CustomScenaricIndex", 1.0f, -1.0f, 20.0f},
};

} // namespace

const char* CustomCamera::GetKey(Setting eSetting)
{
    return s_aSettings[eSetting].szKey;
}

// Read by the choices themselves (Reload): a change of the followed player follows its vehicle.
void CustomCamera::Declare(std::string_view sGroup)
{
    const RcSettingBinding::Field apFields[E_SETTING_COUNT] = {
        &m_aiCustomFollowOn[0], &m_auCustomFollowPlayer[0], &m_aiCustomCam[0],
        &m_aiCustomCamIndex[0], &m_aiCustomScenaric[0],     &m_aiCustomScenaricIndex[0]};
    std::vector<RcSettingBinding::Setting> vSettings;
    for (int i = 0; i < E_SETTING_COUNT; ++i)
    {
        const CustomSettingSpec& oSpec = s_aSettings[i];
        vSettings.push_back({oSpec.szKey, oSpec.fStep, oSpec.fMin, oSpec.fMax, apFields[i], false});
    }
    m_xSettings.Declare(sGroup, vSettings);
}

bool CustomCamera::Reload(std::uint32_t uId, Corvane::GameServices::Actor& oActor)
{
    m_xSettings.Reload(uId, oActor);
    if (!m_xSettings.IsDeclared())
    {
        return false;
    }
    auto Read = [this](int iSetting) { return m_xSettings.GetInt(static_cast<std::size_t>(iSetting)); };
    const bool bFollow = uId == m_xSettings.GetId(E_SETTING_FOLLOW);
    const bool bFollowIndex = uId == m_xSettings.GetId(E_SETTING_FOLLOW_INDEX);
    // The follow pair is read only when its own setting is the one that changed, while the other
    // four are read on every call. The result tells the caller that the followed player may be
    // different.
    if (bFollow)
    {
        m_aiCustomFollowOn[0] = Read(E_SETTING_FOLLOW);
    }
    if (bFollowIndex)
    {
        m_auCustomFollowPlayer[0] = static_cast<std::uint8_t>(Read(E_SETTING_FOLLOW_INDEX));
    }
    m_aiCustomCam[0] = Read(E_SETTING_CAM);
    m_aiCustomCamIndex[0] = Read(E_SETTING_CAM_INDEX);
    m_aiCustomScenaric[0] = Read(E_SETTING_SCENARIC);
    // With the switch off the index becomes -1, whatever its setting says.
    m_aiCustomScenaricIndex[0] = m_aiCustomScenaric[0] == 1 ? Read(E_SETTING_SCENARIC_INDEX) : -1;
    return bFollow || bFollowIndex;
}

int CustomCamera::GetForcedMode(std::uint8_t uPlayer) const
{
    const int iIndex = m_aiCustomCamIndex[uPlayer];
    // The mode needs both the switch at 1 and an index from intro to up.
    return m_aiCustomCam[uPlayer] == 1 && iIndex >= E_CAMERA_MODE_INTRO && iIndex <= E_CAMERA_MODE_UP
               ? iIndex
               : E_CAMERA_MODE_NONE;
}

int CustomCamera::GetForcedScenaric(std::uint8_t uPlayer) const
{
    const int iIndex = m_aiCustomScenaricIndex[uPlayer];
    // The setting's range reaches from -1 to 20, so the index is checked against the real number
    // of cameras.
    return m_aiCustomScenaric[uPlayer] == 1 && iIndex >= 0 && iIndex < RcCameraModeMgr::s_iScenaricCameras
               ? iIndex
               : -1;
}

bool CustomCamera::LeavesChaseFree(std::uint8_t uPlayer) const
{
    // An index of -1 counts as no forced mode even with the switch on: switch 1 and index -1 leave
    // the chase free, switch 1 and index 3 do not. Either way the scenaric switch must be 0.
    return (m_aiCustomCamIndex[uPlayer] == -1 || m_aiCustomCam[uPlayer] == 0) &&
           m_aiCustomScenaric[uPlayer] == 0;
}
