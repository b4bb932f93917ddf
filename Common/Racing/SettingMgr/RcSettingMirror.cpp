/*
 * Copies property values into the settings by turning a key pattern and an owner name into a full
 * setting name. The Write overloads store through the manager's unclamped setters, so the
 * setting's listeners are told and a name without a setting is ignored. IsActive must have
 * returned true beforehand, because the writes use g_pRcSettingMgr without testing it.
 */
#include "Common/Racing/SettingMgr/RcSettingMirror.h"

#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Corvane/Qel/QelGameContext.h"

bool RcSettingMirror::IsActive(bool bSettingsDeclared)
{
    return bSettingsDeclared && g_pRcSettingMgr && Corvane::QelGameContext::GetInstance().IsEditorMode();
}

// The key "%s.Gear%d" with owner "Car" and index 2 gives "Car.Gear2". The owner's text is appended
// without being scanned, so a "%d" inside it stays as it is.
std::string RcSettingMirror::FormatKey(std::string_view sKey, std::string_view sOwner, int iIndex)
{
    std::string sName;
    for (std::size_t i = 0; i < sKey.size(); ++i)
    {
        const std::string_view sRest = sKey.substr(i);
        if (sRest.starts_with("%s"))
        {
            sName += sOwner;
            // This step passes the percent sign and the loop's own passes the letter.
            ++i;
        }
        else if (sRest.starts_with("%d"))
        {
            sName += std::to_string(iIndex);
            ++i;
        }
        else
        {
            sName += sKey[i];
        }
    }
    return sName;
}

void RcSettingMirror::Write(std::string_view sOwner, std::string_view sKey, float fValue)
{
    g_pRcSettingMgr->SetFloat(FormatKey(sKey, sOwner), fValue);
}

void RcSettingMirror::Write(std::string_view sOwner, std::string_view sKey, int iValue)
{
    g_pRcSettingMgr->SetInt(FormatKey(sKey, sOwner), iValue);
}

void RcSettingMirror::Write(std::string_view sOwner, std::string_view sKey, bool bValue)
{
    g_pRcSettingMgr->SetInt(FormatKey(sKey, sOwner), bValue ? 1 : 0);
}

void RcSettingMirror::Write(std::string_view sOwner, std::string_view sKey,
                            const Corvane::Math::Vector2& vValue)
{
    const std::string sName = FormatKey(sKey, sOwner);
    g_pRcSettingMgr->SetFloat(sName + ".x", vValue.x);
    g_pRcSettingMgr->SetFloat(sName + ".y", vValue.y);
}

void RcSettingMirror::Write(std::string_view sOwner, std::string_view sKey,
                            const Corvane::Math::Vector3& vValue)
{
    const std::string sName = FormatKey(sKey, sOwner);
    g_pRcSettingMgr->SetFloat(sName + ".x", vValue.x);
    g_pRcSettingMgr->SetFloat(sName + ".y", vValue.y);
    g_pRcSettingMgr->SetFloat(sName + ".z", vValue.z);
}

void RcSettingMirror::Write(std::string_view sOwner, std::string_view sKey, const std::vector<float>& vValues)
{
    for (std::size_t i = 0; i < vValues.size(); ++i)
    {
        // With no "%d" in the key, the elements would share one name and the last would win.
        const std::uint32_t uId = RcSettingMgr::GetSettingId(FormatKey(sKey, sOwner, static_cast<int>(i)));
        g_pRcSettingMgr->SetFloatById(uId, vValues[i]);
    }
}
