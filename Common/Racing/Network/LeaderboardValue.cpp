/*
 * Keeps the type tag and the payload in step: each setter writes both, and Assign takes both from
 * another value.
 */
#include "Common/Racing/Network/LeaderboardValue.h"

void LeaderboardValue::Assign(const LeaderboardValue& oOther)
{
    // Without this test, assigning a value to itself would clear the payload before copying it.
    if (this == &oOther)
    {
        return;
    }
    // Cleared first, so that a type outside the copied range leaves no old payload behind.
    Clear();
    m_iType = oOther.m_iType;
    if (m_iType >= E_TYPE_INT32 && m_iType <= E_TYPE_WIDE_STRING)
    {
        m_xPayload = oOther.m_xPayload;
    }
}

void LeaderboardValue::SetInt(std::int32_t iValue)
{
    m_iType = E_TYPE_INT32;
    m_xPayload = iValue;
}

void LeaderboardValue::SetInt64(std::int64_t iValue)
{
    m_iType = E_TYPE_INT64;
    m_xPayload = iValue;
}

void LeaderboardValue::SetFloat(float fValue)
{
    m_iType = E_TYPE_FLOAT;
    m_xPayload = fValue;
}

void LeaderboardValue::SetDouble(double dValue)
{
    m_iType = E_TYPE_DOUBLE;
    m_xPayload = dValue;
}

void LeaderboardValue::SetWideString(const std::u16string& sValue)
{
    m_iType = E_TYPE_WIDE_STRING;
    m_xPayload = sValue;
}
