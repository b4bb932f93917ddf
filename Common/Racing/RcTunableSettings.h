#pragma once
// A tunable component's single settings as one table, in the order they are declared: each is a flag of
// the component (an integer setting of 0 or 1) or one of its floats, with its key, tuning step and range.
// The component declares, listens to and reloads them through the three operations here, while the
// settings manager exists (g_pRcSettingMgr). Main thread.

#include "Common/Racing/SettingMgr/SettingListener.h"

#include <cstddef>
#include <string>
#include <string_view>

template <class C> struct TunableSetting
{
    const char* szKey; // "%s.Key": "%s" takes the component's group name
    float fStep;
    float fMin;
    float fMax;
    bool& (*pfnFlag)(C&);   // the flag it holds; null for a float
    float& (*pfnFloat)(C&); // the float it holds; null for a flag
};

// The manager's side of one setting of the table.
namespace RcTunableSettings
{
// Declares the setting with that value (one that exists keeps its own).
void Declare(const std::string& sName, bool bFlag, float fValue, float fStep, float fMin, float fMax);
void Listen(const std::string& sName, SettingListener* pListener);
// A flag reads true for the value 1; a setting that does not exist reads 0.
float Read(const std::string& sName, bool bFlag);
std::string Name(const char* szKey, std::string_view sOwner);
} // namespace RcTunableSettings

template <class C, std::size_t N>
void DeclareTunableSettings(C& oComponent, const TunableSetting<C> (&aSettings)[N], std::string_view sOwner)
{
    for (const TunableSetting<C>& o : aSettings)
    {
        const float fValue = o.pfnFlag ? (o.pfnFlag(oComponent) ? 1.0f : 0.0f) : o.pfnFloat(oComponent);
        RcTunableSettings::Declare(RcTunableSettings::Name(o.szKey, sOwner), o.pfnFlag != nullptr, fValue,
                                   o.fStep, o.fMin, o.fMax);
    }
}

template <class C, std::size_t N>
void ListenToTunableSettings(C& oComponent, const TunableSetting<C> (&aSettings)[N], std::string_view sOwner)
{
    for (const TunableSetting<C>& o : aSettings)
    {
        RcTunableSettings::Listen(RcTunableSettings::Name(o.szKey, sOwner), &oComponent);
    }
}

// Stores each value into its field directly (no setter runs).
template <class C, std::size_t N>
void LoadTunableSettings(C& oComponent, const TunableSetting<C> (&aSettings)[N], std::string_view sOwner)
{
    for (const TunableSetting<C>& o : aSettings)
    {
        const float fValue =
            RcTunableSettings::Read(RcTunableSettings::Name(o.szKey, sOwner), o.pfnFlag != nullptr);
        if (o.pfnFlag)
        {
            o.pfnFlag(oComponent) = fValue == 1.0f;
        }
        else
        {
            o.pfnFloat(oComponent) = fValue;
        }
    }
}
