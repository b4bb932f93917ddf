/*
 * Holds one setting as text and converts it when a key, a setter or the XML needs a number.
 * SetFloatValue and SetIntValue clamp to the range, format the number and pass it to
 * SetValueString, which stores it and tells the listeners. The menu keys and the XML reader send
 * their numbers the same way, while a direct call of SetValueString skips the clamp.
 */
#include "Common/Racing/SettingMgr/RcSettingValue.h"

#include "Common/Racing/SettingMgr/RcSettingMenuKeys.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/Core/DataCheck.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{

// These mark a float setting without a minimum or maximum: WriteRange leaves them out and
// ReadRange puts them back.
constexpr float FLOAT_LOWEST = std::numeric_limits<float>::lowest();
constexpr float FLOAT_LARGEST = std::numeric_limits<float>::max();
// An integer setting without a minimum or a maximum.
constexpr float INT_RANGE_MIN = RcSettingValue::s_fNoMinimum;
constexpr float INT_RANGE_MAX = RcSettingValue::s_fNoMaximum;

// A reversed range still gives one of its bounds, where std::clamp would be undefined: with
// minimum 5 and maximum 1, 3 gives 5 and 6 gives 1. NaN fails both comparisons and comes back
// unchanged.
float Clamp(float fValue, float fMin, float fMax)
{
    if (fValue <= fMin)
    {
        return fMin;
    }
    return fValue >= fMax ? fMax : fValue;
}

} // namespace

void RcSettingValue::SetValueString(std::string_view sValue)
{
    // Stored before the listeners run, so one that reads the setting sees the new text.
    m_sValue = sValue;
    // Slots are read one by one: a listener may add or remove listeners while it is told.
    for (std::size_t uSlot = 0; uSlot < m_aListeners.size(); ++uSlot)
    {
        if (SettingListener* pListener = m_aListeners[uSlot])
        {
            pListener->OnSettingChanged(GetId());
        }
    }
}

void RcSettingValue::SetFloatValue(float fValue)
{
    // Clamp would let NaN through, so it is refused here: the old value stays and no listener is
    // told.
    if (!CV_TEST(!std::isnan(fValue)))
    {
        return;
    }
    SetValueString(FormatFloat(Clamp(fValue, m_fMin, m_fMax)));
}

void RcSettingValue::SetIntValue(int iValue)
{
    // Truncated after clamping, so a maximum of 3.5 turns 10 into 3. The way through float is
    // exact for integers up to 16777216.
    SetValueString(FormatInt(TruncateToInt(Clamp(static_cast<float>(iValue), m_fMin, m_fMax))));
}

// Duplicates are not looked for: a listener added twice takes two slots and is told twice, and
// RemoveListener clears both.
bool RcSettingValue::AddListener(SettingListener* pListener)
{
    const auto it = std::find(m_aListeners.begin(), m_aListeners.end(), nullptr);
    if (!pListener || it == m_aListeners.end())
    {
        return false;
    }
    *it = pListener;
    return true;
}

void RcSettingValue::RemoveListener(SettingListener* pListener)
{
    std::replace(m_aListeners.begin(), m_aListeners.end(), pListener, static_cast<SettingListener*>(nullptr));
}

void RcSettingValue::DrawDebugLine(int& iDepth, int& iRow, int& iIndex, int& iSelectedLine,
                                   RcSettingMenuKeys& oKeys)
{
    // Taken before DrawMenuLine, which raises the index. The key is applied before drawing too, so
    // the line already shows the new value.
    const bool bSelected = iIndex == iSelectedLine;
    if (bSelected)
    {
        if (m_bTunable)
        {
            ApplyValueKey(oKeys);
        }
        // A line that is not tunable spends the keys as well, without effect.
        oKeys.SpendLineKeys();
    }
    DrawMenuLine(iDepth, iRow, iIndex,
                 (bSelected ? "> " : "  ") + GetName() + " : " + m_sValue + " " + m_sUnit);
}

void RcSettingValue::ApplyValueKey(const RcSettingMenuKeys& oKeys)
{
    if (m_iType == E_SETTING_TYPE_INT)
    {
        ApplyIntKey(oKeys);
    }
    else
    {
        ApplyFloatKey(oKeys);
    }
}

void RcSettingValue::ApplyIntKey(const RcSettingMenuKeys& oKeys)
{
    // In float, as SetIntValue clamps in float: no int arithmetic that could overflow.
    const float fValue = static_cast<float>(GetIntValue());
    // One key acts per frame, in the order of these tests. Fractions are dropped: 5 halved is 2.5
    // and is stored as 2.
    if (oKeys.m_bIncrease)
    {
        SetIntValue(TruncateToInt(fValue + m_fStep));
    }
    else if (oKeys.m_bDecrease)
    {
        SetIntValue(TruncateToInt(fValue - m_fStep));
    }
    else if (oKeys.m_bDouble)
    {
        SetIntValue(TruncateToInt(fValue * 2.0f));
    }
    else if (oKeys.m_bHalve)
    {
        SetIntValue(TruncateToInt(fValue * 0.5f));
    }
}

void RcSettingValue::ApplyFloatKey(const RcSettingMenuKeys& oKeys)
{
    const float fValue = GetFloatValue();
    if (oKeys.m_bIncrease)
    {
        SetFloatValue(fValue + m_fStep);
    }
    else if (oKeys.m_bDecrease)
    {
        SetFloatValue(fValue - m_fStep);
    }
    else if (oKeys.m_bDouble)
    {
        SetFloatValue(fValue * 2.0f);
    }
    else if (oKeys.m_bHalve)
    {
        SetFloatValue(fValue * 0.5f);
    }
}

rapidxml::xml_node<char>* RcSettingValue::Write(rapidxml::xml_document<char>& oDocument) const
{
    rapidxml::xml_node<char>* pElement = NewElement(oDocument);
    AppendAttribute(oDocument, *pElement, "value", m_sValue);
    AppendAttribute(oDocument, *pElement, "type", FormatInt(m_iType));
    // The range goes out only with a tunable setting; a number that is not tunable gets
    // ReadRange's defaults when read back.
    if (m_bTunable)
    {
        WriteRange(oDocument, *pElement);
        AppendAttribute(oDocument, *pElement, "tunable", "1");
    }
    if (!m_sUnit.empty())
    {
        AppendAttribute(oDocument, *pElement, "unit", m_sUnit);
    }
    return pElement;
}

void RcSettingValue::WriteRange(rapidxml::xml_document<char>& oDocument,
                                rapidxml::xml_node<char>& oElement) const
{
    // Each is left out at the value a reader takes for a missing one.
    if (m_iType == E_SETTING_TYPE_FLOAT)
    {
        if (m_fMin != FLOAT_LOWEST)
        {
            AppendAttribute(oDocument, oElement, "min", FormatFloat(m_fMin));
        }
        if (m_fMax != FLOAT_LARGEST)
        {
            AppendAttribute(oDocument, oElement, "max", FormatFloat(m_fMax));
        }
        if (m_fStep != 1.0f)
        {
            AppendAttribute(oDocument, oElement, "step", FormatFloat(m_fStep));
        }
    }
    else if (m_iType == E_SETTING_TYPE_INT)
    {
        // The bounds are compared as floats but written as whole numbers: a minimum of 0.5 goes
        // out as "0".
        if (m_fMin != INT_RANGE_MIN)
        {
            AppendAttribute(oDocument, oElement, "min", FormatInt(TruncateToInt(m_fMin)));
        }
        if (m_fMax != INT_RANGE_MAX)
        {
            AppendAttribute(oDocument, oElement, "max", FormatInt(TruncateToInt(m_fMax)));
        }
        if (m_fStep != 1.0f)
        {
            AppendAttribute(oDocument, oElement, "step", FormatInt(TruncateToInt(m_fStep)));
        }
    }
}

bool RcSettingValue::ReadAttributes(const rapidxml::xml_node<char>& oElement)
{
    std::string sType;
    std::string sValue;
    // The three required attributes are tested before anything is stored, so a refused element
    // leaves the setting as it was.
    if (!CV_TEST(oElement.first_attribute("name") && ReadAttribute(oElement, "type", sType) &&
                 ReadAttribute(oElement, "value", sValue)))
    {
        return false;
    }
    RcSettingItem::ReadAttributes(oElement);
    m_iType = ParseInt(sType);
    std::string sText;
    m_bTunable = ReadAttribute(oElement, "tunable", sText) && ParseInt(sText) == 1;
    // Needs the type read above, and must come before the value, which is clamped to this range: a
    // float value of 12 with a maximum of 10 is stored as "10.000000".
    ReadRange(oElement);
    if (m_iType == E_SETTING_TYPE_FLOAT)
    {
        SetFloatValue(ParseFloat(sValue));
    }
    else if (m_iType == E_SETTING_TYPE_INT)
    {
        SetIntValue(ParseInt(sValue));
    }
    else
    {
        SetValueString(sValue);
    }
    // Listeners were told of the value above, before the new unit is set. Without the attribute
    // the present unit stays.
    if (ReadAttribute(oElement, "unit", sText))
    {
        SetUnit(sText);
    }
    return true;
}

// A missing attribute resets its field to the type's default instead of keeping the old one; types
// other than float and int leave the range untouched.
void RcSettingValue::ReadRange(const rapidxml::xml_node<char>& oElement)
{
    if (m_iType != E_SETTING_TYPE_FLOAT && m_iType != E_SETTING_TYPE_INT)
    {
        return;
    }
    const bool bFloat = m_iType == E_SETTING_TYPE_FLOAT;
    std::string sText;
    m_fMax =
        ReadAttribute(oElement, "max", sText) ? ParseFloat(sText) : (bFloat ? FLOAT_LARGEST : INT_RANGE_MAX);
    m_fMin =
        ReadAttribute(oElement, "min", sText) ? ParseFloat(sText) : (bFloat ? FLOAT_LOWEST : INT_RANGE_MIN);
    m_fStep = ReadAttribute(oElement, "step", sText) ? ParseFloat(sText) : 1.0f;
}

std::string RcSettingValue::FormatFloat(float fValue)
{
    // Large enough for "%f" of the largest float (39 digits, point, six decimals, sign).
    char aText[64];
    std::snprintf(aText, sizeof(aText), "%f", static_cast<double>(fValue));
    return aText;
}

std::string RcSettingValue::FormatInt(int iValue)
{
    char aText[16];
    // The longest int, -2147483648, takes 11 characters and the terminator.
    std::snprintf(aText, sizeof(aText), "%d", iValue);
    return aText;
}

float RcSettingValue::ParseFloat(const std::string& sText)
{
    // Reads the leading number and gives 0 when there is none: "12 km" gives 12.
    return std::strtof(sText.c_str(), nullptr);
}

int RcSettingValue::ParseInt(const std::string& sText)
{
    // strtoll stops at its own limits and the clamp narrows the result to int: "3000000000" gives
    // 2147483647, and "0.75" gives 0.
    const long long lValue = std::strtoll(sText.c_str(), nullptr, 10);
    return static_cast<int>(
        std::clamp<long long>(lValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Casting NaN or an out-of-range number to int is undefined, so both are dealt with before the
// cast: -2.7 gives -2 and 1e10 gives 2147483647.
int RcSettingValue::TruncateToInt(float fValue)
{
    if (std::isnan(fValue))
    {
        return 0;
    }
    // A double holds both int limits exactly, whereas a float would round 2147483647 up to
    // 2147483648, which no int holds.
    const double dValue = std::trunc(static_cast<double>(fValue));
    constexpr double dMin = std::numeric_limits<int>::min();
    constexpr double dMax = std::numeric_limits<int>::max();
    return static_cast<int>(dValue < dMin ? dMin : (dValue > dMax ? dMax : dValue));
}
