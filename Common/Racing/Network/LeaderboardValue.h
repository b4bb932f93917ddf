#pragma once
// One column value of a leaderboard row, tagged by its type. Clear empties the payload and keeps the type;
// Assign copies another value's type and payload. Copies are deep. Made by the online services' worker and
// read by the menus' Lua table.

#include <cstdint>
#include <string>
#include <variant>

class LeaderboardValue
{
public:
    enum Type
    {
        E_TYPE_NONE = 0,
        E_TYPE_INT32 = 1,
        E_TYPE_INT64 = 2,
        E_TYPE_FLOAT = 3,
        E_TYPE_DOUBLE = 4,
        E_TYPE_WIDE_STRING = 5,
    };

    LeaderboardValue() = default;
    LeaderboardValue(const LeaderboardValue& oOther) { Assign(oOther); }
    LeaderboardValue& operator=(const LeaderboardValue& oOther)
    {
        Assign(oOther);
        return *this;
    }

    void Clear() { m_xPayload = std::monostate(); }
    // This value's type becomes the other's, with a copy of its payload (none for a type outside 1-5).
    void Assign(const LeaderboardValue& oOther);
    void SetInt(std::int32_t iValue);
    void SetInt64(std::int64_t iValue);
    void SetFloat(float fValue);
    void SetDouble(double dValue);
    void SetWideString(const std::u16string& sValue);

    int GetType() const { return m_iType; }
    bool HasPayload() const { return !std::holds_alternative<std::monostate>(m_xPayload); }
    // The payload as the type says; 0 (or an empty text) when the payload is of another kind or empty.
    std::int32_t GetInt() const { return Get<std::int32_t>(); }
    std::int64_t GetInt64() const { return Get<std::int64_t>(); }
    float GetFloat() const { return Get<float>(); }
    double GetDouble() const { return Get<double>(); }
    // A wide-string value's text; an empty text for any other type.
    std::u16string GetWideText() const { return Get<std::u16string>(); }

private:
    template <class T> T Get() const
    {
        const T* pValue = std::get_if<T>(&m_xPayload);
        return pValue != nullptr ? *pValue : T();
    }

    int m_iType = E_TYPE_NONE;
    std::variant<std::monostate, std::int32_t, std::int64_t, float, double, std::u16string> m_xPayload;
};
