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
    // The range of a setting declared without one: 2^31 either way.
    static constexpr float s_fNoMinimum = -2147483648.0f;
    static constexpr float s_fNoMaximum = 2147483648.0f;

    RcSettingValue() : RcSettingItem("SETTING", E_SETTING_KIND_SETTING) {}

    RcSettingNode* CreateInstance() const override { return new RcSettingValue(); }
    // The setting's menu line; when it is the selected, tunable line, the first value key that is set
    // changes the value within its range.
    void DrawDebugLine(int& iDepth, int& iRow, int& iIndex, int& iSelectedLine,
                       RcSettingMenuKeys& oKeys) override;
    // "name", "type" and "value" are required: without one the element is refused and nothing changes.
    bool ReadAttributes(const rapidxml::xml_node<char>& oElement) override;
    // A "SETTING" element: name, value, type, then for a tunable setting the range and step that differ
    // from their unset values and "tunable", then the unit when there is one.
    rapidxml::xml_node<char>* Write(rapidxml::xml_document<char>& oDocument) const override;

    const std::string& GetValueString() const { return m_sValue; }
    // Stores the text as given (neither checked against the type nor clamped), then tells every listener
    // in slot order, even when the text did not change.
    void SetValueString(std::string_view sValue);
    // The value text read as a number, or as its leading decimal integer (0.500000 gives 0).
    float GetFloatValue() const { return ParseFloat(m_sValue); }
    int GetIntValue() const { return ParseInt(m_sValue); }
    // Clamp to the range (at or below the minimum gives the minimum, else at or above the maximum gives
    // the maximum), then store with "%f" or "%d" through SetValueString. A float that is not a number is
    // refused and leaves the value as it was.
    void SetFloatValue(float fValue);
    void SetIntValue(int iValue);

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

    // The value texts of the two types: "%f" (six decimals) and "%d".
    static std::string FormatFloat(float fValue);
    static std::string FormatInt(int iValue);
    // Standard decimal conversion, made single precision; 0.0 for a text that holds no number.
    static float ParseFloat(const std::string& sText);
    // The leading decimal integer, held to the int range; 0 for a text that holds none.
    static int ParseInt(const std::string& sText);
    // Truncation toward zero that stays defined for NaN (0) and for values outside the int range.
    static int TruncateToInt(float fValue);

private:
    void ApplyValueKey(const RcSettingMenuKeys& oKeys);
    void ApplyIntKey(const RcSettingMenuKeys& oKeys);
    void ApplyFloatKey(const RcSettingMenuKeys& oKeys);
    void WriteRange(rapidxml::xml_document<char>& oDocument, rapidxml::xml_node<char>& oElement) const;
    void ReadRange(const rapidxml::xml_node<char>& oElement);

    std::string m_sValue;
    int m_iType = E_SETTING_TYPE_NONE;
    float m_fMax = s_fNoMaximum;
    float m_fMin = s_fNoMinimum;
    float m_fStep = 1.0f;
    bool m_bTunable = true;
    std::string m_sUnit;
    std::array<SettingListener*, LISTENER_COUNT> m_aListeners{};
};
