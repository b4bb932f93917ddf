#pragma once
// A setting of the tunable-settings tree: a tuning value held as text, its type (how the text is read
// and written), the tuning menu's step and range, and up to 32 listeners told each time a value is set.
// The group it hangs under holds it; it does not own its listeners. Main thread only.

#include "Common/Racing/SettingMgr/RcSettingItem.h"

#include <array>

class SettingListener;

class RcSettingValue : public RcSettingItem
{
public:
    enum Type
    {
        E_SETTING_TYPE_FLOAT = 0,
        E_SETTING_TYPE_INT = 1,
        E_SETTING_TYPE_NONE = 2
    };
    static constexpr int LISTENER_COUNT = 32;
    static constexpr std::size_t UNIT_LENGTH = 15; // longer units are cut

    RcSettingValue() : RcSettingItem("SETTING", E_SETTING_KIND_SETTING) {}

    RcSettingNode* CreateInstance() const override { return new RcSettingValue(); }

    const std::string& GetValueString() const { return m_sValue; }
    // Stores the text as given (neither checked against the type nor clamped), then tells every listener
    // in slot order, even when the text did not change.
    void SetValueString(std::string_view sValue);

    // Stores the listener in the lowest empty slot; false (nothing stored) when null or all slots are taken.
    bool AddListener(SettingListener* pListener);
    // Empties every slot that holds the listener, so that none is left to call once it is gone.
    void RemoveListener(SettingListener* pListener);

    int GetType() const { return m_iType; }
    void SetType(int iType) { m_iType = iType; }
    float GetMin() const { return m_fMin; }
    void SetMin(float fMin) { m_fMin = fMin; }
    float GetMax() const { return m_fMax; }
    void SetMax(float fMax) { m_fMax = fMax; }
    float GetStep() const { return m_fStep; }
    void SetStep(float fStep) { m_fStep = fStep; }
    bool IsTunable() const { return m_bTunable; }
    void SetTunable(bool bTunable) { m_bTunable = bTunable; }
    const std::string& GetUnit() const { return m_sUnit; }
    void SetUnit(std::string_view sUnit) { m_sUnit = sUnit.substr(0, UNIT_LENGTH); }

private:
    std::string m_sValue;
    int m_iType = E_SETTING_TYPE_NONE;
    float m_fMax = 2147483648.0f;  // 2^31: no range declared
    float m_fMin = -2147483648.0f; // -2^31
    float m_fStep = 1.0f;
    bool m_bTunable = true;
    std::string m_sUnit;
    std::array<SettingListener*, LISTENER_COUNT> m_aListeners{};
};
