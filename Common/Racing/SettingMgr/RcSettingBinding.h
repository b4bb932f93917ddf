#pragma once
// A tunable component's block of settings bound to its fields, slot by slot: declared from its
// PostObjectInit (each with its field's value as the default, under the component's group), listened to
// from its Start, read back into the fields from its OnSettingChanged; RcSettingBlock::StopListening lets
// them go from its Stop and its destructor. The component owns one, which keeps the settings' ids and
// fields in declaration order. Nothing happens without the settings manager (g_pRcSettingMgr). Main thread.

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

class SettingListener;

namespace Corvane::GameServices
{
class Actor;
}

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
    // One setting: its key ("%s" takes the group), the tuning menu's step and range, the field it feeds.
    struct Setting
    {
        const char* szKey;
        float fStep;
        float fMin;
        float fMax;
        Field pField;
    };

    explicit RcSettingBinding(eFlagRule eFlags = E_FLAG_NON_ZERO) : m_eFlagRule(eFlags) {}

    // Declares the settings under the group, each with its field's value as the default (a setting of
    // that name keeps the value it has), and keeps their ids.
    void Declare(std::string_view sGroup, const std::vector<Setting>& vSettings);
    // The same from a table of the component's class C, whose entries name the field as a member of C
    // (pField, a variant of member pointers) beside szKey, fStep, fMin and fMax.
    template <class C, class Table> void Declare(C& oComponent, std::string_view sGroup, const Table& aTable);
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

template <class C, class Table>
void RcSettingBinding::Declare(C& oComponent, std::string_view sGroup, const Table& aTable)
{
    std::vector<Setting> vSettings;
    for (const auto& oEntry : aTable)
    {
        const Field pField = std::visit(
            [&oComponent](auto pMember) -> Field { return &(oComponent.*pMember); }, oEntry.pField);
        vSettings.push_back({oEntry.szKey, oEntry.fStep, oEntry.fMin, oEntry.fMax, pField});
    }
    Declare(sGroup, vSettings);
}
