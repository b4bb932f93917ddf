#pragma once
// A tunable component's block of settings: each entry gives a setting's key (its "%s" standing for the
// component's settings group), type, step and range. The component declares its block when it is
// initialised (each default being its property's value then), listens to every setting of the block from
// its start to its stop, and reads the values back when one changes. Main thread; without the settings
// manager nothing is declared, nobody listens and every value reads 0.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Corvane::GameServices
{
class Actor;
}

class SettingListener;

struct RcSettingSpec
{
    const char* szKey; // "%s.Pitch.TargetValue"
    int iType;         // RcSettingValue::E_SETTING_TYPE_FLOAT or E_SETTING_TYPE_INT
    float fStep;
    float fMin;
    float fMax;
};

class RcSettingBlock
{
public:
    static std::string GetFullName(std::string_view sGroup, const RcSettingSpec& oSpec);
    static void Declare(std::string_view sGroup, const RcSettingSpec& oSpec, float fDefault);
    static void Listen(std::string_view sGroup, const RcSettingSpec& oSpec, SettingListener* pListener);
    // A whole block: each setting with the default of the same position.
    static void Declare(std::string_view sGroup, std::span<const RcSettingSpec> aSpecs,
                        std::span<const float> aDefaults);
    static void Listen(std::string_view sGroup, std::span<const RcSettingSpec> aSpecs,
                       SettingListener* pListener);
    static void StopListening(SettingListener* pListener);
    static float GetFloat(std::string_view sGroup, const RcSettingSpec& oSpec);
    static int GetInt(std::string_view sGroup, const RcSettingSpec& oSpec);
    // The first step of every block's change handler: a change made in the settings tree (any id but the
    // refresh id) outside the editor tells the editor that the component's actor changed.
    static void NotifyEditor(std::uint32_t uId, Corvane::GameServices::Actor& oActor);
};
