#pragma once
// A tunable component's settings bound to its fields, the one way a component tunes: declared from its
// PostObjectInit (each with its field's value as the default, under the component's group), listened to
// from its Start, read back into the fields from its OnSettingChanged, let go from its Stop and its
// destructor. The component owns one, which keeps the group, the settings' ids and the fields in
// declaration order. Nothing happens without the settings manager (g_pRcSettingMgr). Main thread.

#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Corvane/Math/Vector2.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/vector.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class SettingListener;

namespace Corvane::GameServices
{
class Actor;
}

// One row of a tunable component's settings table: its editor property (null for a component that lists
// its properties itself), its key ("%s" takes the group; a list's "%d" numbers its elements), the tuning
// menu's step and range, and the field of C both write: a data member, or a function that finds a float
// inside one. A flag or an int is an integer setting, a Vector2 or Vector3 one float setting per
// component (the key followed by ".x", ".y", ".z"), a list one float setting per element. bReadBack false:
// the component reads the setting itself (GetInt, GetFloat) instead of having it read into the field.
template <class C> struct RcSettingRow
{
    using Locate = float& (*)(C&);

    const char* szProperty;
    const char* szKey;
    float fStep;
    float fMin;
    float fMax;
    std::variant<float C::*, bool C::*, int C::*, Corvane::Math::Vector2 C::*, Corvane::Math::Vector3 C::*,
                 Corvane::vector<float> C::*, Locate>
        pField;
    bool bReadBack = true;
};

// A row's range open on one side.
constexpr float NO_MIN = RcSettingValue::s_fNoMinimum;
constexpr float NO_MAX = RcSettingValue::s_fNoMaximum;

class RcSettingBinding
{
public:
    // A float field the setting shows in other units (an angle kept in radians, tuned in degrees).
    struct Converted
    {
        float* pField;
        float (*pToSetting)(float);
        float (*pFromSetting)(float);
    };
    // The field a setting feeds: a float setting, an integer setting for an int, a byte or a flag, one float
    // setting per component of a vector or per element of a list (as long as the list is when declared,
    // listened to, read back).
    using Field = std::variant<float*, bool*, int*, std::uint8_t*, Corvane::Math::Vector2*,
                               Corvane::Math::Vector3*, Corvane::vector<float>*, Converted>;
    // When an integer setting turns a flag on.
    enum eFlagRule
    {
        E_FLAG_NON_ZERO,
        E_FLAG_ONE
    };
    // One setting: its key ("%s" takes the group; a component may build it at run time), the tuning menu's
    // step and range, the field it feeds; bReadBack false when the component reads it itself.
    struct Setting
    {
        std::string sKey;
        float fStep;
        float fMin;
        float fMax;
        Field pField;
        bool bReadBack = true;
    };

    explicit RcSettingBinding(eFlagRule eFlags = E_FLAG_NON_ZERO) : m_eFlagRule(eFlags) {}

    // Declares the settings under the group, each with its field's value as the default (a setting of
    // that name keeps the value it has), and keeps their ids.
    void Declare(std::string_view sGroup, const std::vector<Setting>& vSettings);
    // The same from the component's table.
    template <class C, std::size_t N>
    void Declare(C& oComponent, std::string_view sGroup, const RcSettingRow<C> (&aTable)[N]);
    // Settings of these keys under the group that something else may declare (a tool): nothing is
    // declared or read back, Listen listens to those that exist then.
    void Follow(std::string_view sGroup, const std::vector<std::string>& vKeys);
    // The listener on every setting declared or followed (a list's elements as many as it has now).
    void Listen(SettingListener& oListener) const;
    // Takes the listener out of every setting of the tree.
    static void StopListening(SettingListener& oListener);
    // What OnSettingChanged does with its id: NotifyEditor, then Read.
    void Reload(std::uint32_t uId, Corvane::GameServices::Actor& oActor) const;
    // Every declared setting read back into its field, whichever changed. Without declared settings the
    // fields keep their property values.
    void Read() const;
    // A real change (not the refresh id) outside the editor marks the actor as modified for the editor.
    static void NotifyEditor(std::uint32_t uId, Corvane::GameServices::Actor& oActor);
    bool IsDeclared() const { return m_bDeclared; }

    // A declared setting by its place in the declaration (iIndex: a list's element); without it, or
    // without the manager, the id is 0 and the values read 0.
    std::uint32_t GetId(std::size_t uSetting, int iIndex = 0) const;
    int GetInt(std::size_t uSetting) const;
    float GetFloat(std::size_t uSetting, int iIndex = 0) const;
    // Sets a declared float setting (its listeners hear it); nothing without it.
    void SetFloat(std::size_t uSetting, int iIndex, float fValue) const;

private:
    struct Bound
    {
        std::string sKey;
        Field pField;
        bool bReadBack;
        std::vector<std::uint32_t> vIds; // a list's ids follow its length
    };

    void DeclareBound(const Setting& oSetting);
    std::vector<std::uint32_t> GetIds(const Bound& oBound) const;
    std::string GetFullName(std::string_view sKey, int iIndex = 0) const;
    void ReadBound(const Bound& oBound) const;

    std::string m_sGroup;
    std::vector<Bound> m_vBound;
    eFlagRule m_eFlagRule;
    bool m_bDeclared = false;
};

template <class C, std::size_t N>
void RcSettingBinding::Declare(C& oComponent, std::string_view sGroup, const RcSettingRow<C> (&aTable)[N])
{
    std::vector<Setting> vSettings;
    for (const RcSettingRow<C>& oRow : aTable)
    {
        const Field pField = std::visit(
            [&oComponent](auto pMember) -> Field
            {
                if constexpr (std::is_same_v<decltype(pMember), typename RcSettingRow<C>::Locate>)
                {
                    return &pMember(oComponent);
                }
                else
                {
                    return &(oComponent.*pMember);
                }
            },
            oRow.pField);
        vSettings.push_back({oRow.szKey, oRow.fStep, oRow.fMin, oRow.fMax, pField, oRow.bReadBack});
    }
    Declare(sGroup, vSettings);
}
