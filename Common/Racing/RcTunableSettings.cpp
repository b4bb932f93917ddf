/*
 * Forwards the table templates' operations to the settings manager, so that their header need not
 * include the manager's. The manager must exist before Declare, Listen or Read is called.
 */
#include "Common/Racing/RcTunableSettings.h"

#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"

namespace RcTunableSettings
{

void Declare(const std::string& sName, bool bFlag, float fValue, float fStep, float fMin, float fMax)
{
    g_pRcSettingMgr->DeclareSetting(
        sName, bFlag ? RcSettingValue::E_SETTING_TYPE_INT : RcSettingValue::E_SETTING_TYPE_FLOAT, fValue,
        fStep, fMin, fMax);
}

void Listen(const std::string& sName, SettingListener* pListener)
{
    g_pRcSettingMgr->AddListener(sName, pListener);
}

float Read(const std::string& sName, bool bFlag)
{
    // An integer 1 converts to exactly 1.0f, which LoadTunableSettings relies on when it compares
    // with ==.
    return bFlag ? static_cast<float>(g_pRcSettingMgr->GetInt(sName)) : g_pRcSettingMgr->GetFloat(sName);
}

std::string Name(const char* szKey, std::string_view sOwner)
{
    return RcSettingMirror::FormatKey(szKey, sOwner);
}

} // namespace RcTunableSettings
