#pragma once
// What a component implements to hear changes of the settings it listens to. Components hold it as a
// second base beside the engine's component base, add themselves to the settings manager when they start
// and remove themselves when they stop; nobody else owns them. Called on the main thread, from
// SetValueString.

#include <cstdint>

class SettingListener
{
public:
    virtual ~SettingListener();
    // uId: the id of the setting whose value was set, or GetRefreshId() to reload every value.
    virtual void OnSettingChanged(std::uint32_t uId) = 0;

    // The id of "UNDEFINED SETTING ID", which names no setting: components pass it to their own
    // OnSettingChanged to read every setting once.
    static std::uint32_t GetRefreshId();
};
