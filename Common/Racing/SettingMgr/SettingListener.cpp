/*
 * Hashes the refresh id from its text once, on the first call, and returns the stored number
 * afterwards.
 */
#include "Common/Racing/SettingMgr/SettingListener.h"

#include "Corvane/Core/Crc32StringCompute.h"

SettingListener::~SettingListener() = default;

std::uint32_t SettingListener::GetRefreshId()
{
    static const std::uint32_t s_uRefreshId = Corvane::Core::Crc32StringCompute("UNDEFINED SETTING ID");
    return s_uRefreshId;
}
