#pragma once
// A value of a description that says whether it was given: the reader asks for it with its own default,
// and gets that default until someone writes the value. Both flags start set, so that a fresh value reads
// as the default. A plain value inside the descriptions that hold it; any thread.

#include <cstdint>

namespace Corvane::Core
{

template <class T> class OverridableValue
{
public:
    OverridableValue() = default;
    explicit OverridableValue(const T& tValue) { Set(tValue); }
    virtual ~OverridableValue() = default;
    OverridableValue(const OverridableValue&) = default;
    OverridableValue& operator=(const OverridableValue&) = default;

    // The default while the default is asked for, the value once it was written, else the default.
    virtual T GetOrDefault(const T& tDefault) const
    {
        if (m_bUseDefault)
        {
            return tDefault;
        }
        return m_bIsSet ? m_tValue : tDefault;
    }

    // The value is given from now on.
    void Set(const T& tValue)
    {
        m_tValue = tValue;
        m_bIsSet = 1;
        m_bUseDefault = 0;
    }

private:
    T m_tValue{};
    std::uint8_t m_bIsSet = 1;
    std::uint8_t m_bUseDefault = 1;
};

} // namespace Corvane::Core
