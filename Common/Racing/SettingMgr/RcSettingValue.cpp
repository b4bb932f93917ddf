#include "Common/Racing/SettingMgr/RcSettingValue.h"

#include "Common/Racing/SettingMgr/SettingListener.h"

#include <algorithm>

void RcSettingValue::SetValueString(std::string_view sValue)
{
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
