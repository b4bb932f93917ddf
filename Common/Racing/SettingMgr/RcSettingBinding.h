#pragma once
// A tunable component's block of settings bound to its fields, slot by slot: declared from its
// PostObjectInit (each with its field's value as the default, under the component's group), listened to
// from its Start, read back into the fields from its OnSettingChanged; RcSettingBlock::StopListening lets
// them go from its Stop and its destructor. The component owns one, which keeps the settings' ids and
// fields in declaration order. Nothing happens without the settings manager (g_pRcSettingMgr). Main thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class SettingListener;

namespace Corvane::GameServices
{
class Actor;
}

// One row of a tunable component's settings table: its editor property (null for a component that lists
// its properties itself), its key ("%s" takes the group), the tuning menu's step and range, and the member
// of C both write; a flag or an int is an integer setting.
template <class C> struct RcSettingRow
{
    const char* szProperty;
    const char* szKey;
    float fStep;
    float fMin;
    float fMax;
    std::variant<float C::*, bool C::*, int C::*> pField;
};

class RcSettingBinding
{
public:
    // The field a setting feeds: a float setting, or an integer setting for an int or a flag.
    using Field = std::variant<float*, bool*, int*>;
    // When an integer setting turns a flag on.
    enum eFlagRule
    {
        E_FLAG_NON_ZERO,
        E_FLAG_ONE
    };
    // One setting: its key ("%s" takes the group; a component may build it at run time), the tuning menu's
    // step and range, the field it feeds.
    struct Setting
    {
        std::string sKey;
        float fStep;
        float fMin;
        float fMax;
        Field pField;
    };

    explicit RcSettingBinding(eFlagRule eFlags = E_FLAG_NON_ZERO) : m_eFlagRule(eFlags) {}

    // Declares the settings under the group, each with its field's value as the default (a setting of
    // that name keeps the value it has), and keeps their ids.
    void Declare(std::string_view sGroup, const std::vector<Setting>& vSettings);
    // The same from the component's table.
    template <class C, std::size_t N>
    void Declare(C& oComponent, std::string_view sGroup, const RcSettingRow<C> (&aTable)[N]);
    // The listener on every declared setting.
    void Listen(SettingListener& oListener) const;
    // What OnSettingChanged does with its id: a real change (not the refresh id) outside the editor marks
    // the actor as modified for the editor; then every declared setting is read back into its field,
    // whichever changed. Without declared settings the fields keep their property values.
    void Reload(std::uint32_t uId, Corvane::GameServices::Actor& oActor) const;
    bool IsDeclared() const { return m_bDeclared; }

private:
    void Read(const Field& pField, std::uint32_t uId) const;

    std::vector<std::uint32_t> m_vIds;
    std::vector<Field> m_vFields;
    eFlagRule m_eFlagRule;
    bool m_bDeclared = false;
};

template <class C, std::size_t N>
void RcSettingBinding::Declare(C& oComponent, std::string_view sGroup, const RcSettingRow<C> (&aTable)[N])
{
    std::vector<Setting> vSettings;
    for (const RcSettingRow<C>& oEntry : aTable)
    {
        const Field pField = std::visit(
            [&oComponent](auto pMember) -> Field { return &(oComponent.*pMember); }, oEntry.pField);
        vSettings.push_back({oEntry.szKey, oEntry.fStep, oEntry.fMin, oEntry.fMax, pField});
    }
    Declare(sGroup, vSettings);
}
